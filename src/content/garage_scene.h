// The garage: one workshop bay per player, split screen as in the arena, where each player arms
// the robot for the coming match.
#pragma once
#include "engine/core/scene.h"

namespace gearbrawl::content {

void buildGarage(engine::Scene& scene);

}  // namespace gearbrawl::content
