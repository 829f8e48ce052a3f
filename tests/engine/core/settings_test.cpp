// Settings store and atomic files: bad files give defaults, writes never leave half a file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/console/runner.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/settings.h"

namespace gearbrawl::engine {
namespace {

// Exercises the settings store on real files, giving every test its own temporary folder. Most
// tests write or damage settings.json, open a Settings on it, and then open a second Settings on
// the same path, so that what they check comes from disk and not from memory. Log captures show
// which warning or error went with each outcome. The tests cover loading, refused changes, moving
// damaged files aside and failed writes. The last one kills a writing child process to show that
// the file stays whole.
struct TempDir : ::testing::Test {
    std::filesystem::path dir;
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("gearbrawl-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended before TearDown may have left this folder behind, and an old
        // settings.json in it would change what the test loads.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The stream is a temporary, so the file is flushed and closed when the statement ends and a
    // Settings opened on the next line sees the whole text. An existing file of that name is
    // truncated.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
};

using SettingsStore = TempDir;

// The three contents go wrong at different points: an object cut off before its closing brace,
// valid JSON of the wrong shape, and bytes that are not text at all. Either warning wording is
// accepted.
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
        // The capture has to exist before the Settings, because the warning belongs to loading the
        // file. A new one per case keeps an earlier case's warning from passing a later one.
        log::Capture cap;
        Settings s(dir / "settings.json");
        EXPECT_EQ(s.getInt("time", 180), 180) << c.rule;
        EXPECT_TRUE(cap.contains("malformed", LogLevel::warning) || cap.contains("unreadable", LogLevel::warning))
            << c.rule;
    }
}

// The limits are those of a 32-bit signed integer. 2147483648 and -2147483649 lie one step outside
// and count as absent, while -2147483648 is the lowest value still accepted. The u64 value is the
// largest unsigned 64-bit number, which would turn into -1 if it were simply narrowed.
TEST_F(SettingsStore, ValuesThatAreNotIntegersInRangeCountAsAbsent) {
    write("settings.json", R"({"time": "sixty", "quality": 3, "big": 99999999999, "frac": 1.5,
        "u64": 18446744073709551615, "over": 2147483648, "under": -2147483649,
        "least": -2147483648})");
    log::Capture cap;
    Settings s(dir / "settings.json");
    EXPECT_FALSE(s.has("time"));
    // The fallback 5 differs from the stored 3, so this cannot pass on the default.
    EXPECT_EQ(s.getInt("quality", 5), 3);
    EXPECT_EQ(s.find("least"), INT32_MIN);
    for (const char* key : {"big", "frac", "u64", "over", "under"}) {
        EXPECT_FALSE(s.has(key)) << key << " reads as " << s.getInt(key);
        EXPECT_TRUE(cap.contains(std::string("\"") + key + "\"", LogLevel::warning)) << key;
    }
}

