// Choices of this run of the game that scene builders read: the screen layout and the quick start.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/devices.h"

namespace gearbrawl::content {

struct QuickStart {
    std::string arena;                    // scene name; empty: no quick start
    std::vector<std::string> weapons;     // "P:SLOT=TEMPLATE", P 1 or 2, SLOT front|back|top|utility
    bool randomLoadout = false;           // arm every slot first, from the game's random source
    bool garage = false;                  // open the garage first; the weapons are bought there
};

struct Session {
    engine::ScreenLayout layout = engine::ScreenLayout::side;
    QuickStart quickStart;
};

// The session of this engine (made with the defaults on first use).
Session& session(engine::Engine& engine);

}  // namespace gearbrawl::content
