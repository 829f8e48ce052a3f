// What the melee templates are built from: the link objects of their striking chains, model parts,
// the meshes and materials they share, their spark effects and their swing animation.
#pragma once
#include <memory>
#include <string>

#include "engine/anim/animation.h"
#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace gearbrawl::content::weapons::melee {

// Made once per engine and kept in its resources.
struct Kit {
    std::shared_ptr<engine::Mesh> cube, cylinder, sphere, cone, sawBlade;
    std::shared_ptr<engine::Material> steel, darkSteel, redSteel, brass, hazard, rubber, glow, bladeSteel;
};
const Kit& kit(engine::Engine& engine);

// An empty object under `parent` (a link of a striking chain, or a group of model parts).
engine::GameObject& link(engine::GameObject& parent, std::string name, engine::Vec3 position = {},
                         engine::Vec3 euler = {});
// A drawn part under `parent` that casts shadows like the robots' own.
engine::GameObject& part(engine::GameObject& parent, std::string name, const std::shared_ptr<engine::Mesh>& mesh,
                         const std::shared_ptr<engine::Material>& material, engine::Vec3 position, engine::Vec3 scale,
                         engine::Vec3 euler = {});

// Spark effects: a heavy shower at a hammer blow, a spray at a grip, a few quick sparks for every
// physics step a saw grinds. Each removes itself when its last spark has died.
enum class Sparks { hammer, pick, saw };
engine::GameObject& sparks(engine::Engine& engine, Sparks kind);

// The swing of a striking arm about its pivot's x axis, in degrees: "Idle" holds `upAngle`,
// "Down" swings to `downAngle` in `downSeconds` (accelerating into the blow when `accelerate`),
// "Up" swings back in `upSeconds`. Seconds are clip time; the animator's speed divides them.
struct Swing {
    std::string name;       // of the controller and the prefix of its clips
    std::string pivotPath;  // from the weapon root to the turning link
    float upAngle = 0, downAngle = 90;
    float downSeconds = 1, upSeconds = 1;
    bool accelerate = true;
    float riseBlend = 0;  // clip seconds of cross-fade into the rise (from a pose held mid-swing)
    // A link below the pivot turned back by the pivot's angle, so what hangs from it stays level.
    std::string levelPath;
};
std::shared_ptr<engine::AnimatorController> swingController(const Swing& swing);

}  // namespace gearbrawl::content::weapons::melee
