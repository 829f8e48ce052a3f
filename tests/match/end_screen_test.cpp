// The end screen and game over: score lines, results compared as numbers, kill-count texts that
// are not integers, and what game over removes and shows in the real arena.
#include <gtest/gtest.h>

#include "engine/ui/widgets.h"
#include "match/ShowEndScore.h"
#include "match/arena_fixture.h"

namespace gearbrawl {
namespace {

// ShowScore is tested on bare labels first and then as part of a real game over. The EndScreen
// fixture wires the labels by hand and sets both the kill-count texts and the scores stored in
// Deathmatch; the texts are what the lines print, and the stored scores decide the result when a
// text is no plain integer. The Arena tests score through destroyed robots, set the countdown to 1
// and step until game over, then check what is shown, what is gone and when the menu loads.
struct EndScreen : ::testing::Test {
    engine::Engine e;
    // Members are initialised from top to bottom, so the engine has to stand first and the scene
    // before the objects made in it.
    engine::Scene& scene = e.scene();
    engine::GameObject& controls = scene.createObject(std::string(names::controls));
    // SetUp does not hand the rules or the controls to the end screen. They carry their names from
    // names::, and ShowScore still has to reach both.
    Deathmatch& rules = scene.createObject(std::string(names::gamemodeControl)).addComponent<Deathmatch>();
    ShowEndScore& show = scene.createObject("End Screen").addComponent<ShowEndScore>();