TEST_F(SettingsStore, EveryChangeIsWrittenThroughAndReadBack) {
    {
        // There is no save call: closing the scope and reopening the file below shows that setInt
        // itself put both values on disk.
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
    // This folder bears the name of the target file itself. A regular file cannot be renamed over
    // a directory or a directory opened for writing, so the write fails whatever the user's
    // permissions.
    std::filesystem::create_directories(blocked / "settings.json");
    log::Capture cap;
    EXPECT_FALSE(files::writeTextAtomic(blocked / "settings.json", "{}"));
    EXPECT_TRUE(cap.contains("cannot write", LogLevel::error));
    EXPECT_EQ(Settings(dir / "settings.json").getInt("time"), 120);
}

TEST_F(SettingsStore, KeysThatCouldNotBeWrittenOrReadBackAreRefused) {
    Settings s(dir / "settings.json");
    // One good value is stored first, so the reopened file below can show that the refused keys
    // did not disturb it.
    ASSERT_TRUE(s.setInt("time", 60));
    struct Case {
        const char* rule;
        std::string key;
    } cases[] = {
        {"not UTF-8", "bad\xff\xfekey"},
        {"a cut-short UTF-8 sequence", "caf\xc3"},
        {"an encoded surrogate", "\xed\xa0\x80"},
        {"empty", ""},
        {"too long", std::string(Settings::maxKeyBytes + 1, 'k')},
    };
    // The malformed keys break UTF-8 in different ways: ff and fe occur in no valid sequence, c3
    // needs a continuation byte after it, and ed a0 80 would encode the surrogate U+D800. The last
    // key is one byte over the limit.
    for (const auto& c : cases) {
        log::Capture cap;
        std::string why;
        EXPECT_FALSE(s.setInt(c.key, 1, &why)) << c.rule;
        EXPECT_FALSE(why.empty()) << c.rule;
        EXPECT_TRUE(cap.contains("keys", LogLevel::error)) << c.rule;
        // A refused key is not kept in memory either, unlike a valid key whose write to disk
        // fails.
        EXPECT_FALSE(s.has(c.key)) << c.rule;
    }
    EXPECT_TRUE(s.setInt("caf\xc3\xa9", 2)) << "real UTF-8 is a fine key";
    Settings again(dir / "settings.json");
    EXPECT_EQ(again.getInt("time"), 60);
    EXPECT_EQ(again.getInt("caf\xc3\xa9"), 2);
}

TEST_F(SettingsStore, AChangeThatWouldMakeTheFileTooLargeToReadBackIsRefused) {
    // A file just under the limit: one more long key would push it over.
    std::string text = "{";
    const std::string pad(200, 'p');
    // An entry takes 205 characters plus its number twice, and the loop stops once the text is
    // within 600 bytes of the limit. The last entry and the closing brace therefore still fit, and
    // the file loads.
    for (int i = 0; text.size() + 300 < Settings::maxFileBytes - 300; ++i)
        text += (i ? ",\"" : "\"") + pad + std::to_string(i) + "\": " + std::to_string(i);
    write("settings.json", text + "}");
    Settings s(dir / "settings.json");
    // If the file had not loaded, the refusal below would say nothing about size.
    ASSERT_TRUE(s.has(pad + "0"));
    std::string why;
    EXPECT_FALSE(s.setInt(std::string(250, 'k'), 1, &why));
    EXPECT_NE(why.find("could not be read back"), std::string::npos) << why;
    EXPECT_FALSE(s.has(std::string(250, 'k')));
    EXPECT_TRUE(Settings(dir / "settings.json").has(pad + "0")) << "the file still reads";
}

TEST_F(SettingsStore, AFileThatCannotBeReadIsKeptUnderADatedNameBeforeTheFirstChange) {
    struct Case {
        const char* rule;
        std::string content;
        bool folder;
    } cases[] = {
        {"truncated", "{\"time\": 60, \"qual", false},
        {"binary junk", "\x01\x02\xff\xfe", false},
        {"too large", "{\"time\": 60}" + std::string(Settings::maxFileBytes, ' '), false},
        {"unreadable (a folder in its place)", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The inner folder makes settings.json a non-empty directory, which a plain remove cannot
        // delete.
        if (c.folder)
            std::filesystem::create_directories(dir / "settings.json" / "inside");
        else
            write("settings.json", c.content);
        Settings s(dir / "settings.json");
        // Capturing starts after the load, so the "kept as" warning must come from the first
        // setInt: opening a damaged file does not yet move it.
        log::Capture cap;
        EXPECT_TRUE(s.setInt("quality", 2));
        EXPECT_TRUE(cap.contains("kept as", LogLevel::warning));
        EXPECT_EQ(Settings(dir / "settings.json").getInt("quality"), 2);
        std::vector<std::filesystem::path> kept;
        for (auto& f : std::filesystem::directory_iterator(dir))
            if (f.path().filename().string().starts_with("settings.json.damaged-")) kept.push_back(f.path());
        ASSERT_EQ(kept.size(), 1u);
        if (!c.folder) {
            EXPECT_EQ(files::readText(kept[0], 4u << 20), c.content) << "the old bytes, untouched";
        }
        // Moved aside once: later changes simply write.
        log::Capture later;
        EXPECT_TRUE(s.setInt("quality", 3));
        EXPECT_FALSE(later.contains("kept as", LogLevel::warning));
    }
}

TEST_F(SettingsStore, AWriteThatFailsAnswersAnError) {
    // A regular file stands where the path needs a folder, so writing below it fails even for a
    // user with full permissions.
    write("not-a-folder", "x");
    Settings s(dir / "not-a-folder" / "settings.json");
    log::Capture cap;
    std::string why;
    EXPECT_FALSE(s.setInt("time", 60, &why));
    EXPECT_NE(why.find("cannot write"), std::string::npos) << why;
    EXPECT_EQ(s.getInt("time"), 60) << "this run keeps the value";

    // The same failure seen through the console: the command must answer with the error. The
    // command in the message runs again only if the check fails.
    HeadlessRunner run;
    settingsOf(run.engine()) = Settings(dir / "not-a-folder" / "settings.json");
    EXPECT_TRUE(run.command("setting time 60").starts_with("error: cannot write")) << run.command("setting time 60");
}

TEST_F(SettingsStore, TemporaryFilesOfKilledWritesAreRemovedAtTheStart) {
    write("settings.json", "{\"time\": 60}");
    write("settings.json.tmp999999999", "{\"ti");  // no such process
    // The parent process is certainly alive and is not this one, so its number stands for another
    // program in the middle of a write.
    std::string live = "settings.json.tmp" + std::to_string(::getppid());  // still running: maybe writing
    write(live, "{}");
    write("other.json.tmp999999999", "{}");  // not ours
    Settings s(dir / "settings.json");
    EXPECT_EQ(s.getInt("time"), 60);
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.tmp999999999"));
    EXPECT_TRUE(std::filesystem::exists(dir / live));
    EXPECT_TRUE(std::filesystem::exists(dir / "other.json.tmp999999999"));
}

// A child writes settings in a loop and is killed at random moments: each time the file reads
// back whole (the old or the new value), and the next start leaves no temporary file.
TEST_F(SettingsStore, AKillDuringAWriteLeavesTheOldOrTheNewFile) {
    std::mt19937 random(7);
    const auto file = dir / "settings.json";
    int leftBehind = 0;  // kills that landed inside a write
    for (int round = 0; round < 30; ++round) {
        // The child loops until it is killed, so it never reaches the parent's checks below.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Settings s(file);
            // Without this repair the gap could grow. With count 5 and twice 8 on file, the loop
            // would write count 6 while twice still held 8, two steps behind, and the check below
            // would fail.
            s.setInt("twice", 2 * s.getInt("count"));  // a killed child may have left it one step behind
            for (int i = s.getInt("count") + 1;; ++i) {
                s.setInt("count", i);
                s.setInt("twice", 2 * i);
            }
        }
        ::usleep(500 + random() % 4000);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        // Leftovers are counted before a Settings is opened, because opening one removes them.
        for (auto& f : std::filesystem::directory_iterator(dir))
            leftBehind += f.path().filename().string().starts_with("settings.json.tmp");
        log::Capture cap;
        Settings after(file);
        if (!std::filesystem::exists(file)) continue;  // killed before the first write
        EXPECT_FALSE(cap.contains("malformed", LogLevel::warning)) << "round " << round;
        EXPECT_FALSE(cap.contains("unreadable", LogLevel::warning)) << "round " << round;
        // Each file is one whole write: "twice" is 2 count, or one step behind (count set, twice not yet).
        int count = after.getInt("count", 0), twice = after.getInt("twice", -1);
        // With count 7, twice may be 14, or 12 if the kill fell between the two writes. A child
        // writes twice before anything else, so the first file already holds it.
        EXPECT_TRUE(twice == 2 * count || twice == 2 * (count - 1)) << "round " << round << ": " << count << ", " << twice;
        for (auto& f : std::filesystem::directory_iterator(dir))
            EXPECT_FALSE(f.path().filename().string().starts_with("settings.json.tmp")) << f.path();
    }
    EXPECT_GT(leftBehind, 0) << "no kill landed inside a write: the test shows nothing";
}

}  // namespace
}  // namespace gearbrawl::engine
