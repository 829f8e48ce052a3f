// The end of a dropped hazard whose owner is gone: it shrinks to nothing over a second of game
// time and is removed. Shared by the glue patch and the spike strip.
#pragma once
#include "engine/core/behaviour.h"

namespace gearbrawl::hazards {

// Frame by frame, scales the hazard's object from its size now to nothing, adding each frame's
// time to the progress while it is at most 1; then removes the object. Runs as a routine of `hazard`.
engine::Routine shrinkAway(engine::Behaviour& hazard);

}  // namespace gearbrawl::hazards
