// Paint files and settings survive the worst moments of a write: a kill at any instant leaves each
// file whole (the old one or the new one), and a full disk or a read-only data folder leaves the old
// files, with a line in the log, and answers failure.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/platform/files.h"
#include "engine/platform/png.h"
#include "engine/platform/settings.h"
#include "paint/PaintFile.h"
#include "paint_rig.h"

namespace gearbrawl::tests {
namespace {

namespace fs = std::filesystem;

// Generation g of a player's picture: noise, so that the PNG is large enough for a kill to land
// inside its write, and different in every generation.
engine::Image picture(int generation, int player) {
    engine::Image image(96, 96, 3);
    std::uint32_t x = static_cast<std::uint32_t>(generation * 2 + player) * 2654435761u + 1;
    for (auto& p : image.pixels) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        p = static_cast<std::uint8_t>(x);
    }
    return image;
}

// The settings file as the store writes it (generation 0: none saved yet).
std::string settingsText(int generation) {
    nlohmann::json json{{"quality", 3}};
    if (generation > 0) json["generation"] = generation;
    return json.dump(2) + "\n";
}

bool isTemporary(const fs::path& p) {
    return p.filename().string().find(".tmp") != std::string::npos;
}

int temporariesIn(const fs::path& folder) {
    int n = 0;
    for (const auto& f : fs::directory_iterator(folder)) n += isTemporary(f.path());
    return n;
}

// The child's endless saving, as the game saves: both paint files, then the settings, each
// generation one further than what the settings say was saved last. It reports on `news` when it
// has started ('r') and each generation it finished ('g'), so that the parent can aim its kills
// among the writes, however fast this disk flushes.
[[noreturn]] void saveForever(const fs::path& folder, int news) {
    engine::log::setPrinting(false);
    engine::Settings settings(folder / "settings.json");
    if (::write(news, "r", 1) != 1) ::_exit(2);
    settings.setInt("quality", 3);
    for (int g = settings.getInt("generation") + 1;; ++g) {
        for (int player : {1, 2})
            if (!paintFile::write(folder / ("Robo" + std::to_string(player) + "paint.png"),
                                  picture(g, player)))
                ::_exit(3);
        if (!settings.setInt("generation", g) || ::write(news, "g", 1) != 1) ::_exit(4);
    }
}

// Which generation a paint file holds: -1 when it is not a whole PNG of generation `a` or `b`
// (0 for a file not there, which generation 0 allows).
int generationOf(const fs::path& file, int player, int a, int b) {
    if (a == 0 && !fs::exists(file)) return 0;
    auto bytes = engine::files::readFile(file);
    if (!bytes) return -1;
    auto image = engine::png::decode(*bytes);
    if (!image || image->width != 96 || image->height != 96) return -1;
    for (int g : {a, b}) {
        engine::Image want = picture(g, player);
        bool same = true;
        for (int y = 0; y < 96 && same; ++y)
            for (int x = 0; x < 96 && same; ++x) same = std::memcmp(image->at(x, y), want.at(x, y), 3) == 0;
        if (same) return g;
    }
    return -1;
}

TEST(CrashSafeSaves, AKillAtAnyMomentLeavesEveryFileTheOldOneOrTheNewOne) {
    TempFolder data("gearbrawl-kill");
    std::mt19937 random(20261225);
    const fs::path settingsFile = data.path / "settings.json";
    int killsInsideWrites = 0, generationsSeen = 0, lastGeneration = 0;
    // How long one generation takes here, from the lives so far: kills fall anywhere in the first
    // one to three generations of a life.
    double lived = 0, generations = 0, generationSeconds = 0.002;
    for (int round = 0; round < 200; ++round) {
        int news[2];
        ASSERT_EQ(::pipe(news), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveForever(data.path, news[1]);
        ::close(news[1]);
        char byte = 0;
        ASSERT_EQ(::read(news[0], &byte, 1), 1) << "the saving child did not start";
        double life = std::uniform_real_distribution<double>(0, 3 * generationSeconds)(random);
        ::usleep(static_cast<useconds_t>(life * 1e6));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        while (::read(news[0], &byte, 1) == 1) generations += 1;
        ::close(news[0]);
        lived += life;
        // Lives that finish nothing make the estimate longer until some do.
        generationSeconds = std::min(lived / std::max(generations, 1.0), 0.5);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself with " << WEXITSTATUS(status);

        killsInsideWrites += temporariesIn(data.path) > 0;
        SCOPED_TRACE("round " + std::to_string(round));
        if (!fs::exists(settingsFile)) continue;  // killed before its first settings write
        auto text = engine::files::readText(settingsFile);
        ASSERT_TRUE(text);
        auto json = nlohmann::json::parse(*text, nullptr, false);
        ASSERT_TRUE(json.is_object()) << *text;
        int g = json.value("generation", 0);
        EXPECT_EQ(*text, settingsText(g)) << "the settings as one whole write left them";
        // The paint files were written before the settings: the generation saved, or the next.
        for (int player : {1, 2}) {
            fs::path file = data.path / ("Robo" + std::to_string(player) + "paint.png");
            EXPECT_NE(generationOf(file, player, g, g + 1), -1) << file.filename();
        }
        generationsSeen += g != lastGeneration;
        lastGeneration = g;
        // What a start of the game does first; the next round builds on the files left.
        engine::files::removeStaleTemporariesIn(data.path);
        ASSERT_EQ(temporariesIn(data.path), 0);
    }
    EXPECT_GT(generationsSeen, 50) << "the saving hardly got anywhere: the kills came too early";
    EXPECT_GT(killsInsideWrites, 30) << "too few kills landed inside a write for the test to show anything";
}

// A tmpfs of its own at `folder`, visible to this test process only (a private mount namespace);
// unmounted when it goes. Needs the right to mount: without it the test says so and is skipped.
class OwnDisk {
public:
    OwnDisk(const fs::path& folder, const char* options) : folder_(folder) {
        if (::unshare(CLONE_NEWNS) != 0) {
            why_ = std::string("cannot make a private mount namespace: ") + std::strerror(errno);
            return;
        }
        // Mounts made here must not show up outside this process.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options) != 0) {
            why_ = std::string("cannot mount a small tmpfs: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~OwnDisk() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    OwnDisk(const OwnDisk&) = delete;
    OwnDisk& operator=(const OwnDisk&) = delete;

    const std::string& why() const { return why_; }
    bool mounted() const { return mounted_; }
    // Fills what is left of the disk with one file.
    void fill() const {
        std::ofstream filler(folder_ / "filler", std::ios::binary);
        std::string block(4096, 'f');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }
    // Root writes into folders chmod made read-only; a read-only mount stops everyone.
    bool makeReadOnly() const {
        return ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
                       nullptr) == 0;
    }

private:
    fs::path folder_;
    std::string why_;
    bool mounted_ = false;
};

TEST(CrashSafeSaves, AFullDiskOrAReadOnlyFolderKeepsTheOldFilesAndSaysSo) {
    struct Row {
        const char* what;
        bool (*block)(const OwnDisk&);
    };
    const Row rows[] = {
        {"a full disk", [](const OwnDisk& d) { return d.fill(), true; }},
        {"a read-only data folder", [](const OwnDisk& d) { return d.makeReadOnly(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        PaintRig rig;
        OwnDisk disk(rig.data.path, "size=256k,mode=0700");
        if (!disk.mounted()) GTEST_SKIP() << disk.why();
        const fs::path settingsFile = rig.data.path / "settings.json";
        engine::Settings settings(settingsFile);
        ASSERT_TRUE(settings.setInt("time", 60));
        rig.open(1);
        rig.screen(1).closePainter();
        auto oldPaint = engine::files::readFile(rig.file(1));
        auto oldSettings = engine::files::readFile(settingsFile);
        ASSERT_TRUE(oldPaint && oldSettings);

        rig.open(1);
        rig.run.touch(rig.modelCentre(1), 2);  // something new to save
        ASSERT_TRUE(row.block(disk));
        rig.log.clear();
        rig.screen(1).closePainter();
        EXPECT_TRUE(rig.log.contains("Robo1paint.png", engine::LogLevel::error)) << "the line names the file";
        EXPECT_FALSE(paintFile::write(rig.file(1), picture(1, 1))) << "a write that did not happen says so";
        std::string why;
        EXPECT_FALSE(settings.setInt("time", 90, &why));
        EXPECT_NE(why.find("cannot write"), std::string::npos) << why;
        EXPECT_TRUE(rig.log.contains("settings.json", engine::LogLevel::error));
        rig.run.step(5);  // the game carries on

        EXPECT_EQ(engine::files::readFile(rig.file(1)), oldPaint);
        EXPECT_EQ(engine::files::readFile(settingsFile), oldSettings);
        EXPECT_EQ(engine::Settings(settingsFile).getInt("time"), 60);
        EXPECT_EQ(temporariesIn(rig.data.path), 0) << "a failed write takes its temporary file away";
    }
}

}  // namespace
}  // namespace gearbrawl::tests
