// The program as a player starts it: a wrong arena ends with an error, a bot match can begin in
// the garage, a start tidies what killed writes left, and a start without a display says so once
// in its own words.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>
#include <sys/wait.h>

namespace {

struct Outcome {
    int exitCode;
    std::string err;
    std::string out;
    std::vector<std::string> dataFiles;  // what the data folder holds afterwards
};

// The folder of this test's run; its "data" folder is the game's --data.
std::filesystem::path runFolder() {
    return std::filesystem::path(::testing::TempDir()) /
           ("gearbrawl-program-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
}

// Runs the game with these arguments, no display and no test override, standard error captured.
Outcome runGame(const std::string& args) {
    auto dir = runFolder();
    std::filesystem::create_directories(dir);
    auto err = dir / "stderr.txt", out = dir / "stdout.txt";
    // A run that hangs is cut off (exit 124) and fails its test instead of stalling the suite.
    std::string command = "timeout 120 env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u GEARBRAWL_HEADLESS -u SDL_VIDEODRIVER "
                          "SDL_AUDIODRIVER=dummy '" GEARBRAWL_PROGRAM "' --data '" +
                          (dir / "data").string() + "' " + args + " > '" + out.string() + "' 2> '" + err.string() + "'";
    int status = std::system(command.c_str());
    std::stringstream text, printed;
    text << std::ifstream(err).rdbuf();
    printed << std::ifstream(out).rdbuf();
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(dir / "data", ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
        files.push_back(it->path().filename().string());
    std::sort(files.begin(), files.end());
    std::filesystem::remove_all(dir);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str(), printed.str(), files};
}

TEST(Program, AnArenaThatDoesNotExistEndsWithAnError) {
    Outcome r = runGame("--headless --arena Nowhere");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("no scene \"Nowhere\""), std::string::npos) << r.err;
}

TEST(Program, ABotMatchThatCannotEndStopsWithAnError) {
    // The garage is a scene, but no match ever ends in it.
    Outcome r = runGame("--headless --arena Garage --match-seconds 1");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("did not end"), std::string::npos) << r.err;
}

// The headless bot match can begin in the garage: the loadout is bought there through its
// buttons, both players get ready, and the arena's match ends with its result.
TEST(Program, ABotMatchCanBeginInTheGarageAndBuyItsLoadoutThere) {
    Outcome r = runGame("--headless --garage --arena 'Oil Slick' --weapon '1:front=Saw Gun' --weapon '2:top=Hammer' "
                        "--weapon '2:utility=Nothing' --match-seconds 4");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Player 1: "), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("the garage sells no \"Nothing\""), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("cannot buy \"1:front"), std::string::npos) << r.err;
}

// What a match line says about one field: `key="..."` or `key=...`.
std::string fieldOf(const std::string& line, const std::string& key) {
    auto at = line.find(" " + key + "=");
    if (at == std::string::npos) return {};
    at += key.size() + 2;
    if (line[at] == '"') return line.substr(at + 1, line.find('"', at + 1) - at - 1);
    return line.substr(at, line.find(' ', at) - at);
}

std::vector<std::string> matchLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("match ")) lines.push_back(line);
    return lines;
}

// The soak's laps: round the flow again in one process, each lap with the next seed, and a lap's
// seed makes the same choices (arena, shopping) again in a process of its own.
TEST(Program, RepeatedLapsEachHaveTheirOwnSeedWhichMakesTheSameChoicesAgain) {
    Outcome two = runGame("--headless --matches 2 --seed 41 --match-seconds 2");
    ASSERT_EQ(two.exitCode, 0) << two.err;
    auto laps = matchLines(two.out);
    ASSERT_EQ(laps.size(), 2u) << two.out;
    EXPECT_EQ(fieldOf(laps[0], "seed"), "41");
    EXPECT_EQ(fieldOf(laps[1], "seed"), "42");
    for (const auto& lap : laps) {
        EXPECT_NE(fieldOf(lap, "result").find("Player 1: "), std::string::npos) << lap;
        EXPECT_FALSE(fieldOf(lap, "arena").empty()) << lap;
        EXPECT_NE(fieldOf(lap, "heap_kb"), "0") << lap;
    }
    Outcome again = runGame("--headless --matches 1 --seed 42 --match-seconds 2");
    auto alone = matchLines(again.out);
    ASSERT_EQ(alone.size(), 1u) << again.out << again.err;
    for (const char* key : {"arena", "loadout"}) EXPECT_EQ(fieldOf(alone[0], key), fieldOf(laps[1], key)) << key;

    Outcome quick = runGame("--headless --arena 'Oil Slick' --matches 2");
    EXPECT_EQ(quick.exitCode, 2) << "laps start at the menu";
    EXPECT_NE(quick.err.find("--matches needs"), std::string::npos) << quick.err;
}

// Writes killed part way leave temporary files beside the paint files and the settings: the next
// start takes away those whose writer is gone, and leaves a running writer's alone.
TEST(Program, AStartRemovesTheTemporaryFilesOfKilledWrites) {
    auto data = runFolder() / "data";
    std::filesystem::create_directories(data);
    const std::string live = "Robo2paint.png.tmp" + std::to_string(::getpid());
    for (std::string name : {"Robo1paint.png.tmp999999999", "settings.json.tmp999999998", "notes.txt", live.c_str()})
        std::ofstream(data / name) << "part of a write";
    Outcome r = runGame("--frames 2");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.dataFiles, (std::vector<std::string>{live, "notes.txt"})) << r.err;
}

TEST(Program, AStartWithoutADisplaySaysSoOnceInItsOwnWords) {
    Outcome r = runGame("--frames 2");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("XDG_RUNTIME_DIR"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
}

}  // namespace
