// The arenas' ambient loops, by resource path, and the source that plays one under a match.
#pragma once
#include <span>
#include <string_view>

#include "content/arena_kit.h"
#include "engine/audio/audio.h"

namespace gearbrawl::content {

namespace ambience {
inline constexpr std::string_view refinery = "Sounds/Ambience/Refinery";
inline constexpr std::string_view desertWind = "Sounds/Ambience/DesertWind";
inline constexpr std::string_view surf = "Sounds/Ambience/Surf";
}  // namespace ambience

// The recipes of the loops above.
std::span<const engine::ClipRecipe> ambienceRecipes();

// An "Ambience" object looping the clip at `volume`, heard the same everywhere; none in a preview.
void addAmbience(ArenaKit& kit, std::string_view clipPath, float volume);

}  // namespace gearbrawl::content