    engine::ObjectRef label(const char* name, std::string text = {}) {
        auto& o = scene.createObject(name);
        o.addComponent<engine::ui::Text>().text = std::move(text);
        return engine::ObjectRef(o);
    }
    static std::string read(const engine::ObjectRef& r) { return widgets::text(*r.get()); }
    void SetUp() override {
        show.player1Text = label("Result 1");
        show.player2Text = label("Result 2");
        show.player1Score = label("Score 1");
        show.player2Score = label("Score 2");
        // The two current scores are what ShowScore reads; the four labels above are what it
        // fills.
        show.player1CurrentScore = label("Kill Count 1");
        show.player2CurrentScore = label("Kill Count 2");
    }
};

// As text "9" would beat "10", as a number it loses. One unreadable text drops both numbers: "4.0"
// against "4" with stored scores 6 and 6 is a draw, where 6 against 4 would have been a win.
// 99999999999 is too large for a 32-bit int and falls back in the same way, to 0 and 1. The score
// lines print the texts unchanged in every case, spaces included.
TEST_F(EndScreen, EachPlayerSeesTheOwnScoreFirstAndResultsCompareAsNumbers) {
    struct Case {
        const char *k1, *k2;
        int score1, score2;  // the stored scores, used only when a text is not a plain integer
        const char *line1, *line2, *result1, *result2;
        bool warns;
    } cases[] = {
        {"3", "3", 0, 0, "3 - 3", "3 - 3", "Draw", "Draw", false},
        {"2", "5", 0, 0, "2 - 5", "5 - 2", "Loser", "Winner", false},
        {"9", "10", 0, 0, "9 - 10", "10 - 9", "Loser", "Winner", false},  // not as text
        {"10", "9", 0, 0, "10 - 9", "9 - 10", "Winner", "Loser", false},
        {"0", "0", 0, 0, "0 - 0", "0 - 0", "Draw", "Draw", false},
        {"lots", "3", 5, 3, "lots - 3", "3 - lots", "Winner", "Loser", true},
        {"3", "", 1, 1, "3 - ", " - 3", "Draw", "Draw", true},
        {" 4", "4", 2, 7, " 4 - 4", "4 -  4", "Loser", "Winner", true},
        {"4.0", "4", 6, 6, "4.0 - 4", "4 - 4.0", "Draw", "Draw", true},
        {"99999999999", "1", 0, 1, "99999999999 - 1", "1 - 99999999999", "Loser", "Winner", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.k1) + " vs " + c.k2);
        engine::log::Capture log;
        // The case before has hidden the controls. Without this the last check of the loop would
        // pass even if ShowScore left them alone.
        controls.setActive(true);
        widgets::setText(*show.player1CurrentScore.get(), c.k1);
        widgets::setText(*show.player2CurrentScore.get(), c.k2);
        // The rows with plain integers store 0 and 0, so using the stored scores by mistake would
        // turn "2" against "5" into a draw.
        rules.player1Score = c.score1;
        rules.player2Score = c.score2;
        show.ShowScore();
        EXPECT_EQ(read(show.player1Score), c.line1);
        EXPECT_EQ(read(show.player2Score), c.line2);
        EXPECT_EQ(read(show.player1Text), c.result1);
        EXPECT_EQ(read(show.player2Text), c.result2);
        EXPECT_EQ(log.count(engine::LogLevel::warning) > 0, c.warns);
        EXPECT_FALSE(controls.activeSelf()) << "the end screen hides the on-screen controls";
    }
}

using testing::Arena;
using testing::framesPerSecond;

TEST_F(Arena, GameOverShowsTheEndScreenAndRemovesRobotsSetupAndMenuInterface) {
    auto& ui = e.scene().createObject(std::string(names::menuInterface));
    // The object is marked to outlive scene loads, so its absence below, with the arena still the
    // current scene, is the work of game over.
    ui.keepAcrossSceneLoads();
    startMatch();
    destroy(2);
    runner.step(1);
    ASSERT_EQ(match().player1Score, 1);

    match().countdownTime = 1;  // the next step, within a second, ends the match
    // The frame count further down starts from the frame of game over, so this has to stop in
    // exactly that frame.
    ASSERT_TRUE(stepUntilGameOver());
    auto* show = match().endScreen->getComponent<ShowEndScore>();
    EXPECT_TRUE(match().endScreen->activeInHierarchy());
    EXPECT_EQ(text(show->player1Text), "Winner");
    EXPECT_EQ(text(show->player1Score), "1 - 0");
    EXPECT_EQ(text(show->player2Text), "Loser");
    EXPECT_EQ(text(show->player2Score), "0 - 1");
    EXPECT_TRUE(match().Player1RespawnCam->activeInHierarchy());
    EXPECT_TRUE(match().Player2RespawnCam->activeInHierarchy());
    // The same lookup serves for hidden and for removed objects: it gives null for both.
    EXPECT_EQ(find(names::controls), nullptr) << "the controls are hidden";
    EXPECT_EQ(robot(1), nullptr);
    EXPECT_EQ(robot(2), nullptr);
    EXPECT_EQ(find(names::gameSetup), nullptr);
    EXPECT_EQ(find(names::menuInterface), nullptr);

    runner.step(3 * framesPerSecond - 1);
    EXPECT_EQ(e.scene().currentName(), "Rooftop Rumble");
    runner.step(1);
    EXPECT_EQ(e.scene().currentName(), "Menu") << "three seconds after game over";
}

TEST_F(Arena, AKillCountTextThatIsNotAnIntegerDoesNotStopGameOverHalfway) {
    startMatch();
    destroy(1);
    runner.step(1);
    // Robot 1's death has already given Player 2 the point, so the stored scores are 0 and 1 when
    // this text stops being a number.
    widgets::setText(*match().player1KillUI.get(), "seven");
    engine::log::Capture log;
    match().countdownTime = 1;
    ASSERT_TRUE(stepUntilGameOver());
    EXPECT_TRUE(log.contains("not plain integers", engine::LogLevel::warning));
    auto* show = match().endScreen->getComponent<ShowEndScore>();
    EXPECT_EQ(text(show->player1Text), "Loser") << "falls back to the stored scores 0 and 1";
    EXPECT_EQ(text(show->player2Text), "Winner");
    // Robot 1 was destroyed earlier, so robot 2 is the one that shows whether game over went on to
    // remove the robots.
    EXPECT_EQ(robot(2), nullptr) << "the rest of game over still runs";
    EXPECT_EQ(find(names::gameSetup), nullptr);
    runner.step(3 * framesPerSecond - 1);
    EXPECT_EQ(e.scene().currentName(), "Rooftop Rumble");
    runner.step(1);
    EXPECT_EQ(e.scene().currentName(), "Menu") << "three seconds after game over";
}

TEST_F(Arena, TheKillCountTextsStartAsZeroAndShowEachNewCount) {
    startMatch();
    EXPECT_EQ(text(match().player1KillUI), "0");
    EXPECT_EQ(text(match().player2KillUI), "0");
    // A destroyed robot scores for the other side, so losing robot 1 raises the second text and
    // leaves the first at 0.
    destroy(1);
    runner.step(1);
    EXPECT_EQ(text(match().player2KillUI), "1");
    EXPECT_EQ(text(match().player1KillUI), "0");
}

}  // namespace
}  // namespace gearbrawl
