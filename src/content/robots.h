// Robot templates for both players and the explosion effect, registered in the resources.
#pragma once
#include "engine/core/engine.h"
#include "engine/input/devices.h"

namespace gearbrawl::content {

// "Robots/Robot (Player 1)", "Robots/Robot (Player 2)" and "Effects/Explosion".
void registerRobotTemplates(engine::Engine& engine, engine::ScreenLayout layout);
engine::GameObject* robotTemplate(engine::Engine& engine, int player);

}  // namespace gearbrawl::content
