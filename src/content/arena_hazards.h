// Each arena's hazards: its traps, its pits cut into the floor and the kill volumes under them,
// placed clear of the spawn points. Called once by each arena's builder, after its set.
#pragma once
#include "content/arena_kit.h"

namespace gearbrawl::content {

void placeRooftopHazards(ArenaKit& kit);
void placeOilSlickHazards(ArenaKit& kit);
void placePyramidPanicHazards(ArenaKit& kit);
void placeStrandedIslandHazards(ArenaKit& kit);

}  // namespace gearbrawl::content
