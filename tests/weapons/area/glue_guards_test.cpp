// Top-speed walks through glue: a robot is slowed by 18 once however many patches it is in, gets
// back exactly what was taken on its way out (and when a patch goes from under it), never more;
// the boost adds and takes its 20 on top. Every speed is compared exactly.
#include <gtest/gtest.h>

#include <vector>

#include "area_fixture.h"
#include "weapons/area/Boost.h"
#include "weapons/area/Glue.h"

namespace gearbrawl {
namespace {

// Where Player 1 stands: patch A lies at x 0 and patch B (when there is one) at x 2, both a robot
// long across, so a robot at x -1 touches only A, at 1 both, at 3 only B.
enum class Do { inA, inBoth, inB, out, boost, boostEnds, removeA, ownerOfAGone };
struct Step {
    Do what;
    float topSpeed;  // Player 1's top speed right after the step
};
struct Walk {
    const char* name;
    bool twoPatches;
    std::vector<Step> steps;
};

const Walk walks[] = {
    {"driving into glue slows to 2 and driving out gives 20 back", false, {{Do::inA, 2}, {Do::out, 20}}},
    {"a boosted robot is at 22 inside and at 40 again outside", false,
     {{Do::boost, 40}, {Do::inA, 22}, {Do::out, 40}, {Do::boostEnds, 20}}},
    {"a boost ending inside leaves 2 and driving out gives 20", false,
     {{Do::boost, 40}, {Do::inA, 22}, {Do::boostEnds, 2}, {Do::out, 20}}},
    {"a boost started inside gives 22 then 40 outside then 20 at its end", false,
     {{Do::inA, 2}, {Do::boost, 22}, {Do::out, 40}, {Do::boostEnds, 20}}},
    {"two patches slow once and the last way out gives the speed back", true,
     {{Do::inA, 2}, {Do::inBoth, 2}, {Do::inB, 2}, {Do::out, 20}}},
    {"leaving the second patch first keeps the robot slowed in the first", true,
     {{Do::inA, 2}, {Do::inBoth, 2}, {Do::inA, 2}, {Do::out, 20}}},
    {"a boosted robot in two patches is slowed once", true,
     {{Do::inA, 2}, {Do::boost, 22}, {Do::inBoth, 22}, {Do::boostEnds, 2}, {Do::inB, 2}, {Do::out, 20}}},
    {"a patch removed over a slowed robot gives its speed back", false, {{Do::inA, 2}, {Do::removeA, 20}, {Do::out, 20}}},
    {"a patch removed over a boosted robot gives back only what it took", false,
     {{Do::boost, 40}, {Do::inA, 22}, {Do::removeA, 40}, {Do::boostEnds, 20}}},
    {"a patch removed while the robot is in a second one leaves it slowed there", true,
     {{Do::inBoth, 2}, {Do::removeA, 2}, {Do::out, 20}}},
    {"a patch shrinking away under a slowed robot gives its speed back", false,
     {{Do::inA, 2}, {Do::ownerOfAGone, 20}, {Do::out, 20}}},
};

class GlueGuards : public testing::AreaArena, public ::testing::WithParamInterface<Walk> {
protected:
    engine::GameObject* a = nullptr;
    engine::GameObject* b = nullptr;

