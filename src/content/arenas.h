// Scene builders of the arenas (scene indices 3 to 6).
#pragma once
#include "engine/core/scene.h"

namespace gearbrawl::content {

void buildRooftopRumble(engine::Scene& scene);

}  // namespace gearbrawl::content
