// The game's sounds and menu music: synthesis recipes by resource path ("Sounds/Explosion").
#pragma once
#include <span>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"

namespace gearbrawl::content {

// Every sound recipe of the game, in a fixed order.
std::span<const engine::ClipRecipe> soundRecipes();

// Registers every sound under its path; each is synthesized the first time it is played aloud.
void registerSounds(engine::Engine& engine);

}  // namespace gearbrawl::content
