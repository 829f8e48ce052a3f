// Fire buttons in the real arena: the "shoot" message into the slot, the reload lock and its
// strict deadline, presses that reach no weapon, and a respawn that ends a lock early.
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "control/ShootButtons.h"
#include "match/arena_fixture.h"

namespace gearbrawl {
namespace {

using testing::framesPerSecond;
using testing::ShotRecorder;

// Both helpers look the component up afresh on each call and dereference it unchecked, so the
// named object must carry it. Tests buy their weapons before startMatch() and then move time only
// through runner.step(): at time scale 1, framesPerSecond steps make one second of game time.
class Fire : public testing::Arena {
protected:
    // An absolute game time, not a remaining duration: a press at time t with a reload of 2 gives
    // t + 2.
    double lockDeadline(std::string_view button) { return get(button).getComponent<ButtonVisibility>()->timeWaiting; }
    ShootButtons& shooter() { return *get(names::controls).getComponent<ShootButtons>(); }
};

// Two weapons are bought so that the shot can be seen to reach one slot and miss the other.
TEST_F(Fire, APressSendsShootWithTheOwnerTagIntoTheSlotAndLocksForTheReloadTime) {
    buy(2, "TopEquipt", weapon("Launcher", 2));
    buy(2, "Equipt", weapon("Saw", 2));
    startMatch();
    const auto button = names::fireButtons2[2];  // "Top Shoot Button (Player 2)"
    ASSERT_TRUE(press(button));
    ASSERT_NE(mounted(2, "TopEquipt"), nullptr);
    EXPECT_EQ(mounted(2, "TopEquipt")->shots, 1);
    EXPECT_EQ(mounted(2, "TopEquipt")->lastTag, "Player2");
    EXPECT_EQ(mounted(2, "TopEquipt", true)->shots, 1) << "descendants hear it too";
    EXPECT_EQ(mounted(2, "Equipt")->shots, 0) << "other slots do not";
    EXPECT_FALSE(interactable(button));
    EXPECT_DOUBLE_EQ(lockDeadline(button), e.clock().time() + 2);
    EXPECT_FALSE(press(button)) << "a locked button takes no press";

    runner.step(2 * framesPerSecond);  // game time now equals the deadline: not later than it
    EXPECT_FALSE(interactable(button));
    runner.step(1);
    EXPECT_TRUE(interactable(button));
    EXPECT_TRUE(press(button));
    // The first and third presses make two shots; the refused one in between was neither counted
    // nor kept for later.
    EXPECT_EQ(mounted(2, "TopEquipt")->shots, 2);
}

TEST_F(Fire, EachLocationKeyReachesItsOwnSlotWithItsOwnerTag) {
    // Each weapon gets a name of its own, such as "1Equipt" or "2TopEquipt".
    for (int p : {1, 2})
        for (auto slot : names::slots) buy(p, slot, weapon(std::to_string(p) + std::string(slot), 1));
    startMatch();
    // The columns must stay in the order of names::slots and of both fireButtons arrays, because
    // one index i picks the key, the slot and the button. Player 1's keys carry no number.
    const char* keys[2][4] = {{"PlayerFront", "PlayerBack", "PlayerTop", "PlayerUtility"},
                              {"Player2Front", "Player2Back", "Player2Top", "Player2Utility"}};
    for (int p : {1, 2})
        for (std::size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(keys[p - 1][i]);
            // Calling AttemptShot directly tests the key table without a press, yet the button
            // must still end up locked.
            shooter().AttemptShot(keys[p - 1][i]);
            ShotRecorder* w = mounted(p, names::slots[i]);
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->shots, 1);
            EXPECT_EQ(w->lastTag, p == 1 ? "Player" : "Player2");
            auto button = (p == 1 ? names::fireButtons1 : names::fireButtons2)[i];
            EXPECT_FALSE(interactable(button));
        }
    int total = 0;
    // The checks in the loop look only at the weapon aimed at. This sum, taken after all eight
    // shots, would also catch a message that strayed to another slot: 2 players x 4 slots x 2
    // receivers = 16.
    for (auto* r : e.scene().findAllOfType<ShotRecorder>()) total += r->shots;
    EXPECT_EQ(total, 16) << "each of the eight weapons and its barrel heard exactly one shot";
}

TEST_F(Fire, AKeyNotInTheTableDoesNothing) {
    buy(1, "Equipt", weapon("Saw", 1));
    startMatch();
    // Keys must match exactly: wrong case, a trailing space, a "1" in the player tag and a missing
    // tag are all turned down.
    for (const char* key : {"playerfront", "PlayerFront ", "Player1Front", "Front", ""}) {
        SCOPED_TRACE(key);
        shooter().AttemptShot(key);
        EXPECT_EQ(mounted(1, "Equipt")->shots, 0);
        EXPECT_TRUE(interactable(names::fireButtons1[0]));
    }
}

// The deadline is the press time itself. Game time is not later than that within the same frame,
// so the button locks, and the next frame already frees it.
TEST_F(Fire, AReloadTimeOfZeroLocksForOneFrame) {
    buy(1, "BackEquipt", weapon("Pusher", 0));
    startMatch();
    ASSERT_TRUE(press(names::fireButtons1[1]));
    EXPECT_FALSE(interactable(names::fireButtons1[1]));
    runner.step(1);
    EXPECT_TRUE(interactable(names::fireButtons1[1]));
}

TEST_F(Fire, APauseStretchesTheLock) {
    buy(1, "Equipt", weapon("Saw", 1));
    startMatch();
    ASSERT_TRUE(press(names::fireButtons1[0]));
    // The two half seconds around the pause must add up to the whole reload of 1 s, which brings
    // game time exactly to the deadline; one more frame then frees the button. The five paused
    // seconds add nothing, as the lock counts game time.
    runner.step(framesPerSecond / 2);
    e.clock().setTimeScale(0);
    runner.step(5 * framesPerSecond);
    EXPECT_FALSE(interactable(names::fireButtons1[0]));
    e.clock().setTimeScale(1);
    runner.step(framesPerSecond / 2);
    EXPECT_FALSE(interactable(names::fireButtons1[0]));
    runner.step(1);
    EXPECT_TRUE(interactable(names::fireButtons1[0]));
}

// A reload of -1 stands for no reload time here. It differs from 0, which still locks for one
// frame.
TEST_F(Fire, AWeaponWithoutReloadTimeIsFiredButLocksNothing) {
    buy(1, "UtilityEquipt", weapon("Odd", -1));
    startMatch();
    ASSERT_TRUE(press(names::fireButtons1[3]));
    EXPECT_EQ(mounted(1, "UtilityEquipt")->shots, 1);
    EXPECT_TRUE(interactable(names::fireButtons1[3]));
}

TEST_F(Fire, AnEmptySlotsButtonMadeInteractableByARespawnStaysHiddenAndLocksNothing) {
    buy(1, "Equipt", weapon("Saw", 1));
    startMatch();
    destroy(1);
    runner.step(5 * framesPerSecond);
    ASSERT_NE(robot(1), nullptr);
    // Only the front slot was filled, so button 1, which belongs to "BackEquipt", has no weapon
    // behind it.
    const auto empty = names::fireButtons1[1];
    EXPECT_FALSE(shown(empty));
    ASSERT_TRUE(interactable(empty));
    engine::log::Capture log;
    EXPECT_TRUE(press(empty)) << "hidden buttons stay interactable";
    // The robot exists, so the message is sent and finds no listener. With the robot absent
    // nothing is sent and no error appears, which is how the log tells the two cases apart.
    EXPECT_TRUE(log.contains("has no receiver", engine::LogLevel::error));
    EXPECT_TRUE(interactable(empty)) << "no weapon, no lock";
}

TEST_F(Fire, WhileTheRobotIsAbsentItsHiddenButtonsFireNothing) {
    buy(1, "Equipt", weapon("Saw", 3));
    startMatch();
    destroy(1);
    runner.step(1);
    const auto front = names::fireButtons1[0];
    EXPECT_FALSE(shown(front));
    EXPECT_TRUE(interactable(front)) << "hiding leaves a button interactable";
    engine::log::Capture log;
    EXPECT_TRUE(press(front));
    EXPECT_TRUE(interactable(front)) << "no robot, no lock";
    EXPECT_EQ(log.count(engine::LogLevel::error), 0) << "no message is sent at all";

    runner.step(5 * framesPerSecond);
    ASSERT_NE(robot(1), nullptr);
    EXPECT_TRUE(shown(front));
    ASSERT_TRUE(press(front));
    // One shot: the press made while the robot was away was not saved up for the new weapon.
    EXPECT_EQ(mounted(1, "Equipt")->shots, 1) << "the new robot's weapon fires";
}

// Timeline in seconds from the first press: lock until 10, respawn and second press at 5, new lock
// until 15. The checks fall one frame after 10, at 15, and one frame after 15.
TEST_F(Fire, ARespawnEndsALockEarlyAndTheOldLockLeavesTheNewOneInForce) {
    buy(1, "Equipt", weapon("Saw", 10));
    startMatch();
    const auto front = names::fireButtons1[0];
    ASSERT_TRUE(press(front));  // lock until now + 10
    destroy(1);
    runner.step(5 * framesPerSecond);
    ASSERT_NE(robot(1), nullptr);
    EXPECT_TRUE(interactable(front)) << "the respawn made it interactable at once";
    ASSERT_TRUE(press(front));  // a new lock, 5 s after the first
    const double deadline = lockDeadline(front);

    // Together with the next step this makes exactly 10 s (+1 and -1 frame cancel out), so the
    // later check lands on the new deadline itself.
    runner.step(5 * framesPerSecond + 1);  // the first lock's routine has ended
    EXPECT_FALSE(interactable(front)) << "the new lock is still in force";
    EXPECT_DOUBLE_EQ(lockDeadline(front), deadline);
    runner.step(5 * framesPerSecond - 1);  // at the new deadline
    EXPECT_FALSE(interactable(front));
    runner.step(1);
    EXPECT_TRUE(interactable(front));
}

TEST_F(Fire, ALockHoldsThroughItsDeadlineFrameWhoeverAsksAndEndsInTheNext) {
    // No weapons are needed, since the locks are set on the buttons directly.
    startMatch();
    // Every fire button locked in a frame of its own; setClickable is asked every frame, as a
    // respawn or the console may ask it, and must not free a button in its deadline frame.
    std::vector<std::string_view> buttons(names::fireButtons1.begin(), names::fireButtons1.end());
    buttons.insert(buttons.end(), names::fireButtons2.begin(), names::fireButtons2.end());
    // 0.7f and 1.3f have no exact binary form, so a deadline may land a hair off the frame's time.
    // The lock must still last the same whole number of frames, from any starting frame.
    for (float reload : {0.5f, 1.0f, 2.0f, 3.0f, 0.7f, 1.3f}) {
        SCOPED_TRACE(reload);
        // Rounded rather than truncated, because a product just under a whole number would lose a
        // frame.
        const int frames = static_cast<int>(std::lround(reload * framesPerSecond));
        // The last button is locked in frame size - 1 and freed `frames` steps after that frame,
        // so this is just long enough to leave every button free for the next reload time.
        const int total = static_cast<int>(buttons.size()) + frames;
        for (int f = 0; f < total; ++f) {
            if (f < static_cast<int>(buttons.size()))
                get(buttons[static_cast<std::size_t>(f)]).getComponent<ButtonVisibility>()->setNotClickable(reload);
            runner.step(1);
            for (std::size_t i = 0; i < buttons.size(); ++i) {
                int since = f - static_cast<int>(i) + 1;  // frames run since that button's lock
                // Skips buttons not yet locked in this round and those already seen to be free.
                if (since < 1 || since > frames + 1) continue;
                get(buttons[i]).getComponent<ButtonVisibility>()->setClickable();
                // Locked for `frames` checks, free at the next. With frames = 30, the checks at 1
                // to 30 must find it locked despite setClickable, and the one at 31 must find it
                // free.
                EXPECT_EQ(interactable(buttons[i]), since == frames + 1) << buttons[i] << ", " << since << " frames in";
            }
        }
    }
}

}  // namespace
}  // namespace gearbrawl
