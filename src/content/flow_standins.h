// Stand-ins of scenes not built yet, so the flow runs from the menu to an arena and back.
#pragma once
#include "engine/core/scene.h"

namespace gearbrawl::content {

// Scene 2 until the garage is built: the chosen arena's title for a moment, then its load.
void buildGarageStandIn(engine::Scene& scene);

}  // namespace gearbrawl::content
