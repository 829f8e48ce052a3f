// The game's sounds and menu music: synthesis recipes by resource path ("Sounds/Explosion").
#pragma once
#include <span>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"

namespace gearbrawl::content {

// Every sound recipe of the game, in a fixed order.
std::span<const engine::ClipRecipe> soundRecipes();

// Registers every sound under its path. With a sound device open they are synthesized on a
// worker from now on (each at most once per process); silent runs synthesize none.
void registerSounds(engine::Engine& engine);

}  // namespace gearbrawl::content
