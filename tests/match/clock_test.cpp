// The match clock on a bare scene: length from the settings, whole-second steps, the bar, the
// pause, and the way back to the menu even when a pause lands in the frame of game over.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "common/names.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/settings.h"
#include "match/Deathmatch.h"
#include "match/MatchClock.h"
#include "engine/audio/audio.h"
#include "engine/ui/widgets.h"

namespace gearbrawl {
namespace {

// Tests run a match by hand: Match stores the time setting, adds Deathmatch and gives it a bar
// object, then each test steps a counted number of frames and reads the countdown, the fraction
// and the bar's x scale. Waits are frame counts at 50 to the second, mostly with one frame more at
// the start, because the first countdown step falls in frame 1 and the later ones 50 frames apart.
// Face adds a MatchClock on top of the same rules, so the digits, colours and ticks can be checked
// against the countdown that drives them.
constexpr int fps = 50;

struct Match {
    engine::Engine e;
    engine::GameObject* bar = nullptr;
    Deathmatch* rules = nullptr;

    // The setting is stored before Deathmatch exists, so the rules find it whenever they first
    // read it. An empty optional leaves the key unset, which is a different case from a stored 0:
    // both give 180 seconds, but only the 0 warns.
    explicit Match(std::optional<int> time) {
        if (time) engine::settingsOf(e).setInt("time", *time);
        // Game over ends by loading "Menu", so the scene has to be registered for the tests that
        // wait for its name.
        e.addScene("Menu", [](engine::Scene& s) { s.createObject("Start Menu"); });
        bar = &e.scene().createObject("Time Left");
        auto& control = e.scene().createObject(std::string(names::gamemodeControl));
        rules = &control.addComponent<Deathmatch>();
        // The bar is set after the component is added but before any frame runs, so the step in
        // frame 1 already scales it.
        rules->timeBar = engine::ObjectRef(bar);
    }
};

TEST(MatchClock, LengthComesFromTheSettingAndGameOverComesOneSecondBeforeItRunsOut) {
    struct Case {
        const char* what;
        std::optional<int> stored;
        int limit;
        bool warns;
    } cases[] = {
        {"absent: 180", std::nullopt, 180, false},
        {"60", 60, 60, false},
        {"300", 300, 300, false},
        {"zero counts as absent", 0, 180, true},
        {"negative counts as absent", -5, 180, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The capture starts before the match is built, so a warning about the stored length is
        // caught whether it comes during construction or in frame 1.
        engine::log::Capture log;
        Match m(c.stored);
        m.e.stepFrames(1);  // match start: the first countdown step runs at once
        const float L = static_cast<float>(c.limit);
        EXPECT_EQ(m.rules->timeLimit, c.limit);
        EXPECT_FLOAT_EQ(m.rules->countdownTime, L - 1);
        EXPECT_FLOAT_EQ(m.rules->timePercent, (L - 1) / L);
        EXPECT_FLOAT_EQ(m.bar->localScale().x, (L - 1) / L);
        EXPECT_EQ(log.count(engine::LogLevel::warning) > 0, c.warns);

        // For a limit of 60 this is 59 * 50 - 1 = 2949 frames, which ends at frame 2950 with 1
        // second left. The single frame after it takes the countdown to 0, and that is game over.
        m.e.stepFrames((c.limit - 1) * fps - 1);
        EXPECT_FALSE(m.rules->gameOverBool) << "one frame before the step " << c.limit - 1 << " s after the start";
        EXPECT_FLOAT_EQ(m.rules->countdownTime, 1);
        m.e.stepFrames(1);
        EXPECT_TRUE(m.rules->gameOverBool);
        EXPECT_FLOAT_EQ(m.bar->localScale().x, 0);
        EXPECT_TRUE(std::isfinite(m.rules->timePercent));

        // Game over has just happened, so the log is emptied first; the message found below can
        // then only come from this direct call.
        log.clear();
        m.rules->checkWinCondition();
        EXPECT_TRUE(log.contains("Game Over", engine::LogLevel::message));
    }
}

TEST(MatchClock, StepsKeepGoingAfterGameOverWithTheBarEmpty) {
    Match m(2);
    // With a limit of 2, frame 1 leaves 1 and frame 51 leaves 0. The 100 frames that follow hold
    // two more steps, hence -2.
    m.e.stepFrames(1 + fps);
    ASSERT_TRUE(m.rules->gameOverBool);
    m.e.stepFrames(2 * fps);
    EXPECT_TRUE(m.rules->gameOverBool);
    EXPECT_FLOAT_EQ(m.rules->countdownTime, -2);
    EXPECT_FLOAT_EQ(m.bar->localScale().x, 0);  // clamped, never negative
}

TEST(MatchClock, ThePauseFreezesTheBarAndItContinuesFromWhereItStopped) {
    Match m(60);
    // 501 frames hold 11 steps, at frames 1, 51, 101 and so on up to 501, so 60 - 11 = 49 seconds
    // are left.
    m.e.stepFrames(1 + 10 * fps);
    const float left = m.rules->countdownTime, shown = m.bar->localScale().x;
    EXPECT_FLOAT_EQ(left, 49);

    m.e.clock().setTimeScale(0);
    // Frames still run at time scale 0, but no game time passes, so 1000 of them bring no
    // countdown step.
    m.e.stepFrames(20 * fps);
    EXPECT_FLOAT_EQ(m.rules->countdownTime, left);
    EXPECT_FLOAT_EQ(m.bar->localScale().x, shown);

    m.e.clock().setTimeScale(1);
    m.e.stepFrames(fps);
    EXPECT_FLOAT_EQ(m.rules->countdownTime, left - 1);
}

TEST(MatchClock, SetTimeLimitChangesOnlyTheBarFractionFromTheNextStep) {
    Match m(60);
    m.e.stepFrames(1);
    // The new limit is only the divisor of the fraction. The bar keeps 59/60 until the next step,
    // which then gives 58 / 116 = 0.5, while the countdown goes on from 59 to 58 as before.
    m.rules->setTimeLimit(116);
    EXPECT_FLOAT_EQ(m.rules->countdownTime, 59);
    EXPECT_FLOAT_EQ(m.bar->localScale().x, 59.0f / 60);
    m.e.stepFrames(fps);
    EXPECT_FLOAT_EQ(m.rules->countdownTime, 58);
    EXPECT_FLOAT_EQ(m.bar->localScale().x, 0.5f);
}

TEST(MatchClock, ALimitOfZeroOrLessShowsNoTimeLeft) {
    for (int limit : {0, -60}) {
        Match m(60);
        m.e.stepFrames(1);
        // At the next step 58 seconds are left: a limit of 0 would mean a division by zero, and
        // -60 would give a negative fraction. Both must come out as 0.
        m.rules->setTimeLimit(limit);
        m.e.stepFrames(fps);
        EXPECT_FLOAT_EQ(m.rules->timePercent, 0) << "limit " << limit;
        EXPECT_FLOAT_EQ(m.bar->localScale().x, 0) << "limit " << limit;
    }
}

// The pause menu of the menu interface object: pauses in the frame it is told to.
class PauseOnFrame final : public engine::Behaviour {
public:
    std::uint64_t frame = 0;
    bool* paused = nullptr;  // the test's flag: this behaviour goes with "UI" at game over
    void update() override {
        // The test for equality lets the pause happen in one frame only; a later frame does not
        // set the time scale to 0 again.
        if (engine().clock().frameCount() != frame) return;
        engine().clock().setTimeScale(0);
        *paused = true;
    }
};

TEST(MatchClock, APauseInTheFrameOfGameOverDoesNotFreezeTheWayBackToTheMenu) {
    Match m(2);  // game over at the step 1 s after the start: frame 1 + 50
    auto& ui = m.e.scene().createObject(std::string(names::menuInterface));
    ui.keepAcrossSceneLoads();
    auto& pause = ui.addComponent<PauseOnFrame>();
    bool paused = false;
    pause.frame = 1 + fps;
    pause.paused = &paused;

    // This stops at frame 50, with 1 second left. Frame 51 then holds both the pause and game
    // over.
    m.e.stepFrames(fps);
    ASSERT_FALSE(m.rules->gameOverBool);
    m.e.stepFrames(1);
    ASSERT_TRUE(paused) << "the back key was pressed in the frame of game over";
    ASSERT_TRUE(m.rules->gameOverBool);
    EXPECT_EQ(m.e.scene().find(names::menuInterface), nullptr) << "game over removes the pause with \"UI\"";
    // The wait for the menu counts game time, so a time scale left at 0 would keep the match on
    // this scene for good.
    EXPECT_FLOAT_EQ(m.e.clock().timeScale(), 1);

    m.e.stepFrames(3 * fps - 1);
    EXPECT_NE(m.e.scene().currentName(), "Menu");
    m.e.stepFrames(1);
    EXPECT_EQ(m.e.scene().currentName(), "Menu") << "three seconds after game over";
}

TEST(MatchClock, TheMenuLoadsThreeSecondsOfGameTimeAfterGameOverWithoutAnAdvertManager) {
    Match m(2);
    m.e.stepFrames(1 + fps);
    ASSERT_TRUE(m.rules->gameOverBool);
    m.e.clock().setTimeScale(0);  // a pause after game over stretches the wait
    // These 500 frames count for nothing in the wait: the full 150 frames are still needed once
    // the time scale is back at 1.
    m.e.stepFrames(10 * fps);
    EXPECT_NE(m.e.scene().currentName(), "Menu");
    m.e.clock().setTimeScale(1);
    m.e.stepFrames(3 * fps);
    EXPECT_EQ(m.e.scene().currentName(), "Menu");
}

// A started second counts as whole, so 0.5 reads 0:01 and 0:00 appears only when nothing is left;
// negative values and NaN read 0:00 too. Hours show from 3600 on, and the minutes then get two
// digits: 3661 is 1:01:01. Huge values stop at 1,000,000,000 seconds, which is 277777 * 3600 + 46
// * 60 + 40.
TEST(ClockFace, ReadsMinutesAndSecondsRoundedUp) {
    struct Case {
        float left;
        const char* reads;
    } cases[] = {
        {179, "2:59"},  {83, "1:23"},      {60, "1:00"},       {59, "0:59"},        {10, "0:10"},
        {9, "0:09"},    {0.5f, "0:01"},    {1e-3f, "0:01"},    {0, "0:00"},         {-3, "0:00"},
        {std::nanf(""), "0:00"},           {599, "9:59"},      {3599, "59:59"},     {3600, "1:00:00"},
        {3661, "1:01:01"},                 {86400, "24:00:00"}, {1e30f, "277777:46:40"},
    };
    for (const auto& c : cases) EXPECT_EQ(clockText(c.left), c.reads) << c.left;
}

// The face on a bare match: the digits, and the warning of the last ten seconds on the digits,
// the bar and the tick.
struct Face : Match {
    // Members are initialised in this order, after the Match base: plate needs shared as its
    // parent, and digits needs plate.
    engine::GameObject& shared = e.scene().createObject("HUD (Shared)");
    engine::GameObject& plate = e.scene().createObject("Clock", &shared);
    engine::GameObject& digits = e.scene().createObject("Clock Readout", &plate);
    MatchClock* clock = nullptr;
    // The normal colours of digits and bar differ, so a mix-up between the two would show when the
    // warning ends.
    static constexpr engine::Color white{1, 1, 1, 1}, yellow{1, 1, 0, 1}, red{1, 0, 0, 1};

    explicit Face(int limit) : Match(limit) {
        digits.addComponent<engine::ui::Text>();
        bar->addComponent<engine::ui::Image>();
        shared.addComponent<engine::AudioSource>();
        clock = &shared.addComponent<MatchClock>();
        clock->match = engine::Ref<Deathmatch>(rules);
        clock->readouts = {engine::ObjectRef(digits)};
        clock->plates = {engine::ObjectRef(plate)};
        clock->fill = engine::ObjectRef(*bar);
        clock->normalColour = white;
        clock->normalFill = yellow;
        clock->warningColour = red;
        // The clip is made in memory, so the tick can play without a sound file.
        clock->tick = std::make_shared<engine::AudioClip>("tick", std::vector<float>(4410, 0.1f));
    }
    std::string reads() { return digits.getComponent<engine::ui::Text>()->text; }
    engine::Color digitsColour() { return digits.getComponent<engine::ui::Text>()->color; }
    engine::Color barColour() { return bar->getComponent<engine::ui::Image>()->color; }
};

TEST(ClockFace, TheWarningStartsWithTenSecondsLeftAndTicksEachSecondUntilTheClockRunsOut) {
    Face f(15);
    f.e.stepFrames(1);
    EXPECT_EQ(f.reads(), "0:14");
    EXPECT_FALSE(f.clock->warning);
    EXPECT_EQ(f.digitsColour(), Face::white);
    EXPECT_EQ(f.barColour(), Face::yellow);

    // Frame 1 left 14 seconds, so three more steps leave 11, one second short of the warning. The
    // next step reaches 10 and sets it off.
    f.e.stepFrames(3 * fps);
    EXPECT_EQ(f.reads(), "0:11");
    EXPECT_FALSE(f.clock->warning) << "eleven seconds left";
    EXPECT_EQ(f.clock->ticksPlayed, 0);
    f.e.stepFrames(fps);
    EXPECT_EQ(f.reads(), "0:10");
    EXPECT_TRUE(f.clock->warning) << "ten seconds left";
    EXPECT_EQ(f.digitsColour(), Face::red);
    EXPECT_EQ(f.barColour(), Face::red);
    EXPECT_EQ(f.clock->ticksPlayed, 1);
    EXPECT_TRUE(f.shared.getComponent<engine::AudioSource>()->isPlaying()) << "the tick sounds";
    EXPECT_GT(f.plate.localScale().x, 1.1f) << "the digits pulse as the second changes";
    f.e.stepFrames(fps / 2);
    EXPECT_FLOAT_EQ(f.plate.localScale().x, 1) << "and settle within the second";

    // The first 25 frames finish the second begun above and the other 450 are nine more, so the
    // countdown goes from 10 to 0. Ticks fall on 10 down to 1, ten in all.
    f.e.stepFrames(fps / 2 + 9 * fps);
    EXPECT_EQ(f.reads(), "0:00");
    EXPECT_TRUE(f.rules->gameOverBool);
    EXPECT_EQ(f.clock->ticksPlayed, 10) << "one tick for each of 10 ... 1, none when it runs out";
    EXPECT_EQ(f.digitsColour(), Face::red) << "it stays red on 0:00";
    f.e.stepFrames(2 * fps);
    EXPECT_EQ(f.reads(), "0:00");
    EXPECT_EQ(f.clock->ticksPlayed, 10);
}

TEST(ClockFace, AShortMatchWarnsFromItsStartAndTheWarningEndsWhenTimeIsAdded) {
    Face f(5);
    f.e.stepFrames(1);
    EXPECT_TRUE(f.clock->warning);
    EXPECT_EQ(f.digitsColour(), Face::red);
    f.rules->countdownTime = 42;  // from the console
    // Frame 2 has no countdown step, so the face reads exactly 42. It also shows that the warning
    // is judged anew in each frame and does not wait for the next second.
    f.e.stepFrames(1);
    EXPECT_FALSE(f.clock->warning);
    EXPECT_EQ(f.reads(), "0:42");
    EXPECT_EQ(f.digitsColour(), Face::white);
    EXPECT_EQ(f.barColour(), Face::yellow);
    EXPECT_FLOAT_EQ(f.plate.localScale().x, 1);
}

}  // namespace
}  // namespace gearbrawl
