// The pick's grip in the real arena: the struck robot's drive off by name, its root joined to the
// pick, 2 damage once, the pick frozen; the release on the rise (by itself and early) and by
// JointRemover when either robot goes, the drive back each time; one grip per strike; a grip that
// holds a robot whose wheels still push; a gripped robot destroyed without a crash.
#include <gtest/gtest.h>

#include <string>

#include "melee_fixture.h"
#include "support/names.h"

namespace gearbrawl {
namespace {

using engine::Vec3;

// Who grips whom: the gripper carries the pick in its top slot, the other robot is struck.
struct GripCase {
    const char* name;
    int gripper, victim;
    const char* victimDrive;
};

class Grip : public testing::Melee {
protected:
    Pick* pick = nullptr;
    int gripper = 1, victim = 2;

    // Arms the gripper, sets the two robots nose to nose within the pick's reach and strikes.
    void strike(int who = 1) {
        gripper = who;
        victim = 3 - who;
        arm(gripper, testing::pickPath);
        startMatch();
        faceOff(3.0f, 180, 0);
        if (gripper == 2) {
            pose(2, {0, 0, -4}, 0);
            pose(1, {0, 0, -1}, 180);
            runner.step(10);
        }
        pick = &mountedPart<Pick>(gripper);
        fire(gripper);
        struck = now();
        stepSeconds(0.3);
        ASSERT_TRUE(pick->triggered) << "the pick caught the hull";
    }
    double struck = 0;
    engine::Rigidbody* pickBody() { return pick->object().getComponent<engine::Rigidbody>(); }
    engine::WheeledVehicle& car(int player) { return *robot(player)->getComponent<engine::WheeledVehicle>(); }
    // Where the victim sits in the pick's frame: constant while held.
    Vec3 victimInPickFrame() { return pick->object().inverseTransformPoint(robot(victim)->position()); }

    void expectReleased(const std::string& when) {
        SCOPED_TRACE(when);
        ASSERT_NE(robot(victim), nullptr);
        ASSERT_NE(drive(victim), nullptr);
        EXPECT_TRUE(drive(victim)->enabled()) << "the drive is back";
        EXPECT_TRUE(joints(victim).empty()) << "no joint holds the robot";
        EXPECT_EQ(removers(victim), 0);
    }
};

class GripEither : public Grip, public ::testing::WithParamInterface<GripCase> {};

TEST_P(GripEither, CutsTheStruckRobotsDriveByNameJoinsItToThePickAndHurtsOnce) {
    const GripCase& c = GetParam();
    strike(c.gripper);
    engine::GameObject* v = robot(c.victim);
    EXPECT_EQ(pick->other.get(), v->findChild(names::body)->getComponent<engine::Collider>());
    engine::Behaviour* cut = v->componentByTypeName(c.victimDrive);
    ASSERT_NE(cut, nullptr);
    EXPECT_FALSE(cut->enabled());
    EXPECT_TRUE(drive(c.gripper)->enabled()) << "the gripper still drives";
    auto held = joints(c.victim);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0]->connectedBody.get(), pickBody());
    EXPECT_TRUE(joints(c.gripper).empty());
    EXPECT_EQ(removers(c.victim), 1);
    EXPECT_EQ(health(c.victim).health, 98);
    EXPECT_EQ(health(c.gripper).health, 100);
    EXPECT_EQ(pick->anim->speed, 0) << "frozen in the struck pose";

    // The arm holds its pose on its robot while the robots settle.
    auto armPose = [&] { return weaponIn(c.gripper)->inverseTransformPoint(pick->object().position()); };
    const Vec3 pose = armPose();
    stepSeconds(2);
    EXPECT_EQ(health(c.victim).health, 98) << "2 damage once, however long the grip";
    EXPECT_LT(distance(armPose(), pose), 1e-4f);
    EXPECT_TRUE(held[0]->isActing());
}

INSTANTIATE_TEST_SUITE_P(Grip, GripEither,
                         ::testing::Values(GripCase{"Player 1 grips Player 2", 1, 2, "Robo1Controller"},
                                           GripCase{"Player 2 grips Player 1", 2, 1, "Robo2Controller"}),
                         tests::ByRowName{});

TEST_F(Grip, TheRiseAfterSixSecondsReleasesAndGivesTheDriveBack) {
    strike();
    // Six seconds after the strike the pick is still down; the first frame after, it rises.
    while (now() < struck + 6) runner.step(1);
    EXPECT_TRUE(pick->isDown);
    EXPECT_FALSE(drive(victim)->enabled());
    runner.step(1);
    EXPECT_FALSE(pick->isDown);
    EXPECT_FALSE(pick->triggered);
    EXPECT_FALSE(pick->other);
    EXPECT_EQ(pick->anim->speed, 6);
    runner.step(1);  // the joint and remover go at the end of the rise's frame
    expectReleased("risen by itself");
}

