// Who plays this run: two people, or one person against the computer, and how well the computer
// plays. The menu sets it; the garage, the arenas and their screens read it.
#pragma once
#include <array>
#include <string_view>

#include "engine/core/engine.h"

namespace gearbrawl::playMode {

// The settings store's key for the computer's level, and its values.
inline constexpr std::string_view levelKey = "level";
enum class Level { easy = 0, normal = 1, hard = 2 };
inline constexpr Level defaultLevel = Level::normal;
inline constexpr std::array<std::string_view, 3> levelNames = {"Easy", "Normal", "Hard"};

struct PlayMode {
    bool solo = false;  // Player 2 is the computer; the screen belongs to Player 1
};

// The play mode of this engine (two people until the menu says otherwise).
PlayMode& of(engine::Engine& engine);
inline bool solo(engine::Engine& engine) { return of(engine).solo; }

// The stored level; anything outside the three counts as the default.
Level storedLevel(engine::Engine& engine);
void storeLevel(engine::Engine& engine, Level level);
inline std::string_view nameOf(Level level) { return levelNames[static_cast<std::size_t>(level)]; }

}  // namespace gearbrawl::playMode
