// When each area weapon takes a shot: not at its deadline but from the frame after it (the droppers
// at their deadline too), each deadline counted from the start of the last accepted shot; an ignored
// shot changes no field and plays nothing while the fire button still locks; a respawn starts over.
#include <gtest/gtest.h>

#include "area_fixture.h"
#include "common/game_time.h"
#include "weapons/area/Boost.h"
#include "weapons/area/FlameThrower.h"
#include "weapons/area/Forcefield.h"
#include "weapons/area/GlueGun.h"
#include "weapons/area/SpikeDropper.h"

namespace gearbrawl {
namespace {

struct Row {
    const char* name;
    const char* path;
    int slot;           // index into names::slots
    const char* type;   // the behaviour that answers "shoot"
    float period;       // from one accepted shot to the next chance
    bool equalAllowed;  // ready at the deadline itself, not only after it
    double (*deadline)(engine::Behaviour&);
};

const Row rows[] = {
    {"flame thrower sprays again only after 20 s from each start", "Weapons/FlameThrower", 0, "FlameThrower", 20, false,
     [](engine::Behaviour& b) { return static_cast<FlameThrower&>(b).timeTillReloaded; }},
    {"force field rises again only after 20 s from each rise", "Weapons/ForceField", 2, "Forcefield", 20, false,
     [](engine::Behaviour& b) { return static_cast<Forcefield&>(b).timeTillReloaded; }},
    {"boost boosts again only after 15 s from each start", "Weapons/Boost", 3, "Boost", 15, false,
     [](engine::Behaviour& b) { return static_cast<Boost&>(b).timeTillBoost; }},
    {"glue gun drops again from 4 s after a drop", "Weapons/GlueGun", 1, "GlueGun", 4, true,
     [](engine::Behaviour& b) { return static_cast<GlueGun&>(b).timeTillCanShoot; }},
    {"spike dropper drops again from 4 s after a drop", "Weapons/SpikeDropper", 1, "SpikeDropper", 4, true,
     [](engine::Behaviour& b) { return static_cast<SpikeDropper&>(b).timeTillCanShoot; }},
};

class Readiness : public testing::AreaArena, public ::testing::WithParamInterface<Row> {
protected:
    const Row& row = GetParam();
    std::string_view slot() { return names::slots[static_cast<std::size_t>(row.slot)]; }
    std::string_view button() { return names::fireButtons1[static_cast<std::size_t>(row.slot)]; }

    void SetUp() override {
        AreaArena::SetUp();
        arm(1, slot(), row.path);
        startMatch();
    }
    engine::Behaviour& weapon() {
        engine::GameObject* w = weaponIn(1, slot());
        for (auto* b : w ? w->getComponentsInChildren<engine::Behaviour>() : std::vector<engine::Behaviour*>{})
            if (b->typeName() == row.type) return *b;
        throw std::runtime_error("no " + std::string(row.type));
    }
    double deadline() { return row.deadline(weapon()); }

    // A shot that must be ignored: no field moves and no sound starts.
    void expectIgnored(const char* when) {
        SCOPED_TRACE(when);
        auto before = fieldsOf(weapon());
        int sounds = voices();
        shoot(1, slot());
        EXPECT_EQ(fieldsOf(weapon()), before);
        EXPECT_EQ(voices(), sounds);
    }
    void expectAccepted(const char* when) {
        SCOPED_TRACE(when);
        shoot(1, slot());
        EXPECT_EQ(deadline(), gametime::deadlineAfter(now(), row.period)) << "counted from this shot";
    }
};

TEST_P(Readiness, NotReadyAtTheDeadlineReadyFromTheFrameAfter) {
    const double t0 = now();
    expectAccepted("first shot");
    stepTo(t0 + row.period - 0.02);
    expectIgnored("a frame before the deadline");
    runner.step(1);
    ASSERT_DOUBLE_EQ(now(), deadline());
    if (row.equalAllowed) {
        expectAccepted("at the deadline");
        return;
    }
    expectIgnored("at the deadline");
    runner.step(1);
    const double second = now();
    expectAccepted("the frame after the deadline");
    stepTo(second + row.period);
    expectIgnored("at the second deadline, counted from the second start");
}

TEST_P(Readiness, AnIgnoredShotChangesNoFieldAndPlaysNothingYetTheButtonLocks) {
    ASSERT_TRUE(press(button()));
    EXPECT_EQ(deadline(), gametime::deadlineAfter(now(), row.period));
    runner.step(2 * testing::framesPerSecond);
    widgets::setInteractable(get(button()), true);  // as a respawn would: the weapon is still reloading
    auto before = fieldsOf(weapon());
    int sounds = voices();
    ASSERT_TRUE(press(button()));
    EXPECT_EQ(fieldsOf(weapon()), before);
    EXPECT_EQ(voices(), sounds);
    EXPECT_FALSE(interactable(button())) << "the press locks its button anyway";
    EXPECT_DOUBLE_EQ(get(button()).getComponent<ButtonVisibility>()->timeWaiting,
                     gametime::deadlineAfter(now(), weaponIn(1, slot())->getComponent<ReloadTime>()->reloadTime));
}

TEST_P(Readiness, ARespawnedRobotsWeaponIsReadyAtOnce) {
    expectAccepted("before the death");
    destroy(1);
    runner.runSeconds(5.1);
    ASSERT_NE(robot(1), nullptr);
    EXPECT_EQ(deadline(), 0.0) << "a fresh copy of the weapon";
    expectAccepted("the new robot's first shot");
}

INSTANTIATE_TEST_SUITE_P(AreaWeapons, Readiness, ::testing::ValuesIn(rows), tests::ByRowName{});

}  // namespace
}  // namespace gearbrawl
