// The launchers' and their projectiles' sounds: synthesis recipes by resource path.
#pragma once
#include <span>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"

namespace gearbrawl::content::weapons {

std::span<const engine::ClipRecipe> launcherSoundRecipes();

// Registers them once per engine (nothing is synthesized yet); with a sound device open they are
// made in the background from now on.
void registerLauncherSounds(engine::Engine& engine);

// A registered clip by path (registering them first when needed).
std::shared_ptr<engine::AudioClip> launcherClip(engine::Engine& engine, std::string_view path);

}  // namespace gearbrawl::content::weapons
