// The sounds of the area and utility weapons and their hazards: synthesis recipes by resource path.
#pragma once
#include <span>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"

namespace gearbrawl::content::weapons {

std::span<const engine::ClipRecipe> areaSoundRecipes();

// Registers them once per engine (every area builder calls it; the first does the work). With a
// sound device open they are synthesized in the background from then on.
void registerAreaSounds(engine::Engine& engine);

}  // namespace gearbrawl::content::weapons
