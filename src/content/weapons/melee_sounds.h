// The melee weapons' sounds: movement, hits, the grip and the saw's grind, by resource path.
#pragma once
#include <span>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"

namespace gearbrawl::content::weapons {

namespace meleeSounds {
inline constexpr const char* hammerSwing = "Sounds/HammerSwing";
inline constexpr const char* hammerHit = "Sounds/HammerHit";
inline constexpr const char* pickSwing = "Sounds/PickSwing";
inline constexpr const char* pickGrip = "Sounds/PickGrip";
inline constexpr const char* topSawArm = "Sounds/TopSawArm";
inline constexpr const char* topSawLock = "Sounds/TopSawLock";
inline constexpr const char* topSawGrind = "Sounds/TopSawGrind";
}  // namespace meleeSounds

std::span<const engine::ClipRecipe> meleeSoundRecipes();

// Registers the clips once per engine (synthesis waits for the first play) and returns the one
// at `path`.
std::shared_ptr<engine::AudioClip> meleeClip(engine::Engine& engine, const char* path);

}  // namespace gearbrawl::content::weapons
