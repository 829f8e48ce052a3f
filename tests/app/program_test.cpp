// The program as a player starts it: a wrong arena ends with an error, and a start without a
// display says so once in its own words.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

struct Outcome {
    int exitCode;
    std::string err;
};

// Runs the game with these arguments, no display and no test override, standard error captured.
Outcome runGame(const std::string& args) {
    auto dir = std::filesystem::path(::testing::TempDir()) /
               ("gearbrawl-program-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir);
    auto err = dir / "stderr.txt";
    // A run that hangs is cut off (exit 124) and fails its test instead of stalling the suite.
    std::string command = "timeout 120 env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u GEARBRAWL_HEADLESS -u SDL_VIDEODRIVER "
                          "SDL_AUDIODRIVER=dummy '" GEARBRAWL_PROGRAM "' --data '" +
                          (dir / "data").string() + "' " + args + " > /dev/null 2> '" + err.string() + "'";
    int status = std::system(command.c_str());
    std::stringstream text;
    text << std::ifstream(err).rdbuf();
    std::filesystem::remove_all(dir);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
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

TEST(Program, AStartWithoutADisplaySaysSoOnceInItsOwnWords) {
    Outcome r = runGame("--frames 2");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("XDG_RUNTIME_DIR"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
}

}  // namespace
