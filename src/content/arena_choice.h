// The arena-choice scene (scene 1).
#pragma once
#include "engine/core/scene_build.h"

namespace gearbrawl::content {

// Built in steps: a preview a frame, then the choice itself, then a wait for their pictures.
void planArenaChoice(engine::SceneBuild& plan);

}  // namespace gearbrawl::content
