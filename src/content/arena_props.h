// The moving props of each arena (fans and a crane, valve wheels, blade pillars and an hourglass,
// tall grass with its switch) and the critters, one function per arena; none in a preview.
#pragma once
#include "content/arena_kit.h"

namespace gearbrawl::content {

void buildRooftopProps(ArenaKit& kit);
void buildOilSlickProps(ArenaKit& kit);
void buildPyramidPanicProps(ArenaKit& kit);
void buildStrandedIslandProps(ArenaKit& kit);

}  // namespace gearbrawl::content
