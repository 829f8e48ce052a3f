// The flame thrower's spray and reload, the flames' damage, the force field's shield with its
// flicker and what it removes, and the boost's run: each against the Part's own timeline.
#include <gtest/gtest.h>

#include "area_fixture.h"
#include "weapons/area/Boost.h"
#include "weapons/area/FlameThrower.h"
#include "weapons/area/FlamethrowerFire.h"
#include "weapons/area/Forcefield.h"
#include "weapons/area/ForcefieldShield.h"

namespace gearbrawl {
namespace {

using testing::framesPerSecond;

// A shot in flight as the launchers make them: a free object with the owner tag, a trigger and a
// kinematic body.
engine::GameObject& shotAt(engine::Scene& scene, std::string_view tag, engine::Vec3 at, engine::GameObject* parent = nullptr) {
    engine::GameObject& shot = scene.createObject("Test Shot", parent);
    shot.setTag(std::string(tag));
    // A world position even under a parent; the test that passes a parent sets the local position
    // right afterwards.
    shot.setPosition(at);
    shot.addComponent<engine::SphereCollider>().isTrigger = true;
    shot.getComponent<engine::SphereCollider>()->radius = 0.2f;
    shot.addComponent<engine::Rigidbody>().isKinematic = true;
    return shot;
}

class Flames : public testing::AreaArena {
protected:
    void SetUp() override {
        AreaArena::SetUp();
        arm(1, "Equipt", "Weapons/FlameThrower");
        startMatch();
        stage(1, 0, -4);
        stage(2, 12, 12);
        // The first frame has to run before the tests look, since the thrower's ready sound
        // belongs to it.
        runner.step(1);
    }
    FlameThrower& thrower() { return weaponBehaviour<FlameThrower>(1, "Equipt"); }
    engine::ParticleSystem& emitter() { return *thrower().flames.get(); }
};

TEST_F(Flames, AFreshFlameThrowerIsReadyWithItsSoundInItsFirstFrame) {
    EXPECT_TRUE(thrower().ready);
    EXPECT_TRUE(sounding("Sounds/FlameIgnite"));
    EXPECT_FALSE(emitter().isEmitting());
}

TEST_F(Flames, ASprayLastsSixSecondsAndTheNextComesTwentySecondsAfterItsStart) {
    // Taken with no frame between it and the shot, so t is the spray's start and every later time
    // is counted from it.
    const double t = now();
    shoot(1, "Equipt");
    EXPECT_TRUE(emitter().isEmitting());
    EXPECT_FALSE(thrower().ready);
    runner.step(1);
    EXPECT_TRUE(sounding("Sounds/Flame")) << "the roar plays with the spray";
    // 0.02 s is one frame, so this lands on t + 5.98 with the spray still on; the next step
    // reaches t + 6.
    stepTo(t + 6 - 0.02);
    EXPECT_TRUE(emitter().isEmitting());
    runner.step(1);
    EXPECT_FALSE(emitter().isEmitting()) << "stopped at the end-of-frame check at t + 6";
    runner.step(1);
    EXPECT_FALSE(sounding("Sounds/Flame"));
    stepTo(t + 10);
    // This press must not move the deadline either: counted from here, the thrower would be ready
    // only after t + 30, not just after t + 20.
    shoot(1, "Equipt");
    EXPECT_FALSE(emitter().isEmitting()) << "a press at t + 10 does nothing";
    runner.runSeconds(2);  // the ready sound of the first frame is long over
    // Exactly t + 20 is still too early, because the reload needs a time strictly later; the next
    // frame, t + 20.02, is the first ready one.
    stepTo(t + 20);
    EXPECT_FALSE(thrower().ready);
    EXPECT_FALSE(sounding("Sounds/FlameIgnite"));
    runner.step(1);
    EXPECT_TRUE(thrower().ready) << "ready in the first frame after t + 20";
    EXPECT_TRUE(sounding("Sounds/FlameIgnite"));
    shoot(1, "Equipt");
    EXPECT_TRUE(emitter().isEmitting());
}

TEST_F(Flames, TheSprayBurnsTheRobotInFrontAndNeverItsOwn) {
    stage(2, 0, 1);  // four units ahead, its tail toward the nozzle
    runner.step(1);
    shoot(1, "Equipt");
    runner.runSeconds(1);
    // How many particles hit is not fixed, so only a loss is required here; the division below
    // checks its size.
    EXPECT_LT(health(2).health, 100) << "the flames reach it";
    EXPECT_EQ(health(1).health, 100);
    const float damage = thrower().flames->object().getComponent<FlamethrowerFire>()->damage;
    // With a damage of 0.5 and 93 hit points left this would be 7 / 0.5 = 14, a whole number. The
    // tolerance takes up the float error of many small subtractions.
    const float hits = (100 - health(2).health) / damage;
    EXPECT_NEAR(hits, std::round(hits), 1e-3f) << "whole hit reports of `damage` each";
}

TEST_F(Flames, EachHitReportOnTheOtherRobotTakesDamageOnceAndOnTheOwnNothing) {
    auto& fire = *thrower().flames->object().getComponent<FlamethrowerFire>();
    EXPECT_EQ(fire.object().tag(), "Player") << "the owner tag, taken from the robot";
    // Called directly, so exactly one report arrives and the loss can be compared with a single
    // damage.
    fire.onParticleCollision(*robot(2));
    EXPECT_FLOAT_EQ(health(2).health, 100 - fire.damage);
    fire.onParticleCollision(*robot(1));
    EXPECT_EQ(health(1).health, 100);
}

// Player 1 stands at the origin, so the shot positions in these tests read as offsets from it: at
// z 6 a shot is outside the shield, at z 1.5 inside.
class Shield : public testing::AreaArena {
protected:
    void SetUp() override {
        AreaArena::SetUp();
        arm(1, "TopEquipt", "Weapons/ForceField");
        startMatch();
        stage(1, 0, 0);
        stage(2, 12, 12);
        runner.step(1);
    }
    Forcefield& field() { return weaponBehaviour<Forcefield>(1, "TopEquipt"); }
    engine::GameObject& sheild() { return *field().field.get(); }
    ForcefieldShield& flicker() { return *sheild().getComponent<ForcefieldShield>(); }
};

TEST_F(Shield, StandsSixSecondsAndFallsWithItsSoundCutAtTheFirstCheckAfter) {
    EXPECT_FALSE(sheild().activeSelf()) << "inactive until raised";
    const double t = now();
    shoot(1, "TopEquipt");
    EXPECT_TRUE(sheild().activeInHierarchy());
    EXPECT_TRUE(sounding("Sounds/ShieldRise"));
    // Spray and boost are already over at t + 6, but the shield still stands in that frame and
    // falls in the next, at t + 6.02.
    stepTo(t + 6);
    EXPECT_TRUE(sheild().activeSelf()) << "not strictly later than t + 6 at that frame's check";
    EXPECT_TRUE(sounding("Sounds/ShieldRise"));
    runner.step(1);
    EXPECT_FALSE(sheild().activeSelf());
    EXPECT_FALSE(sounding("Sounds/ShieldRise")) << "cut short";
    stepTo(t + 20);
    shoot(1, "TopEquipt");
    EXPECT_FALSE(sheild().activeSelf()) << "not again before t + 20";
    runner.step(1);
    shoot(1, "TopEquipt");
    EXPECT_TRUE(sheild().activeSelf());
}

TEST_F(Shield, FlickersThroughItsMaterialsPropertiesTowardThreeFirstThenWithinItsBounds) {
    shoot(1, "TopEquipt");
    runner.step(1);
    auto& m = sheild().getComponent<engine::MeshRenderer>()->material();
    engine::Vec4 p = m.getVector("_Properties");
    EXPECT_EQ(p.x, flicker().curTint);
    // x changes with the flicker, so it is replaced by 0 on both sides and only the three constant
    // parts are compared.
    EXPECT_EQ((engine::Vec4{0, p.y, p.z, p.w}), (engine::Vec4{0, 1.5f, 0.5f, 5}));
    EXPECT_EQ(flicker().randomNum, 3) << "the first target";
    EXPECT_GT(flicker().curTint, 0);
    // After a second the target may have been drawn anew, so it is checked against its bounds
    // instead of a value.
    runner.step(framesPerSecond);
    EXPECT_GE(flicker().randomNum, flicker().startTint);
    EXPECT_LE(flicker().randomNum, flicker().EndTint);
    EXPECT_EQ(m.getVector("_Properties").x, flicker().curTint);
    auto& templateShield = *weaponTemplate("Weapons/ForceField").findChild("sheild");
    // The template must still read 0: if the raised shield wrote to a material shared with it, the
    // flicker would show up here.
    EXPECT_EQ(templateShield.getComponent<engine::MeshRenderer>()->sharedMaterial()->getVector("_Properties").x, 0)
        << "each shield flickers its own material";
}

TEST_F(Shield, RemovesTheOthersShotWithItsSoundAndLetsTheOwnersPass) {
    shoot(1, "TopEquipt");
    runner.step(1);
    // Both shots take the same path at the same time and differ only in their tag, so the tag
    // alone decides which one goes.
    engine::ObjectRef enemy(shotAt(e.scene(), tags::player2, {0, 1, 6}));
    engine::ObjectRef own(shotAt(e.scene(), tags::player1, {0, 1, 6}));
    runner.step(2);
    // Still there while outside, which ties the later removal to entering the shield.
    ASSERT_TRUE(enemy);
    enemy->setPosition({0, 1, 1.5f});
    own->setPosition({0, 1, 1.5f});
    runner.step(2);
    EXPECT_FALSE(enemy) << "removed";
    EXPECT_TRUE(sounding("Sounds/ShieldZap"));
    EXPECT_TRUE(own) << "the owner's own shot passes";
}

TEST_F(Shield, NeverRemovesTheOtherRobotNorAnythingMountedOrStuckOnIt) {
    shoot(1, "TopEquipt");
    runner.step(1);
    // Tagged parts with a parent: a blade stuck in the hull, a tagged fitting on the robot.
    engine::ObjectRef stuck(shotAt(e.scene(), tags::player2, {}, robot(2)->findChild(names::body)));
    // Replaces the world position given by shotAt with one behind the hull's centre, toward the
    // tail that reaches into the shield.
    stuck->setLocalPosition({0, 0, -1.3f});
    stage(2, 0, 3);  // its tail inside the shield
    runner.step(3);
    EXPECT_TRUE(robot(2));
    EXPECT_TRUE(robot(2)->findChild(names::body));
    EXPECT_TRUE(stuck) << "only free objects are removed";
    // The zap goes with a removal, so silence shows that nothing else on the robot was taken
    // either.
    EXPECT_FALSE(sounding("Sounds/ShieldZap"));
}

class BoostRun : public testing::AreaArena {
protected:
    void SetUp() override {
        AreaArena::SetUp();
        arm(1, "UtilityEquipt", "Weapons/Boost");
        startMatch();
        runner.step(1);
    }
    Boost& boost() { return weaponBehaviour<Boost>(1, "UtilityEquipt"); }
};

TEST_F(BoostRun, DoublesTheTopSpeedForSixSecondsAndBoostsAgainFifteenSecondsAfterItsStart) {
    const double t = now();
    shoot(1, "UtilityEquipt");
    // Read with no step in between: the boost adds its 20 within the shot itself.
    EXPECT_EQ(topSpeed(1), 40);
    EXPECT_TRUE(boost().fireChild->activeSelf());
    EXPECT_TRUE(sounding("Sounds/BoostIgnite"));
    runner.step(1);
    EXPECT_TRUE(sounding("Sounds/BoostRoar")) << "the exhaust roars while it burns";
    // One frame short of the end: 40 at t + 5.98, and back to 20 at t + 6.
    stepTo(t + 6 - 0.02);
    EXPECT_EQ(topSpeed(1), 40);
    runner.step(1);
    EXPECT_EQ(topSpeed(1), 20);
    EXPECT_FALSE(boost().fireChild->activeSelf());
    EXPECT_TRUE(sounding("Sounds/BoostCrackle"));
    EXPECT_FALSE(sounding("Sounds/BoostRoar"));
    stepTo(t + 10);
    shoot(1, "UtilityEquipt");
    EXPECT_EQ(topSpeed(1), 20) << "a press at t + 10 does nothing";
    // Five frames past the deadline. At t + 15 itself the press would still be ignored, as the
    // boost needs a strictly later time.
    stepTo(t + 15.1);
    shoot(1, "UtilityEquipt");
    EXPECT_EQ(topSpeed(1), 40);
}

TEST_F(BoostRun, ABoostedRobotReallyDrivesFaster) {
    // The lane along the west parapet is clear of traps; 2.5 s ends well short of the far wall.
    auto drive = [&](float seconds) {
        // Both runs start from the same spot, so their end speeds can be compared.
        stage(1, -23, -22);
        runner.step(1);
        // In this set-up the axis named Vertical2 drives Player 1's car, the one whose speed is
        // returned.
        runner.input().setAxis("Vertical2", 1);
        runner.runSeconds(seconds);
        // The input stays set until changed, so it is released here. No frame runs before the
        // speed is read, which makes it the speed at the end of the drive.
        runner.input().setAxis("Vertical2", 0);
        return car(1).currentSpeed;
    };
    const float normal = drive(2.5f);
    shoot(1, "UtilityEquipt");
    // This drive takes about 2.5 s from the shot, well inside the boost's 6 s, so the speed is
    // read while boosted.
    const float boosted = drive(2.5f);
    EXPECT_GT(boosted, normal + 2) << "normal " << normal << ", boosted " << boosted;
}

}  // namespace
}  // namespace gearbrawl
