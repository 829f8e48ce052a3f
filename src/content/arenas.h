// Scene builders of the arenas (scene indices 3 to 6), and each arena's look and set apart, for
// the arena choice's previews.
#pragma once
#include "content/arena_kit.h"
#include "engine/core/scene.h"

namespace gearbrawl::content {

void buildRooftopRumble(engine::Scene& scene);
void buildOilSlick(engine::Scene& scene);
void buildPyramidPanic(engine::Scene& scene);
void buildStrandedIsland(engine::Scene& scene);

ArenaLook rooftopLook(engine::Engine& engine);
ArenaLook oilSlickLook(engine::Engine& engine);
ArenaLook pyramidPanicLook(engine::Engine& engine);
ArenaLook strandedIslandLook(engine::Engine& engine);

void buildRooftopSet(ArenaKit& kit);
void buildOilSlickSet(ArenaKit& kit);
void buildPyramidPanicSet(ArenaKit& kit);
void buildStrandedIslandSet(ArenaKit& kit);

// The lights and landmarks of each arena's mood (arena_look.cpp), part of its set.
void dressRooftop(ArenaKit& kit);
void dressOilSlick(ArenaKit& kit);
void dressPyramidPanic(ArenaKit& kit);
void dressStrandedIsland(ArenaKit& kit);

}  // namespace gearbrawl::content
