// The scene table: every scene the game can load, by index and name.
#pragma once
#include "engine/core/engine.h"

namespace gearbrawl::content {

// The scene the app opens for --arena (after the table's own scenes).
inline constexpr std::string_view quickStartScene = "Quick Start";

// Registers every scene in table order. Scenes not built yet are empty placeholders that say so.
void registerScenes(engine::Engine& engine);

// A small self-running scene for headless runs of the engine (routines, copies, removal).
void buildDemo(engine::Scene& scene);

}  // namespace gearbrawl::content
