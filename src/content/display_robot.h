// Robots to look at, not to drive: the look of a player's robot template without its physics,
// controls, camera or weapon slots (the menu's turntable and its driving robots).
#pragma once
#include "engine/core/scene.h"

namespace gearbrawl::content {

// A root standing on the ground at its origin, facing +z, with the robot's meshes below it.
engine::GameObject& displayRobot(engine::Scene& scene, int player, std::string name,
                                 engine::GameObject* parent = nullptr);

}  // namespace gearbrawl::content
