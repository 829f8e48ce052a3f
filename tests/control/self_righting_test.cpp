// Self-righting in the real arena: an overturned robot is rolled back onto its wheels once
// it has lain still long enough; one on its wheels, or still sliding, is left alone.
#include <gtest/gtest.h>

#include "control/SelfRighting.h"
#include "match/arena_fixture.h"

namespace gearbrawl {
namespace {

using testing::framesPerSecond;

class Righting : public testing::Arena {
protected:
    engine::GameObject& bot() { return *robot(1); }
    SelfRighting& righting() { return *bot().getComponent<SelfRighting>(); }
    engine::Rigidbody& body() { return *bot().getComponent<engine::Rigidbody>(); }
    float upright() { return engine::dot(bot().up(), engine::Vec3::up()); }

    // Turns Player 1's robot over by Euler degrees in open ground and lets it drop the last bit.
    void tip(engine::Vec3 euler) {
        startMatch();
        place(2, 30, 30);  // out of the way
        bot().setPositionAndRotation({0, 1.4f, 0}, engine::Quat::euler(euler));
        body().velocity = {};
        body().angularVelocity = {};
    }
    // Steps until the robot stands on its wheels; the frames that took, or -1 within `frames`.
    int framesUntilUpright(int frames) {
        for (int f = 1; f <= frames; ++f) {
            runner.step(1);
            if (upright() > 0.95f && body().angularVelocity.length() < 0.5f) return f;
        }
        return -1;
    }
};

TEST_F(Righting, AnOverturnedRobotLyingStillStandsAgainAfterTheWait) {
    // Poses it cannot leave by itself (from a plain side its low centre of mass rolls it back).
    struct Case {
        const char* name;
        engine::Vec3 euler;
    } cases[] = {
        {"on its roof", {0, 0, 180}},
        {"on its roof, turned", {0, 135, 180}},
        {"past its side, toward the roof", {0, 0, 120}},
        {"past its other side", {0, 0, -120}},
        {"on its nose", {90, 0, 0}},
        {"on its tail", {-90, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tip(c.euler);
        int took = framesUntilUpright(6 * framesPerSecond);
        ASSERT_GT(took, 0) << "still lying with up at " << upright();
        EXPECT_GE(took, static_cast<int>(righting().waitSeconds * framesPerSecond)) << "not before the wait";
        runner.step(3 * framesPerSecond);
        EXPECT_GT(upright(), 0.95f) << "it stays on its wheels";
        EXPECT_EQ(righting().tippedFor, 0);
    }
}

TEST_F(Righting, NoHelpComesBeforeTheRobotHasLainStillForTheWholeWait) {
    tip({0, 0, 180});
    const int wait = static_cast<int>(righting().waitSeconds * framesPerSecond);
    runner.step(wait - 10);
    EXPECT_LT(upright(), -0.9f) << "still on its roof";
    EXPECT_GT(righting().tippedFor, 0);
    EXPECT_LT(body().angularVelocity.length(), 0.5f) << "no roll yet";
}

TEST_F(Righting, ARobotStillSlidingOnItsRoofIsNotHelpedUntilItStops) {
    tip({0, 0, 180});
    runner.step(framesPerSecond / 2);  // settled on the roof
    for (int f = 0; f < 3 * framesPerSecond; ++f) {
        body().velocity = {3, body().velocity.y, 0};  // shoved along by the other robot
        runner.step(1);
        ASSERT_EQ(righting().tippedFor, 0) << "moving, frame " << f;
        ASSERT_LT(upright(), -0.9f) << "frame " << f;
    }
    EXPECT_GT(framesUntilUpright(6 * framesPerSecond), 0) << "helped once it lies still";
}

TEST_F(Righting, ARobotOnItsWheelsIsNeverTouched) {
    startMatch();
    for (int f = 0; f < 4 * framesPerSecond; ++f) {
        runner.step(1);
        ASSERT_EQ(righting().tippedFor, 0);
    }
    EXPECT_GT(upright(), 0.95f);
    EXPECT_LT(body().angularVelocity.length(), 0.05f);
}

}  // namespace
}  // namespace gearbrawl