TEST_F(Grip, APressFromTwoAndAHalfSecondsOnRisesEarlyAndReleases) {
    strike();
    while (now() < struck + 2.5) runner.step(1);
    fire(gripper);
    EXPECT_TRUE(pick->isDown) << "at the delay itself the press does nothing";
    EXPECT_TRUE(pick->triggered);
    runner.step(1);
    fire(gripper);
    EXPECT_FALSE(pick->isDown);
    runner.step(1);
    expectReleased("risen early");
}

TEST_F(Grip, TheGrippingRobotsDeathEndsTheGripThroughTheJointRemover) {
    strike();
    destroy(gripper);
    runner.step(1);  // the gripper is removed at the end of this frame
    runner.step(1);  // the remover finds it gone
    runner.step(1);
    expectReleased("the gripper went");
    // The freed robot drives again from its own stick.
    const Vec3 before = robot(victim)->position();
    runner.input().setAxis("Vertical", -1);
    stepSeconds(1);
    runner.input().setAxis("Vertical", 0);
    EXPECT_GT(distance(robot(victim)->position(), before), 1.0f);
}

TEST_F(Grip, AGrippedRobotDestroyedGoesWithItsJointAndThePickRisesCleanly) {
    strike();
    engine::log::Capture log;
    destroy(victim);
    stepSeconds(1);
    EXPECT_EQ(robot(victim), nullptr);
    EXPECT_FALSE(pickBody()->isRemoved());
    while (pick->isDown) runner.step(1);
    EXPECT_FALSE(pick->triggered);
    stepSeconds(5);  // the victim has respawned by now
    ASSERT_NE(robot(victim), nullptr);
    expectReleased("after the respawn");
    EXPECT_EQ(log.count(engine::LogLevel::error), 0);
}

TEST_F(Grip, HoldsARobotWhoseWheelsStillPush) {
    strike();
    // The drive is off, but the vehicle keeps its last inputs: full throttle into the gripper.
    car(victim).move(0, 1, 1, 0);
    const Vec3 held = victimInPickFrame();
    stepSeconds(2);
    EXPECT_EQ(car(victim).throttle, 1) << "the vehicle kept its input";
    EXPECT_LT(distance(victimInPickFrame(), held), 0.1f);
}

TEST_F(Grip, TheGrippedRobotMovesWithTheGrippingOne) {
    strike();
    const Vec3 held = victimInPickFrame();
    const Vec3 start = robot(victim)->position();
    runner.input().setAxis("Vertical2", -1);  // the gripper backs away, dragging its catch
    stepSeconds(1.5);
    runner.input().setAxis("Vertical2", 0);
    EXPECT_GT(distance(robot(victim)->position(), start), 1.0f);
    EXPECT_LT(distance(victimInPickFrame(), held), 0.15f);
}

TEST_F(Grip, ARobotEnteringAfterTheStrikeWindowIsNotGripped) {
    arm(1, testing::pickPath);
    startMatch();
    faceOff(6.0f);  // out of reach at the strike
    pick = &mountedPart<Pick>(1);
    fire(1);
    while (now() < pick->timeGoingDown + 0.1) runner.step(1);
    pose(2, {0, 0, -1}, 180);  // into the lowered pick 0.6 s after the strike
    stepSeconds(0.5);
    EXPECT_FALSE(pick->triggered);
    EXPECT_TRUE(drive(2)->enabled());
    EXPECT_TRUE(joints(2).empty());
    EXPECT_EQ(health(2).health, 100);
}

TEST_F(Grip, OneGripPerStrikeEvenWithTwoHullsInTheWindow) {
    arm(1, testing::pickPath);
    startMatch();
    faceOff(3.0f);
    // A second robot of Player 2's make beside the first, a hand's width apart: the pick's point
    // comes down between them, into both hulls.
    engine::GameObject& twin = e.scene().instantiate(*content::robotTemplate(e, 2));
    twin.setPositionAndRotation({0.87f, robot(2)->position().y, -1}, engine::Quat::euler({0, 180, 0}));
    pose(2, {-0.87f, 0, -1}, 180);
    runner.step(2);
    pick = &mountedPart<Pick>(1);
    fire(1);
    stepSeconds(0.5);
    ASSERT_TRUE(pick->triggered);
    auto heldJoints = [&](engine::GameObject& r) {
        int n = 0;
        for (auto* j : r.getComponents<engine::FixedJoint>()) n += j->isRemoved() ? 0 : 1;
        return n;
    };
    EXPECT_EQ(heldJoints(*robot(2)) + heldJoints(twin), 1);
    stepSeconds(6);
    EXPECT_FALSE(pick->isDown);
    EXPECT_EQ(heldJoints(*robot(2)) + heldJoints(twin), 0) << "no joint outlives the rise";
    EXPECT_TRUE(drive(2)->enabled());
    EXPECT_TRUE(twin.componentByTypeName("Robo1Controller")->enabled()) << "no drive stays cut";
}

}  // namespace
}  // namespace gearbrawl
