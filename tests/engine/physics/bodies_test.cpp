// Rigid bodies: forces, constraints, bodies that come and go, and code that moves them.
#include "engine/render/mesh.h"
#include "physics_fixture.h"

namespace gearbrawl::engine::testing {
namespace {

using Bodies = PhysicsTest;

TEST_F(Bodies, AForceActsOverOneStepAndAnImpulseAtOnce) {
    struct Case {
        const char* name;
        ForceMode mode;
        float afterOne, afterTwo;  // x velocity after one and two steps, mass 2, push of 10
    };
    const Case cases[] = {
        {"force over one step", ForceMode::force, 10 / 2.0f * 0.02f, 10 / 2.0f * 0.02f},
        {"impulse at once", ForceMode::impulse, 10 / 2.0f, 10 / 2.0f},
        {"velocity change ignores mass", ForceMode::velocityChange, 10, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = make(c.name, {0, 0, 0});
        box(o, {1, 1, 1});
        auto& rb = o.addComponent<Rigidbody>();
        rb.mass = 2;
        rb.useGravity = false;
        step();
        rb.addForce({10, 0, 0}, c.mode);
        step();
        EXPECT_NEAR(rb.velocity.x, c.afterOne, 1e-4f);
        step();
        EXPECT_NEAR(rb.velocity.x, c.afterTwo, 1e-4f);
        engine.scene().destroy(o);
        step();
    }
}

TEST_F(Bodies, AngularAccelerationAndVelocityChangeIgnoreTheBodysInertia) {
    // Small spins, so the free precession of an unevenly shaped body stays out of one step.
    struct Mode {
        const char* name;
        ForceMode mode;
        float value;  // about world y
        float spin;   // the y angular velocity expected after one step
    };
    const Mode modes[] = {{"acceleration over one step", ForceMode::acceleration, 14, 14 * 0.02f},
                          {"velocity change at once", ForceMode::velocityChange, 0.2f, 0.2f}};
    struct Body {
        const char* name;
        float mass;
        Vec3 size;
        Vec3 tilt;  // turned, so the world inertia tensor is not the local one
    };
    const Body bodies[] = {{"light cube", 1, {0.5f, 0.5f, 0.5f}, {}},
                           {"heavy turned robot", 220, {1.6f, 0.8f, 2.4f}, {30, 0, 20}}};
    for (const auto& m : modes) {
        for (const auto& b : bodies) {
            SCOPED_TRACE(std::string(m.name) + ", " + b.name);
            GameObject& o = make(b.name, {0, 5, 0});
            o.setEulerAngles(b.tilt);
            box(o, b.size);
            auto& rb = o.addComponent<Rigidbody>();
            rb.mass = b.mass;
            rb.useGravity = false;
            rb.angularDrag = 0;
            step();
            rb.addTorque({0, m.value, 0}, m.mode);
            step();
            // The same change on both, about the world axis asked for.
            EXPECT_NEAR(rb.angularVelocity.x, 0, 0.01f * m.spin);
            EXPECT_NEAR(rb.angularVelocity.y, m.spin, 0.01f * m.spin);
            EXPECT_NEAR(rb.angularVelocity.z, 0, 0.01f * m.spin);
            engine.scene().destroy(o);
            step();
        }
    }
}

TEST_F(Bodies, FrozenAxesHoldUntilTheConstraintsAreRemovedAtRunTime) {
    GameObject& o = make("robot", {0, 5, 0});
    box(o, {1, 1, 1});
    auto& rb = o.addComponent<Rigidbody>();
    rb.constraints = constraints::freezePositionY | constraints::freezeRotation;
    step(25);
    EXPECT_NEAR(o.position().y, 5, 1e-4f);
    rb.constraints = constraints::none;  // the pit lets the robot fall and tumble
    step(25);
    EXPECT_LT(o.position().y, 4);
}

TEST_F(Bodies, CodeThatMovesADynamicBodyMovesTheBodyAndKeepsItsVelocity) {
    GameObject& o = make("crate", {0, 0, 0});
    box(o, {1, 1, 1});
    auto& rb = o.addComponent<Rigidbody>();
    rb.useGravity = false;
    rb.velocity = {1, 0, 0};
    step();
    o.setPosition({50, 0, 0});
    step();
    EXPECT_NEAR(o.position().x, 50.02f, 1e-3f);
    EXPECT_NEAR(rb.velocity.x, 1, 1e-4f);
}

TEST_F(Bodies, RemovingABodyHandsItsCollidersToTheBodyAboveOrLeavesThemStatic) {
    GameObject& root = make("root", {0, 0, 0});
    auto& outer = kinematic(root);
    GameObject& part = make("part", {0, 0, 5}, &root);
    box(part, {1, 1, 1});
    auto& inner = kinematic(part);
    step();
    auto owner = [&] {
        auto hit = physics.raycast({0, 0, 0}, {0, 0, 1});
        return hit ? hit->rigidbody : nullptr;
    };
    EXPECT_EQ(owner(), &inner);
    engine.scene().destroy(inner);
    step(2);
    EXPECT_EQ(owner(), &outer);
    auto hit = physics.raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &root);  // the body's object, not the collider's
    engine.scene().destroy(outer);
    step(2);
    hit = physics.raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->rigidbody, nullptr);
    EXPECT_EQ(hit->object, &part);
}

// A mesh collider on a falling body: its hull is part of the body's shape and lands on the floor;
// its triangles only follow the body (they paint, they do not collide) and the body drops past.
TEST_F(Bodies, AConvexMeshIsPartOfItsBodysShapeAndTrianglesAreNot) {
    struct Case {
        const char* name;
        bool convex;
        bool lands;
    };
    const Case cases[] = {{"hull", true, true}, {"triangles", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& floor = make("floor", {0, -0.5f, 0});
        box(floor, {20, 1, 20});
        GameObject& crate = make("crate", {0, 3, 0});
        auto& mc = crate.addComponent<MeshCollider>();
        mc.mesh = Mesh::cube();
        mc.convex = c.convex;
        crate.addComponent<Rigidbody>();
        step(150);
        if (c.lands) EXPECT_NEAR(crate.position().y, 0.5f, 0.03f) << "resting on its hull's bottom face";
        else EXPECT_LT(crate.position().y, 0.3f) << "held up by its triangles";
        engine.scene().destroy(crate);
        engine.scene().destroy(floor);
        step();
    }
}

TEST_F(Bodies, ReparentingMovesAColliderBetweenCompoundBodies) {
    GameObject& a = make("a", {0, 0, 0});
    auto& ra = kinematic(a);
    GameObject& b = make("b", {0, 0, 20});
    auto& rbB = kinematic(b);
    GameObject& part = make("part", {0, 0, 5}, &a);
    box(part, {1, 1, 1});
    step();
    EXPECT_EQ(physics.raycast({0, 0, 0}, {0, 0, 1})->rigidbody, &ra);
    part.setParent(&b);
    step();
    EXPECT_EQ(physics.raycast({0, 0, 0}, {0, 0, 1})->rigidbody, &rbB);
}

TEST_F(Bodies, ChildCollidersMovedByAnimationFollowEveryStep) {
    GameObject& robot = make("robot", {0, 0, 0});
    auto& rb = kinematic(robot);
    GameObject& arm = make("arm", {0, 0, 5}, &robot);
    box(arm, {1, 1, 1});
    step();
    arm.setLocalPosition({0, 0, 10});
    step();
    auto hit = physics.raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
    EXPECT_EQ(hit->rigidbody, &rb);
}

}  // namespace
}  // namespace gearbrawl::engine::testing
