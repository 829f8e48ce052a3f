// The drive behaviours in the real arena: which stick axes drive which robot, the sign, one axis
// for throttle and brake, a disabled drive, and a respawned robot that drives at once.
#include <gtest/gtest.h>

#include "control/Robo1Controller.h"
#include "control/Robo2Controller.h"
#include "match/arena_fixture.h"

namespace gearbrawl {
namespace {

using testing::framesPerSecond;

class Drive : public testing::Arena {
protected:
    engine::WheeledVehicle& car(int player) { return *robot(player)->getComponent<engine::WheeledVehicle>(); }
    void stick(const char* axis, float value, int frames) { engine::inputOf(e).overrideAxis(axis, value, frames); }
    struct Inputs {
        float steering, throttle, brake, handbrake;
    };
    static void expectInputs(const engine::WheeledVehicle& c, Inputs want) {
        EXPECT_FLOAT_EQ(c.steering, want.steering);
        EXPECT_FLOAT_EQ(c.throttle, want.throttle);
        EXPECT_FLOAT_EQ(c.brake, want.brake);
        EXPECT_FLOAT_EQ(c.handbrake, want.handbrake);
    }
};

TEST_F(Drive, EachStickAxisReachesItsRobotWithItsSign) {
    struct Case {
        const char* what;
        const char* axis;
        float value;
        int player;
        Inputs p1, p2;  // what each robot's drive call receives (as the vehicle limits it)
    } cases[] = {
        {"sticks at rest", "Vertical", 0, 2, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"Player 2 pushes -0.5: half throttle, no brake", "Vertical", -0.5f, 2, {0, 0, 0, 0}, {0, 0.5f, 0, 0}},
        {"Player 2 pushes +1: full brake or reverse", "Vertical", 1, 2, {0, 0, 0, 0}, {0, 0, -1, 0}},
        {"Player 2 steers +1: full lock the other way", "Horizontal", 1, 2, {0, 0, 0, 0}, {-1, 0, 0, 0}},
        {"Player 1 pushes +1: full throttle", "Vertical2", 1, 1, {0, 1, 0, 0}, {0, 0, 0, 0}},
        {"Player 1 pulls -1: full brake or reverse", "Vertical2", -1, 1, {0, 0, -1, 0}, {0, 0, 0, 0}},
        {"Player 1 steers 0.3", "Horizontal2", 0.3f, 1, {0.3f, 0, 0, 0}, {0, 0, 0, 0}},
    };
    startMatch();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stick(c.axis, c.value, 2);
        runner.step(1);
        expectInputs(car(1), c.p1);
        expectInputs(car(2), c.p2);
        runner.step(2);  // the override runs out, the stick is back at rest
    }
}

TEST_F(Drive, Player1SteeringTurnsTheFrontWheelsByItsShareOfFullLock) {
    startMatch();
    stick("Horizontal2", 0.3f, 5);
    runner.step(2);
    EXPECT_NEAR(car(1).steerAngle, 0.3f * car(1).maxSteerAngle, 1e-4f);
    EXPECT_FLOAT_EQ(car(2).steerAngle, 0);
}

TEST_F(Drive, Player2AtHalfStickAcceleratesForward) {
    startMatch();
    runner.step(framesPerSecond);  // settle on the wheels
    stick("Vertical", -0.5f, 2 * framesPerSecond);
    runner.step(2 * framesPerSecond);
    EXPECT_GT(car(2).currentSpeed, 1.0f);
    EXPECT_NEAR(car(1).currentSpeed, 0, 0.2f) << "Player 1's robot does not move";
}

TEST_F(Drive, Player1PullingBackReversesFromStandstillAndBrakesFirstWhenRolling) {
    startMatch();
    runner.step(framesPerSecond);
    stick("Vertical2", -1, framesPerSecond);
    runner.step(framesPerSecond);
    EXPECT_LT(car(1).currentSpeed, -0.5f) << "reverses";

    stick("Vertical2", 1, 2 * framesPerSecond);
    runner.step(2 * framesPerSecond);
    const float rolling = car(1).currentSpeed;
    ASSERT_GT(rolling, 2.0f);
    stick("Vertical2", -1, 10);
    runner.step(10);
    EXPECT_LT(car(1).currentSpeed, rolling) << "slows down";
    EXPECT_GT(car(1).currentSpeed, 0.0f) << "brakes before it reverses";
}

TEST_F(Drive, ADisabledDriveBehaviourGivesTheRobotNoNewInput) {
    startMatch();
    auto* drive = robot(1)->getComponent<Robo2Controller>();
    ASSERT_NE(drive, nullptr);
    drive->setEnabled(false);
    stick("Vertical2", 1, 30);
    runner.step(20);
    EXPECT_FLOAT_EQ(car(1).throttle, 0);
    drive->setEnabled(true);
    runner.step(1);
    EXPECT_FLOAT_EQ(car(1).throttle, 1);
}

TEST_F(Drive, EachRobotCarriesTheDriveBehaviourOfItsPlayer) {
    startMatch();
    EXPECT_NE(robot(1)->getComponent<Robo2Controller>(), nullptr);
    EXPECT_EQ(robot(1)->getComponent<Robo1Controller>(), nullptr);
    EXPECT_NE(robot(2)->getComponent<Robo1Controller>(), nullptr);
    EXPECT_EQ(robot(2)->getComponent<Robo2Controller>(), nullptr);
}

TEST_F(Drive, ARespawnedRobotReactsToTheStickFromItsFirstPhysicsStep) {
    startMatch();
    destroy(1);
    runner.step(5 * framesPerSecond);
    ASSERT_NE(robot(1), nullptr);
    stick("Vertical2", 1, 2);
    stick("Horizontal2", -0.4f, 2);
    runner.step(1);
    expectInputs(car(1), {-0.4f, 1, 0, 0});
}

}  // namespace
}  // namespace gearbrawl
