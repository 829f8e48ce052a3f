// The drive behaviours in the real arena: which stick axes drive which robot, the sign, one axis
// for throttle and brake, a disabled drive, and a respawned robot that drives at once.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "control/BotDriver.h"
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

// A robot let go of rolls to a stop against its rolling resistance; the sticks at rest keep
// giving it the drive call (0, 0, 0, 0) all the while.
TEST_F(Drive, ACoastingRobotRollsToAStopWithTheDriveCallAtZero) {
    struct Case {
        const char* what;
        float tapSeconds;  // of full throttle first; 0: launched at top speed instead
        float stopWithin;  // seconds
    } cases[] = {
        {"a 0.4 s tap of the throttle", 0.4f, 1.5f},
        {"from top speed", 0, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startMatch();
        // Along the open middle of the roof, facing +x, where nothing stands for 45 units.
        robot(1)->setPositionAndRotation({-24, storedHeight(1), 0}, engine::Quat::euler(0, 90, 0));
        runner.step(framesPerSecond);  // settle on the wheels
        if (c.tapSeconds > 0) {
            stick("Vertical2", 1, static_cast<int>(c.tapSeconds * framesPerSecond));
            runner.step(static_cast<int>(c.tapSeconds * framesPerSecond));
        } else {
            robot(1)->getComponent<engine::Rigidbody>()->addForce(robot(1)->forward() * car(1).topSpeed,
                                                                    engine::ForceMode::velocityChange);
            runner.step(1);
            ASSERT_GT(car(1).currentSpeed, 0.95f * car(1).topSpeed);
        }
        const float rolling = car(1).currentSpeed;
        ASSERT_GT(rolling, 2.0f);
        int steps = 0;
        for (; steps < 8 * framesPerSecond && car(1).currentSpeed > 0.05f; ++steps) {
            runner.step(1);
            expectInputs(car(1), {0, 0, 0, 0});
        }
        const float seconds = static_cast<float>(steps) / framesPerSecond;
        RecordProperty(c.tapSeconds > 0 ? "tapStopSeconds" : "topSpeedStopSeconds", std::to_string(seconds));
        EXPECT_LT(seconds, c.stopWithin) << "from " << rolling << " still at " << car(1).currentSpeed;
        EXPECT_LT(robot(1)->position().x, 21.0f) << "stopped by rolling, not by the parapet";
        engine::Vec3 stopped = robot(1)->position();
        runner.step(framesPerSecond);
        EXPECT_LT(engine::distance(stopped, robot(1)->position()), 0.02f) << "stays where it stopped";
        expectInputs(car(1), {0, 0, 0, 0});
    }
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

// The computer driving: made before the arena loads, as the command line does, and kept across loads.
class BotDrive : public Drive {
protected:
    BotDriver& bots(bool p1, bool p2) {
        auto& b = e.scene().createObject("Bots").addComponent<BotDriver>();
        b.driveP1 = p1;
        b.driveP2 = p2;
        return b;
    }
    // The longest time (seconds) a robot stayed within `radius` of one spot, and where.
    struct Stay {
        float radius;
        float seconds = 0;
        engine::Vec3 where, anchor;
        int since = 0;
        void see(engine::Vec3 at, int frame) {
            if (engine::distance(at, anchor) > radius) {
                anchor = at;
                since = frame;
            }
            float s = static_cast<float>(frame - since) / framesPerSecond;
            if (s > seconds) {
                seconds = s;
                where = anchor;
            }
        }
    };
    // Runs the match for `frames`, showing each stay the positions of its player's robot.
    void watch(int frames, std::array<std::vector<Stay>, 2>& stays) {
        for (int f = 0; f < frames; ++f) {
            runner.step(1);
            for (int p = 0; p < 2; ++p)
                if (engine::GameObject* r = robot(p + 1))
                    for (Stay& s : stays[static_cast<std::size_t>(p)]) s.see(r->position(), f);
        }
    }
};

// A bot nosed into the crates in the middle of the roof, its parked opponent behind them: it backs
// off, and drives round them to the opponent.
TEST_F(BotDrive, ABotAgainstTheCentreCratesGetsFreeAndGoesRoundThem) {
    bots(true, false);
    startMatch();
    const engine::Vec3 crate = get("Crate 2").position();
    const engine::Vec3 start{crate.x - 1.35f, storedHeight(1), crate.z - 1.35f};  // nose on the crate
    robot(1)->setPositionAndRotation(start, engine::Quat::euler(0, 45, 0));
    place(2, crate.x + 4, crate.z + 4);
    int freeAfter = -1, reachedAfter = -1;
    for (int f = 0; f < 15 * framesPerSecond && reachedAfter < 0; ++f) {
        runner.step(1);
        engine::Vec3 at = robot(1)->position();
        if (freeAfter < 0 && engine::distance(at, start) > 2.5f) freeAfter = f;
        if (engine::distance(at, robot(2)->position()) < 3.5f) reachedAfter = f;
    }
    ASSERT_GE(freeAfter, 0) << "still against the crates";
    EXPECT_LT(freeAfter, 4 * framesPerSecond) << "got free only after " << freeAfter << " frames";
    ASSERT_GE(reachedAfter, 0) << "never got round the crates, ended at " << robot(1)->position().x << ", "
                               << robot(1)->position().z;
    EXPECT_LT(reachedAfter, 10 * framesPerSecond);
}

// A vent between a bot and its parked opponent: its feelers see it coming and it steers round
// without running into it.
TEST_F(BotDrive, ABotSteersRoundAVentInItsWayWithoutTouchingIt) {
    bots(true, false);
    startMatch();
    const engine::Vec3 vent = get("Vent 2").position();
    robot(1)->setPositionAndRotation({vent.x, storedHeight(1), vent.z - 9}, engine::Quat{});
    place(2, vent.x, vent.z + 7);
    float closest = 1e9f;
    bool reached = false;
    for (int f = 0; f < 8 * framesPerSecond && !reached; ++f) {
        runner.step(1);
        engine::Vec3 at = robot(1)->position();
        closest = std::min(closest, std::hypot(at.x - vent.x, at.z - vent.z));
        reached = engine::distance(at, robot(2)->position()) < 3.5f;
    }
    EXPECT_TRUE(reached) << "ended at " << robot(1)->position().x << ", " << robot(1)->position().z;
    EXPECT_GT(closest, 1.5f) << "the hull's middle came this close to the vent's axis (it touches below 1.25)";
}

// A needle trap on the straight way between a bot and its parked opponent: the bot knows where
// it lies and drives round it to the opponent, its hull never over the plate.
TEST_F(BotDrive, ABotDrivesRoundAKnownTrapOnItsWayToTheOpponent) {
    bots(true, false);
    startMatch();
    const engine::Vec3 trap = get("Needle Trap 1").position();
    const float plateHalf = 1.5f;  // the plate is 3 units square
    robot(1)->setPositionAndRotation({trap.x - 7, storedHeight(1), trap.z}, engine::Quat::euler(0, 90, 0));
    place(2, trap.x + 7, trap.z);
    bool onThePlate = false, reached = false;
    for (int f = 0; f < 12 * framesPerSecond && !reached; ++f) {
        runner.step(1);
        engine::Vec3 at = robot(1)->position();
        onThePlate |= std::abs(at.x - trap.x) < plateHalf && std::abs(at.z - trap.z) < plateHalf;
        reached = engine::distance(at, robot(2)->position()) < 3.5f;
    }
    EXPECT_FALSE(onThePlate);
    EXPECT_TRUE(reached) << "ended at " << robot(1)->position().x << ", " << robot(1)->position().z;
}

// Neither sits in one spot nor circles one prop (ten matches, corner fights among them): over a
// minute each robot leaves a small circle within five seconds and a wider one within twenty.
TEST_F(BotDrive, BothBotsKeepMovingThroughAMinuteOfMatch) {
    bots(true, true);
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        e.random().seed(seed);
        startMatch();
        std::array<std::vector<Stay>, 2> stays;
        for (auto& s : stays) s = {Stay{1.5f}, Stay{5.0f}};
        watch(60 * framesPerSecond, stays);
        for (int p = 0; p < 2; ++p) {
            const auto& near = stays[static_cast<std::size_t>(p)];
            EXPECT_LT(near[0].seconds, 5.0f) << "Player " << p + 1 << " sat near (" << near[0].where.x << ", "
                                             << near[0].where.z << ")";
            EXPECT_LT(near[1].seconds, 20.0f) << "Player " << p + 1 << " kept near (" << near[1].where.x << ", "
                                              << near[1].where.z << ")";
        }
    }
}

}  // namespace
}  // namespace gearbrawl