    void SetUp() override {
        AreaArena::SetUp();
        arm(1, "UtilityEquipt", "Weapons/Boost");
        startMatch();
        stage(2, 15, 20);
        stage(1, -6, 0);
        runner.step(1);
    }
    // A patch as Player 2's glue gun would lay it, already armed against Player 1.
    engine::GameObject& patchAt(float x) {
        return drop<Glue>("Hazards/GluePatch", {x, 1.02f, 0}, engine::Quat::euler({90, 0, 0}), 2);
    }
    void run(Do what) {
        switch (what) {
            case Do::inA: moveTo(1, -1, 0); break;
            case Do::inBoth: moveTo(1, 1, 0); break;
            case Do::inB: moveTo(1, 3, 0); break;
            case Do::out: moveTo(1, -6, 0); break;
            case Do::boost: shoot(1, "UtilityEquipt"); break;
            case Do::boostEnds: runner.runSeconds(weaponBehaviour<Boost>(1, "UtilityEquipt").boostDuration); break;
            case Do::removeA:
                e.scene().destroy(*a);
                runner.step(1);
                break;
            case Do::ownerOfAGone:
                destroy(2);
                runner.runSeconds(1.2);
                EXPECT_TRUE(named("Glue Patch (copy)").empty()) << "the patch has shrunk away";
                break;
        }
    }
};

TEST_P(GlueGuards, TopSpeedWalk) {
    const Walk& walk = GetParam();
    a = &patchAt(0);
    if (walk.twoPatches) b = &patchAt(2);
    runner.step(1);
    ASSERT_EQ(topSpeed(1), 20);
    int n = 0;
    for (const Step& s : walk.steps) {
        run(s.what);
        EXPECT_EQ(topSpeed(1), s.topSpeed) << "after step " << ++n;
    }
}

INSTANTIATE_TEST_SUITE_P(Walks, GlueGuards, ::testing::ValuesIn(walks), tests::ByRowName{});

class GlueOwner : public testing::AreaArena {
protected:
    void SetUp() override {
        AreaArena::SetUp();
        arm(1, "UtilityEquipt", "Weapons/Boost");
        arm(1, "BackEquipt", "Weapons/GlueGun");
        startMatch();
        stage(2, 15, 20);
        stage(1, -6, 0);
        runner.step(1);
        shoot(1, "BackEquipt");  // the patch lands under the dropper's tail
        runner.step(2);
        ASSERT_EQ(named("Glue Patch (copy)").size(), 1u);
    }
};

TEST_F(GlueOwner, ADropperInsideItsOwnPatchWhenTheGraceEndsIsNotSlowedAndLeavingGivesNothing) {
    EXPECT_EQ(topSpeed(1), 20) << "the owner's grace";
    runner.runSeconds(2.1);
    EXPECT_EQ(topSpeed(1), 20) << "still inside: not slowed until it enters again";
    shoot(1, "UtilityEquipt");
    EXPECT_EQ(topSpeed(1), 40);
    moveTo(1, -12, 0);
    EXPECT_EQ(topSpeed(1), 40) << "nothing was taken, so nothing is given back";
    runner.runSeconds(6);
    EXPECT_EQ(topSpeed(1), 20) << "not 38 for the rest of its life";
}

TEST_F(GlueOwner, AfterItsGraceTheDropperIsSlowedLikeAnyRobot) {
    moveTo(1, -12, 0);
    runner.runSeconds(2.1);
    moveTo(1, -6, 0);
    EXPECT_EQ(topSpeed(1), 2);
    moveTo(1, -12, 0);
    EXPECT_EQ(topSpeed(1), 20);
}

TEST_F(GlueOwner, WithinItsGraceTheDropperDrivesBackInUnslowed) {
    moveTo(1, -12, 0);
    moveTo(1, -6, 0);
    EXPECT_EQ(topSpeed(1), 20);
    moveTo(1, -12, 0);
    EXPECT_EQ(topSpeed(1), 20);
}

TEST_F(GlueOwner, TheConsoleReadsAndWritesTheTopSpeedExactly) {
    moveTo(1, -12, 0);
    runner.runSeconds(2.1);
    moveTo(1, -6, 0);
    EXPECT_EQ(runner.command("get \"Robot (Player 1)\" WheeledVehicle.topSpeed"), "ok 2");
    moveTo(1, -12, 0);
    EXPECT_EQ(runner.command("get \"Robot (Player 1)\" WheeledVehicle.topSpeed"), "ok 20");
    EXPECT_EQ(runner.command("set \"Robot (Player 1)\" WheeledVehicle.topSpeed 20.1").rfind("ok", 0), 0u);
    EXPECT_EQ(topSpeed(1), 20.1f);
    moveTo(1, -6, 0);
    EXPECT_EQ(topSpeed(1), 20.1f - 18);
    EXPECT_EQ(runner.command("get \"Robot (Player 1)\" WheeledVehicle.topSpeed"), "ok " + engine::detail::formatFloat(20.1f - 18));
}

}  // namespace
}  // namespace gearbrawl
