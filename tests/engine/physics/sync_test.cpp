// Keeping Bullet in step with the scene: what a step notices on objects that stood still or moved.
#include "physics_fixture.h"

namespace gearbrawl::engine::testing {
namespace {

using Sync = PhysicsTest;

// Height of the first solid surface straight below (0, 10, 0), or -1 when the ray hits nothing.
float surfaceBelow(Physics& physics, float x = 0) {
    auto hit = physics.raycast({x, 10, 0}, {0, -1, 0}, 20);
    return hit ? hit->point.y : -1;
}

TEST_F(Sync, ShapeFieldsWrittenDirectlyTakeEffectOnObjectsThatNeverMove) {
    struct Case {
        const char* name;
        void (*add)(GameObject&);
        void (*write)(GameObject&);
        float before, after;  // surface heights; -1: nothing hit
    };
    const Case cases[] = {
        {"box grows", [](GameObject& o) { o.addComponent<BoxCollider>(); },
         [](GameObject& o) { o.getComponent<BoxCollider>()->size = {1, 4, 1}; }, 0.5f, 2},
        {"box centre moves up", [](GameObject& o) { o.addComponent<BoxCollider>(); },
         [](GameObject& o) { o.getComponent<BoxCollider>()->center = {0, 3, 0}; }, 0.5f, 3.5f},
        {"sphere shrinks", [](GameObject& o) { o.addComponent<SphereCollider>().radius = 2; },
         [](GameObject& o) { o.getComponent<SphereCollider>()->radius = 1; }, 2, 1},
        {"capsule lengthens", [](GameObject& o) { o.addComponent<CapsuleCollider>(); },
         [](GameObject& o) { o.getComponent<CapsuleCollider>()->height = 6; }, 1, 3},
        {"capsule turns on its side", [](GameObject& o) { o.addComponent<CapsuleCollider>(); },
         [](GameObject& o) { o.getComponent<CapsuleCollider>()->direction = 0; }, 1, 0.5f},
        {"box becomes a trigger", [](GameObject& o) { o.addComponent<BoxCollider>(); },
         [](GameObject& o) { o.getComponent<BoxCollider>()->isTrigger = true; }, 0.5f, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = make(c.name, {0, 0, 0});
        c.add(o);
        step(3);
        EXPECT_NEAR(surfaceBelow(physics), c.before, 0.05f);
        c.write(o);
        step();
        EXPECT_NEAR(surfaceBelow(physics), c.after, 0.05f);
        engine.scene().destroy(o);
        step();
        EXPECT_EQ(surfaceBelow(physics), -1);
    }
}

TEST_F(Sync, AKinematicBodyKeepsThePoseCodeGaveItWhileItStandsStill) {
    GameObject& carrier = make("carrier", {0, 0, 0});
    GameObject& lift = make("lift", {0, 0, 0}, &carrier);
    box(lift, {1, 1, 1});
    kinematic(lift);
    step();
    lift.setPosition({0, 2, 0});
    step();
    EXPECT_NEAR(surfaceBelow(physics), 2.5f, 0.05f);
    step(5);  // standing still
    EXPECT_NEAR(surfaceBelow(physics), 2.5f, 0.05f);
    carrier.setPosition({0, 1, 0});  // moving the parent moves the body
    step();
    EXPECT_NEAR(surfaceBelow(physics), 3.5f, 0.05f);
    step(5);
    EXPECT_NEAR(surfaceBelow(physics), 3.5f, 0.05f);
}

TEST_F(Sync, CollidersFollowTheirObjectsWhileOthersComeAndGo) {
    // Two colliders on one object: removing one leaves the other following its object.
    GameObject& pair = make("pair", {0, 0, 0});
    BoxCollider& first = box(pair, {1, 1, 1});
    box(pair, {1, 1, 1}).center = {0, 1, 0};
    step();
    engine.scene().destroy(first);
    step();
    pair.setPosition({3, 0, 0});
    step();
    EXPECT_NEAR(surfaceBelow(physics, 3), 1.5f, 0.05f);
    EXPECT_EQ(surfaceBelow(physics, 0), -1);

    // A collider removed from one object and one added to another: the newcomer follows its own.
    GameObject& left = make("left", {-3, 0, 0});
    BoxCollider& leaving = box(left, {1, 1, 1});
    step();
    engine.scene().destroy(leaving);
    GameObject& right = make("right", {6, 0, 0});
    box(right, {1, 1, 1});
    step();
    left.setPosition({6, 5, 0});  // has no collider any more: nothing follows it
    right.setPosition({6, 2, 0});
    step();
    EXPECT_NEAR(surfaceBelow(physics, 6), 2.5f, 0.05f);
    EXPECT_EQ(surfaceBelow(physics, -3), -1);
}

}  // namespace
}  // namespace gearbrawl::engine::testing
