// What the match rules expect of the arena and robot content: the floor height, the top speed the
// glue and the boost read back, one tagged hull collider per robot, kill counts starting at zero.
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "match/arena_fixture.h"

namespace gearbrawl {
namespace {

using testing::Arena;

TEST_F(Arena, TheFloorIsAtWorldHeightZero) {
    startMatch();
    auto* physics = e.subsystem<engine::Physics>();
    ASSERT_NE(physics, nullptr);
    const engine::Vec2 open[] = {{0, 0}, {-12, 0}, {12, 2}, {0, 10}, {-3, -10}};
    for (engine::Vec2 at : open) {
        SCOPED_TRACE(::testing::Message() << at.x << ", " << at.y);
        auto hit = physics->raycast({at.x, 20, at.y}, {0, -1, 0}, 40);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->object->name(), "Roof");
        EXPECT_NEAR(hit->point.y, 0, 1e-4f);
    }
}

TEST_F(Arena, BothRobotsTopSpeedReadsBackExactly20) {
    startMatch();
    for (auto name : {names::robot1, names::robot2}) {
        EXPECT_EQ(runner.command("get \"" + std::string(name) + "\" WheeledVehicle.topSpeed"), "ok 20") << name;
        EXPECT_EQ(get(name).getComponent<engine::WheeledVehicle>()->topSpeed, 20.0f);
    }
}

TEST_F(Arena, AmongARobotsCollidersOnlyTheBodyCarriesTheOwnerTag) {
    startMatch();
    for (int p : {1, 2}) {
        engine::GameObject* r = robot(p);
        const std::string owner(p == 1 ? tags::player1 : tags::player2);
        EXPECT_EQ(r->tag(), owner);
        int tagged = 0;
        for (auto* c : r->getComponentsInChildren<engine::Collider>()) {
            if (!c->object().hasTag(owner)) continue;
            ++tagged;
            EXPECT_EQ(c->object().name(), names::body);
        }
        EXPECT_EQ(tagged, 1) << r->name();
        EXPECT_TRUE(r->findChild(names::body)->hasTag(owner));
        EXPECT_NE(r->findChild(names::body)->getComponent<engine::Collider>(), nullptr);
    }
}

TEST_F(Arena, EachRobotHasItsHealthShakingCameraAndFourArmedSlots) {
    startMatch();
    for (int p : {1, 2}) {
        engine::GameObject* r = robot(p);
        EXPECT_NE(r->findChild(names::body)->getComponent<Health>(), nullptr);
        engine::GameObject* rig = r->findChild(names::cameraParent);
        ASSERT_NE(rig, nullptr);
        ASSERT_GT(rig->childCount(), 0);
        EXPECT_NE(rig->child(0)->getComponent<CameraShake>(), nullptr);
        for (auto slot : names::slots) {
            engine::GameObject* s = r->findChild(slot);
            ASSERT_NE(s, nullptr) << slot;
            // A weapon on its root (the saw gun's grinding volume) knows its owner by its slot.
            EXPECT_EQ(s->tag(), r->tag()) << slot;
        }
    }
    EXPECT_FLOAT_EQ(bar(1), 1);
    EXPECT_FLOAT_EQ(bar(2), 1);
}

}  // namespace
}  // namespace gearbrawl
