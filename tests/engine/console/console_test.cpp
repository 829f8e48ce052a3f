// The automation console: one answer a line, errors that keep the run going, paths and fields.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/console/console.h"
#include "engine/console/runner.h"

namespace gearbrawl::engine {
namespace {

class Gauge : public Behaviour {
public:
    float level = 20;
    ObjectRef owner;
    int hits = 0;
    void hit(int amount) { hits += amount; }
    static constexpr auto fields = fieldList(field("level", &Gauge::level), field("owner", &Gauge::owner),
                                             operation("hit", &Gauge::hit));
};

struct ConsoleFixture : ::testing::Test {
    HeadlessRunner run;
    void SetUp() override {
        run.engine().addScene("Arena", [](Scene& s) {
            auto& a = s.createObject("Robot (Player 1)");
            auto& b = s.createObject("Robot (Player 2)");
            s.createObject("body", &a).addComponent<Gauge>().owner = ObjectRef(a);
            s.createObject("body", &b).addComponent<Gauge>();
        });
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

TEST_F(ConsoleFixture, AScriptRunsToTheEndThroughErrors) {
    Console console(run.engine());
    std::istringstream in("load Arena\nbogus\nframes 2\nquit\nframes 5\n");
    std::ostringstream out;
    EXPECT_EQ(console.run(in, out), 1);
    EXPECT_EQ(out.str(), "ok loaded 0 Arena\nerror: unknown command \"bogus\"\nok frame 2 time 0.04\nok bye\n");
}

}  // namespace
}  // namespace gearbrawl::engine
