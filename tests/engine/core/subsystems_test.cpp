// The layers above the core plug in as subsystems: none is needed to run frames, each is added
// once, on first use.
#include <gtest/gtest.h>

#include <filesystem>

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

}  // namespace
}  // namespace gearbrawl::engine
