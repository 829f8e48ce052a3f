// The EMP cannon's and its missile's sounds: synthesis recipes by resource path.
#pragma once
#include <memory>
#include <span>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"

namespace gearbrawl::content::weapons {

std::span<const engine::ClipRecipe> empSoundRecipes();

// A registered EMP clip by path, registering them all first when needed (nothing is synthesized
// until a clip is played, or in the background when a sound device is open).
std::shared_ptr<engine::AudioClip> empClip(engine::Engine& engine, std::string_view path);

}  // namespace gearbrawl::content::weapons
