// The match cameras' pieces: on each robot template the rig's bumper, its two viewpoints and the
// level marker over the robot; in the HUD each player's view buttons; the orbiting respawn views.
#pragma once
#include "engine/core/scene.h"
#include "engine/render/camera.h"

namespace gearbrawl::content {

// Adds to a robot template: the bumper trigger and its two rig positions, MoveCamera on the rig
// with the chase and high viewpoints, and the marker kept level over the robot.
void addCameraRig(engine::Engine& engine, engine::GameObject& robot, engine::GameObject& rig,
                  engine::GameObject& camera, int player);

// The player's "HIGH" / "CHASE" buttons under `hud` (the player's status canvas); returns their row.
engine::GameObject& addViewControl(engine::Scene& scene, engine::GameObject& hud, int player);

// Makes a respawn camera circle the arena round `at`.
void orbitRespawnCamera(engine::Scene& scene, engine::GameObject& camera, engine::Vec3 at);

}  // namespace gearbrawl::content
