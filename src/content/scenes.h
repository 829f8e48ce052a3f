// The scene table: every scene the game can load, by index and name.
#pragma once
#include "engine/core/engine.h"

namespace gearbrawl::content {

namespace scene {
inline constexpr int menu = 0;
inline constexpr int arenaChoice = 1;
inline constexpr int garage = 2;
inline constexpr int firstArena = 3;  // arenas sit at 3 ... 6 and nothing else may
inline constexpr int lastArena = 6;
}  // namespace scene

// Registers every scene in table order. Scenes not built yet are empty placeholders that say so.
void registerScenes(engine::Engine& engine);

// A small self-running scene for headless runs of the engine (routines, copies, removal).
void buildDemo(engine::Scene& scene);

}  // namespace gearbrawl::content
