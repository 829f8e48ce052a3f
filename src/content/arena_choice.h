// The arena-choice scene (scene 1).
#pragma once
#include "engine/core/scene.h"

namespace gearbrawl::content {

void buildArenaChoice(engine::Scene& scene);

}  // namespace gearbrawl::content
