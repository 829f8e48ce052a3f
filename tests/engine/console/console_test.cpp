// The automation console: one answer a line, errors that keep the run going, paths and fields.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/console/console.h"
#include "engine/console/runner.h"
#include "engine/platform/settings.h"
#include "engine/render/renderer.h"

namespace gearbrawl::engine {
namespace {

// Sends command lines to the console and compares the text of the answers, which start with ok or
// error. The fixture registers an Arena scene where two robots each have a child named body with a
// Gauge on it, and tests that address those objects load Arena first. Commands in one test act on
// one engine, so an answer depends on the commands before it. Two tests open a Console of their
// own on the runner's engine: one feeds it a whole script, the other lowers its frame limit.
class Gauge : public Behaviour {
public:
    float level = 20;
    ObjectRef owner;
    // Left out of the field list, so reading it as a field answers an error; from the console it
    // is seen through hitCount.
    int hits = 0;
    int charges = 3;
    void hit(int amount) { hits += amount; }
    int hitCount() const { return hits; }
    static constexpr auto fields = fieldList(field("level", &Gauge::level), field("owner", &Gauge::owner),
                                             field("charges", &Gauge::charges), operation("hit", &Gauge::hit),
                                             operation("hitCount", &Gauge::hitCount));
};

struct ConsoleFixture : ::testing::Test {
    // gtest builds a new fixture for each test, so a frame count or time scale left by one test is
    // not met by the next.
    HeadlessRunner run;
    void SetUp() override {
        run.engine().addScene("Arena", [](Scene& s) {
            auto& a = s.createObject("Robot (Player 1)");
            auto& b = s.createObject("Robot (Player 2)");
            // Both children are named body, so the bare name is ambiguous and commands need the
            // full path. This Gauge alone gets an owner, which the console prints as the robot's
            // name.
            s.createObject("body", &a).addComponent<Gauge>().owner = ObjectRef(a);
            s.createObject("body", &b).addComponent<Gauge>();
        });
        // Enough scenes that an index which wrapped around would land on one.
        for (const char* name : {"Empty 1", "Empty 2", "Empty 3"}) run.engine().addScene(name, [](Scene&) {});
    }
};

TEST_F(ConsoleFixture, AnswersEveryCommandOnOneLine) {
    struct Case {
        const char* command;
        const char* answer;
    } cases[] = {
        {"load Arena", "ok loaded 0 Arena"},
        {"get \"Robot (Player 1)/body\" Gauge.level", "ok 20"},
        {"set \"Robot (Player 1)/body\" Gauge.level 20", "ok 20"},
        {"get \"Robot (Player 1)/body\" Gauge.owner", "ok Robot (Player 1)"},
        {"call \"Robot (Player 2)/body\" Gauge.hit 5", "ok called Gauge.hit"},
        {"get \"Robot (Player 2)/body\" Gauge.hits", "error: Gauge has no field \"hits\""},
        {"place \"Robot (Player 2)\" 1 0 2 90", "ok placed at 1 0 2"},
        {"get \"Robot (Player 2)\" Object.localPosition", "ok 1 0 2"},
        {"set \"Robot (Player 2)\" Object.active false", "ok false"},
        {"find \"Robot (Player 2)\"", "ok exists=true active=false position=1 0 2"},
        {"find \"Nobody\"", "ok exists=false"},
        {"get \"Nobody\" Gauge.level", "error: no object \"Nobody\""},
        {"frames 3", "ok frame 3 time 0.06"},
        {"set Engine.timeScale 0", "ok 0"},
        {"seconds 1", "error: the time scale is 0: game time stands still (use frames)"},
        {"get Engine.scene", "ok 0 Arena"},
        {"dance", "error: unknown command \"dance\""},
    };
    for (const auto& c : cases) EXPECT_EQ(run.command(c.command), c.answer) << c.command;
}

TEST_F(ConsoleFixture, ABareNameThatIsAmbiguousListsTheCandidates) {
    run.command("load Arena");
    EXPECT_EQ(run.command("get body Gauge.level"),
              "error: ambiguous \"body\": candidates \"Robot (Player 1)/body\", \"Robot (Player 2)/body\"");
}

// The bad line gives an error and the next line still runs. Two frames of 0.02 seconds make time
// 0.04, and quit ends the script, so frames 5 leaves no output. run returns 1 for this script with
// its one failed line.
TEST_F(ConsoleFixture, AScriptRunsToTheEndThroughErrors) {
    Console console(run.engine());
    std::istringstream in("load Arena\nbogus\nframes 2\nquit\nframes 5\n");
    std::ostringstream out;
    EXPECT_EQ(console.run(in, out), 1);
    EXPECT_EQ(out.str(), "ok loaded 0 Arena\nerror: unknown command \"bogus\"\nok frame 2 time 0.04\nok bye\n");
}

// Every refused number answers an error and leaves the state as it was: the probes read the same.
TEST_F(ConsoleFixture, NumbersThatDoNotFitAnswerAnErrorAndChangeNothing) {
    run.command("load Arena");
    // Puts the settings at their defaults, so the probe that reads the time setting starts from a
    // known value.
    settingsOf(run.engine()) = Settings();
    const char* probes[] = {
        "get Engine.frame",
        "get Engine.scene",
        "get Engine.timeScale",
        "get \"Robot (Player 1)/body\" Gauge.level",
        "get \"Robot (Player 1)/body\" Gauge.charges",
        "call \"Robot (Player 1)/body\" Gauge.hitCount",
        "get \"Robot (Player 2)\" Object.position",
        "setting time",
    };
    // Joins the answers of all probes into one string, so a single comparison covers them. The one
    // call among them is to the const hitCount, so probing does not alter what it measures.
    auto state = [&] {
        std::string out;
        for (const char* p : probes) out += run.command(p) + "\n";
        return out;
    };
    // The numbers are picked to pass if a value were narrowed before its check: 4294967297 cut to
    // 32 bits is 1, and 4294967299 is 3, the index of Empty 3. 1e39 fits a double but not a float,
    // and 2000.02 seconds at 0.02 a frame is 100001 frames.
    struct Case {
        const char* rule;
        const char* command;
    } cases[] = {
        {"2^32 + 1 frames does not wrap to 1", "frames 4294967297"},
        {"negative frames", "frames -1"},
        {"more frames than a command may run", "frames 100001"},
        {"a key held for 99999999999 frames", "key w 99999999999"},
        {"a touch for 2^31 - 1 frames", "touch 0 0 2147483647"},
        {"a touch at NaN", "touch nan 0 1"},
        {"a touch at infinity", "touch 0 inf 1"},
        {"seconds NaN", "seconds nan"},
        {"seconds infinity", "seconds inf"},
        {"negative seconds", "seconds -1"},
        {"seconds beyond the frame limit", "seconds 2000.02"},
        {"place at NaN", "place \"Robot (Player 2)\" nan 0 0"},
        {"place beyond a float", "place \"Robot (Player 2)\" 0 1e39 0"},
        {"place with an infinite heading", "place \"Robot (Player 2)\" 0 0 0 inf"},
        {"a position of NaN", "set \"Robot (Player 2)\" Object.position nan 0 0"},
        {"a float field set to NaN", "set \"Robot (Player 1)/body\" Gauge.level nan"},
        {"a float field set to infinity", "set \"Robot (Player 1)/body\" Gauge.level -inf"},
        {"an int field beyond its range", "set \"Robot (Player 1)/body\" Gauge.charges 99999999999"},
        {"an operation argument beyond int", "call \"Robot (Player 1)/body\" Gauge.hit 99999999999"},
        {"a time scale of 1e30", "set Engine.timeScale 1e30"},
        {"a negative time scale", "set Engine.timeScale -1"},
        {"a time scale of NaN", "set Engine.timeScale nan"},
        {"scene 2^32 + 3 is not scene 3", "load 4294967299"},
        {"a setting beyond int", "setting time 4294967297"},
        {"a setting that is not a number", "setting time abc"},
    };
    for (const auto& c : cases) {
        // Taken anew for each row, so a command that does change something fails its own row and
        // not the ones after it.
        std::string before = state();
        std::string answer = run.command(c.command);
        EXPECT_TRUE(answer.starts_with("error: ")) << c.rule << ": " << answer;
        EXPECT_EQ(state(), before) << c.rule;
    }
}

TEST_F(ConsoleFixture, AQualityLevelThatIsNotOneIsRefused) {
    rendererOf(run.engine());  // before the console opens, so its commands are there
    const std::string start = run.command("quality");
    ASSERT_TRUE(start.starts_with("ok ")) << start;
    // Each line breaks a different rule: not a number, above the range, below it, a value that
    // would wrap to 1, and one argument too many. The bare command then has to report the starting
    // level again.
    for (const char* c : {"quality abc", "quality 6", "quality -1", "quality 4294967297", "quality 2 3"}) {
        EXPECT_TRUE(run.command(c).starts_with("error: ")) << c;
        EXPECT_EQ(run.command("quality"), start) << c;
    }
    // A valid level is accepted at the end, which shows that the refusals above came from the
    // arguments and not from the command.
    EXPECT_EQ(run.command("quality 2"), "ok 2 Simple");
}

TEST_F(ConsoleFixture, EveryFrameCountHasTheSameLimit) {
    run.command("load Arena");
    // The limit itself is still allowed. The first 15 characters end right after 100000, so the
    // time that follows is not compared.
    EXPECT_EQ(run.command("frames 100000").substr(0, 15), "ok frame 100000");
    // A touch is refused at 100000 already, while frames accepts that number.
    for (const char* c : {"frames 100001", "key w 100001", "touch 0 0 100000", "seconds 2000.02"})
        EXPECT_TRUE(run.command(c).starts_with("error: ")) << c;
}

// At scale 1e-9 a frame adds 0.02 * 1e-9 = 2e-11 seconds of game time, so one second would need
// 5e10 frames. The refusal has to come before any frame runs, which the frame count of 0 confirms.
// Zero seconds needs no frame and is accepted at any such scale.
TEST_F(ConsoleFixture, SecondsThatATinyTimeScaleCannotReachAreRefusedAtOnce) {
    run.command("load Arena");
    EXPECT_EQ(run.command("set Engine.timeScale 1e-9"), "ok 1e-09");
    EXPECT_TRUE(run.command("seconds 1").starts_with("error: seconds 1 would take more than 100000 frames"));
    EXPECT_EQ(run.command("get Engine.frame"), "ok 0");
    EXPECT_EQ(run.command("seconds 0"), "ok frame 0 time 0");
}

// Lowers the time scale a few frames into a "seconds" run.
class SlowDown : public Behaviour {
public:
    void update() override {
        // At the normal scale one second is 50 frames, which passes a check made up front. After
        // this change a frame adds 2e-8 seconds, so the target is out of reach and the limit has
        // to stop the run while it is under way.
        if (engine().clock().frameCount() == 5) engine().clock().setTimeScale(1e-6f);
    }
};

TEST_F(ConsoleFixture, ARunThatMeetsTheFrameLimitAnswersAnErrorNotOk) {
    run.command("load Arena");
    // Added after the load, so the brake sits in the scene that the run steps.
    run.scene().createObject("Brake").addComponent<SlowDown>();
    Console console(run.engine());
    // The limit belongs to this Console, and 200 leaves room for the 50 frames first expected
    // while keeping the test short.
    console.setFrameLimit(200);
    std::string answer = console.execute("seconds 1");
    EXPECT_TRUE(answer.starts_with("error: stopped after 200 frames")) << answer;
}

}  // namespace
}  // namespace gearbrawl::engine
