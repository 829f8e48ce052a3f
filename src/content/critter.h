// The arenas' critter: a plump bird that wanders the navigation mesh, runs from the robots and
// is caught with a gobble and a burst of feathers.
#pragma once
#include "content/arena_kit.h"

namespace gearbrawl::content {

inline constexpr std::string_view gobbleClip = "Sounds/Critter/Gobble";

// A critter standing at `at` (on the floor), facing `heading` degrees; none in a preview.
// `seed` starts its own random source: the same flights in every run.
engine::GameObject* addCritter(ArenaKit& kit, engine::Vec3 at, float heading, int seed);

}  // namespace gearbrawl::content
