// Command-line options of the game program.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gearbrawl::app {

struct Options {
    bool help = false;                // --help: print the usage and end
    bool headless = false;            // no window, null audio (also when no display exists)
    std::string script;               // --script FILE ("-" for standard input): automation console
    std::string dataDir;              // --data DIR: preference and persistent data folder
    std::string screenshotPath;       // --screenshot PATH: write a PNG of what the window shows
    bool offscreen = false;           // --offscreen: no window, but frames drawn with GL (benchmarks)
    int screenshotFrame = 60;         // --screenshot-frame N: which frame to take
    int frames = -1;                  // --frames N: quit after N frames (-1: run until closed)
    int width = 1280, height = 720;   // --size WxH
    bool fullscreen = false;          // --fullscreen
    std::string layout;               // --layout table|side (default: side on desktop)
    std::string scene;                // --scene NAME: first scene instead of the start menu
    std::string arena;                // --arena "NAME": quick start straight into an arena
    bool garage = false;              // --garage: the quick start opens the garage first
    std::vector<std::string> weapons; // --weapon P:SLOT=TEMPLATE, pre-filled slots for the quick start
    bool randomLoadout = false;       // --random-loadout: every slot armed with a weapon that fits it
    bool solo = false;                // --solo: one player against the computer
    std::string bots;                 // --bot 1|2|both: the computer drives that robot
    int matchSeconds = 0;             // --match-seconds N: match length for this run (stored setting untouched)
    int matches = 0;                  // --matches N: a headless run goes round the menus N times (0: once)
    std::optional<unsigned long long> seed;  // --seed N
    bool showcase = false;            // --showcase: the engine's presentation showcase
    std::string ads = "random";       // --ads random|ready|fail|SECONDS: how full-screen adverts load
};

// A day: longer matches are a typo, and the match clock counts whole seconds in a float.
inline constexpr int maxMatchSeconds = 24 * 60 * 60;
// A million laps of half a minute each is a year of game time: more is a typo.
inline constexpr int maxMatches = 1000000;

// Reads the arguments (argv[0] is the program). False with the reason in `error` for an unknown
// option or a value that does not fit; numbers are checked, never cut short.
bool parseOptions(std::span<char* const> argv, Options& options, std::string& error);
// The help text: one line for every option parseOptions takes.
const char* usageText();
// Every option name (and short alias) parseOptions takes.
std::vector<std::string_view> acceptedOptions();

}  // namespace gearbrawl::app
