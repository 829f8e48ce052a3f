// Settings store and atomic files: bad files give defaults, writes never leave half a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/settings.h"

namespace gearbrawl::engine {
namespace {

struct TempDir : ::testing::Test {
    std::filesystem::path dir;
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("gearbrawl-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
};

using SettingsStore = TempDir;

TEST_F(SettingsStore, BadFilesGiveDefaultsWithAWarning) {
    struct Case {
        const char* rule;
        const char* content;
    } cases[] = {
        {"malformed JSON", "{\"time\": 12"},
        {"not an object", "[1, 2, 3]"},
        {"binary junk", "\x01\x02\xff\xfe"},
    };
    for (const auto& c : cases) {
        write("settings.json", c.content);
        log::Capture cap;
        Settings s(dir / "settings.json");
        EXPECT_EQ(s.getInt("time", 180), 180) << c.rule;
        EXPECT_TRUE(cap.contains("malformed", LogLevel::warning) || cap.contains("unreadable", LogLevel::warning))
            << c.rule;
    }
}

TEST_F(SettingsStore, ValuesThatAreNotIntegersInRangeCountAsAbsent) {
    write("settings.json", R"({"time": "sixty", "quality": 3, "big": 99999999999, "frac": 1.5})");
    Settings s(dir / "settings.json");
    EXPECT_FALSE(s.has("time"));
    EXPECT_EQ(s.getInt("quality", 5), 3);
    EXPECT_FALSE(s.has("big"));
    EXPECT_FALSE(s.has("frac"));
}

TEST_F(SettingsStore, EveryChangeIsWrittenThroughAndReadBack) {
    {
        Settings s(dir / "settings.json");
        s.setInt("time", 60);
        s.setInt("quality", 2);
    }
    Settings again(dir / "settings.json");
    EXPECT_EQ(again.getInt("time"), 60);
    EXPECT_EQ(again.getInt("quality"), 2);
    // No temporary files are left beside it.
    int files = 0;
    for (auto& f : std::filesystem::directory_iterator(dir)) files += f.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST_F(SettingsStore, AFailedWriteKeepsTheOldFile) {
    Settings s(dir / "settings.json");
    s.setInt("time", 120);
    // A folder where the temporary file would go cannot be written: the good file must survive.
    std::filesystem::path blocked = dir / "blocked";
    std::filesystem::create_directories(blocked / "settings.json");
    log::Capture cap;
    EXPECT_FALSE(files::writeTextAtomic(blocked / "settings.json", "{}"));
    EXPECT_TRUE(cap.contains("cannot write", LogLevel::error));
    EXPECT_EQ(Settings(dir / "settings.json").getInt("time"), 120);
}

}  // namespace
}  // namespace gearbrawl::engine
