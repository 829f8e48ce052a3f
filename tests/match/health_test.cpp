// Damage through the one entry point: the bar, the camera shake, destruction at zero, one death
// per robot however many lethal hits land in its last frame, and damage that is not a number.
#include <gtest/gtest.h>

#include <limits>

#include "match/arena_fixture.h"

namespace gearbrawl {
namespace {

using testing::Arena;
using testing::framesPerSecond;

// The tests start a match in the arena, deal damage through takeHealth or destroy, and read the
// outcome at once or after a counted number of frames. A hit moves the health, the bar and the
// shake timer within the call. Health at or below zero marks the robot for removal, scores for the
// opponent and sets the health back to 100, so more hits in that frame meet a robot that looks
// unhurt but has already died. The object itself goes at the end of the frame, and a new robot
// comes five seconds later.
TEST_F(Arena, AHitLowersTheBarAndShakesThatRobotsCameraForOneSecond) {
    startMatch();
    CameraShake& cam = shake(1);
    // The rest position is taken before the hit, while the camera is still.
    const engine::Vec3 rest = cam.originalPos;
    health(1).takeHealth(30);
    EXPECT_FLOAT_EQ(health(1).health, 70);
    EXPECT_FLOAT_EQ(bar(1), 0.7f);
    EXPECT_FLOAT_EQ(cam.shake, 1);

    // Nine tenths of a second is inside the shake, and the two tenths below carry it past the full
    // second. Multiplying first matters, as 9 / 10 alone is 0 in integers.
    runner.step(framesPerSecond * 9 / 10);
    EXPECT_TRUE(cam.isShaking);
    EXPECT_GT(engine::distance(cam.camTransform->localPosition(), rest), 0.0f);
    EXPECT_LE(engine::distance(cam.camTransform->localPosition(), rest), cam.shakeAmount + 1e-5f);
    runner.step(framesPerSecond * 2 / 10);
    EXPECT_FALSE(cam.isShaking);
    EXPECT_EQ(cam.camTransform->localPosition(), rest) << "back at rest once the second is up";
}

TEST_F(Arena, AHitDuringARunningShakeDoesNotRestartIt) {
    startMatch();
    health(2).takeHealth(5);
    runner.step(20);
    const float left = shake(2).shake;
    // The timer must have run down well below 1 by now, or a restart by the second hit could go
    // unnoticed.
    ASSERT_LT(left, 0.7f);
    health(2).takeHealth(10);
    EXPECT_FLOAT_EQ(health(2).health, 85);
    EXPECT_FLOAT_EQ(shake(2).shake, left);
}

TEST_F(Arena, DamageToPlayer2MovesOnlyPlayer2sBarAndCamera) {
    startMatch();
    runner.step(1);
    health(2).takeHealth(40);
    runner.step(5);
    EXPECT_FLOAT_EQ(bar(2), 0.6f);
    EXPECT_FLOAT_EQ(bar(1), 1);
    EXPECT_TRUE(shake(2).isShaking);
    EXPECT_FALSE(shake(1).isShaking);
    EXPECT_EQ(shake(1).camTransform->localPosition(), shake(1).originalPos);
}

TEST_F(Arena, HitPointsReachingExactlyZeroDestroyTheRobotAndScoreForTheOpponent) {
    startMatch();
    // 30 - 30 is exactly 0, the edge case: zero already counts as destroyed.
    health(1).setHealth(30);
    // The explosion appears at the body, so its position is read before the robot is destroyed.
    const engine::Vec3 at = robot(1)->findChild(names::body)->position();
    health(1).takeHealth(30);
    EXPECT_FLOAT_EQ(health(1).health, 100) << "the removed robot's Health reads 100 again";
    EXPECT_TRUE(robot(1)->isBeingRemoved());
    EXPECT_EQ(match().player2Score, 1);
    EXPECT_EQ(match().player1Score, 0);
    engine::GameObject* boom = find("Explosion (copy)");
    ASSERT_NE(boom, nullptr);
    EXPECT_EQ(boom->position(), at);
    EXPECT_TRUE(match().Player1RespawnCam->activeInHierarchy());
    runner.step(1);
    EXPECT_EQ(robot(1), nullptr) << "the robot goes at the end of the frame";
}

TEST_F(Arena, TwoHitsOf60OnARobotAt50InOneStepCountOneDeath) {
    startMatch();
    Health& h = health(2);
    h.setHealth(50);
    // 50 - 60 = -10 destroys the robot and sets the health to 100, then 100 - 60 = 40. The
    // reference stays usable because no frame ends in between.
    h.takeHealth(60);
    h.takeHealth(60);
    EXPECT_FLOAT_EQ(h.health, 40) << "the second hit counts from 100";
    EXPECT_EQ(match().player1Score, 1);
}

// A kill volume deals the current hit points, which read 100 again after the first lethal call.
TEST_F(Arena, ASecondLethalHitInTheSameFrameDestroysNothingMore) {
    startMatch();
    Health& h = health(2);
    // The argument is read afresh for each call, and it is 100 both times. The 150 after that
    // would leave -50, so a third death would be possible too if the first did not block it.
    h.takeHealth(h.health);
    h.takeHealth(h.health);
    h.takeHealth(150);
    EXPECT_FLOAT_EQ(h.health, 100);
    EXPECT_EQ(match().player1Score, 1) << "one point";
    EXPECT_EQ(e.scene().findAllNamed("Explosion (copy)").size(), 1u);

    // One frame more than the five seconds, so a second respawn, had one been started, would show
    // up as a second robot here.
    runner.step(5 * framesPerSecond + 1);
    EXPECT_EQ(e.scene().findAllNamed(names::robot2).size(), 1u) << "one respawned robot";
    EXPECT_EQ(match().player1Score, 1);
}

TEST_F(Arena, NegativeDamageHealsAboveAHundredAndTheBarStaysFull) {
    startMatch();
    health(1).takeHealth(-50);
    EXPECT_FLOAT_EQ(health(1).health, 150);
    EXPECT_FLOAT_EQ(bar(1), 1);
    // 150 - 120 = 30. Had the health been cut off at 100, this hit would have destroyed the robot.
    health(1).takeHealth(120);
    EXPECT_FLOAT_EQ(health(1).health, 30);
    EXPECT_NE(robot(1), nullptr);
    EXPECT_EQ(match().player2Score, 0);
}

TEST_F(Arena, DamageThatIsNotAFiniteNumberIsIgnoredWithAWarning) {
    startMatch();
    // NaN would stay in the health for good, since further subtraction keeps it and comparing it
    // with zero is false. Infinity would destroy the robot at once, and minus infinity would make
    // it indestructible.
    const float values[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (float v : values) {
        SCOPED_TRACE(v);
        engine::log::Capture log;
        health(1).takeHealth(v);
        EXPECT_FLOAT_EQ(health(1).health, 100);
        EXPECT_FLOAT_EQ(bar(1), 1);
        EXPECT_FLOAT_EQ(shake(1).shake, 0);
        EXPECT_FALSE(robot(1)->isBeingRemoved());
        EXPECT_EQ(log.count(engine::LogLevel::warning), 1);
    }
    health(1).takeHealth(10);
    EXPECT_FLOAT_EQ(health(1).health, 90) << "later damage counts as usual";
}

TEST_F(Arena, BothRobotsDestroyedInOneFrameBothScoreAndBothComeBack) {
    startMatch();
    destroy(1);
    destroy(2);
    EXPECT_EQ(match().player1Score, 1);
    EXPECT_EQ(match().player2Score, 1);
    EXPECT_TRUE(match().Player1RespawnCam->activeInHierarchy());
    EXPECT_TRUE(match().Player2RespawnCam->activeInHierarchy());
    // Both respawns are due in the same frame, and each has to switch off its own respawn camera.
    runner.step(5 * framesPerSecond);
    ASSERT_NE(robot(1), nullptr);
    ASSERT_NE(robot(2), nullptr);
    EXPECT_FALSE(match().Player1RespawnCam->activeInHierarchy());
    EXPECT_FALSE(match().Player2RespawnCam->activeInHierarchy());
}

TEST_F(Arena, ADeathAfterGameOverOnlyPlaysTheSound) {
    startMatch();
    engine::GameObject& stray = e.scene().createObject("Stray");
    stray.setTag(std::string(tags::player1));
    // The flag is set by hand, so none of the rest of game over runs and only the effect of
    // playerDead is seen.
    match().gameOverBool = true;
    match().playerDead(engine::ObjectRef(stray));
    EXPECT_EQ(match().player2Score, 0);
    EXPECT_FALSE(match().Player1RespawnCam->activeInHierarchy());
    match().gameOverBool = false;
    stray.setTag("Hitable");
    match().playerDead(engine::ObjectRef(stray));
    EXPECT_EQ(match().player1Score + match().player2Score, 0) << "a tag of neither player scores nothing";
    EXPECT_TRUE(shown("Stick (Player 1)")) << "no controls are hidden";
}

}  // namespace
}  // namespace gearbrawl
