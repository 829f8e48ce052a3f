// The layers above the core plug in as subsystems: none is needed to run frames, each is added
// once, on first use.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/settings.h"

namespace gearbrawl::engine {
namespace {

TEST(Subsystems, TheCoreRunsFramesWithNoLayerAboveIt) {
    Engine e;
    e.stepFrames(3);
    EXPECT_EQ(e.clock().frameCount(), 3u);
    EXPECT_EQ(e.subsystem<Input>(), nullptr);
    EXPECT_EQ(e.subsystem<Settings>(), nullptr);
}

TEST(Subsystems, TheInputStateIsAddedOnceOnFirstUseAndAdvancesEveryFrame) {
    Engine e;
    Input& input = inputOf(e);
    EXPECT_EQ(&inputOf(e), &input);
    input.holdKey("q", 1);
    e.stepFrames(1);
    EXPECT_TRUE(input.keyDown("q")) << "a key held before the frame is down in it";
    e.stepFrames(1);
    EXPECT_TRUE(input.keyUp("q"));
}

TEST(Subsystems, SettingsStayInMemoryUntilTheAppPutsTheStoreOfItsFileInTheirPlace) {
    Engine e;
    settingsOf(e).setInt("time", 5);
    EXPECT_TRUE(settingsOf(e).file().empty());
    auto file = std::filesystem::path(::testing::TempDir()) / "gearbrawl_subsystems_settings.json";
    std::filesystem::remove(file);
    {
        Settings stored(file);
        stored.setInt("time", 90);
    }
    settingsOf(e) = Settings(file);
    EXPECT_EQ(settingsOf(e).getInt("time"), 90);
    EXPECT_EQ(settingsOf(e).file(), file);
    std::filesystem::remove(file);
}

// Counts its hooks; the first one also adds many more subsystems from inside its own hook, as a
// contact hook does when the match's first effect finds its server (enough to move the list).
struct Spawner final : Subsystem {
    Engine& engine;
    bool inFixedStep;
    int fixedSteps = 0, updates = 0;
    std::vector<Spawner*>* spawned = nullptr;
    Spawner(Engine& e, bool fixed, std::vector<Spawner*>* out = nullptr) : engine(e), inFixedStep(fixed), spawned(out) {}
    void spawn() {
        if (!spawned) return;
        for (int i = 0; i < 64; ++i) spawned->push_back(&engine.addSubsystem<Spawner>(engine, inFixedStep));
        spawned = nullptr;
    }
    void fixedStep(float) override {
        ++fixedSteps;
        if (inFixedStep) spawn();
    }
    void afterUpdate(float) override {
        ++updates;
        if (!inFixedStep) spawn();
    }
};

TEST(Subsystems, OnesAddedInsideAFixedStepOrAnUpdateJoinFromTheNextOne) {
    for (bool fixed : {true, false}) {
        SCOPED_TRACE(fixed ? "added in a fixed step" : "added after the update hooks");
        Engine e;
        std::vector<Spawner*> spawned;
        Spawner& first = e.addSubsystem<Spawner>(e, fixed, &spawned);
        Spawner& next = e.addSubsystem<Spawner>(e, fixed);  // stepped after the list has moved
        e.stepFrames(1);
        ASSERT_EQ(spawned.size(), 64u);
        e.stepFrames(3);
        EXPECT_EQ(first.fixedSteps, 4);
        EXPECT_EQ(next.fixedSteps, 4);
        EXPECT_EQ(next.updates, 4);
        for (Spawner* s : spawned) {
            EXPECT_EQ(s->fixedSteps, 3);
            EXPECT_EQ(s->updates, fixed ? 4 : 3);
        }
    }
}

}  // namespace
}  // namespace gearbrawl::engine
