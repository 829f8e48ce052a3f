// Command-line options of the game program.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace gearbrawl::app {

struct Options {
    bool headless = false;            // no window, null audio (also when no display exists)
    std::string script;               // --script FILE ("-" for standard input): automation console
    std::string dataDir;              // --data DIR: preference and persistent data folder
    std::string screenshotPath;       // --screenshot PATH: write a PNG of what the window shows
    int screenshotFrame = 60;         // --screenshot-frame N: which frame to take
    int frames = -1;                  // --frames N: quit after N frames (-1: run until closed)
    int width = 1280, height = 720;   // --size WxH
    bool fullscreen = false;          // --fullscreen
    std::string layout;               // --layout table|side (default: side on desktop)
    std::string scene;                // --scene NAME: first scene instead of the start menu
    std::string arena;                // --arena "NAME": quick start straight into an arena
    std::vector<std::string> weapons; // --weapon P:SLOT=TEMPLATE, pre-filled slots for the quick start
    std::string bots;                 // --bot 1|2|both: the computer drives that robot
    int matchSeconds = 0;             // --match-seconds N: match length for this run (stored setting untouched)
    std::optional<unsigned long long> seed;  // --seed N
    bool showcase = false;            // --showcase: the engine's presentation showcase
};

}  // namespace gearbrawl::app
