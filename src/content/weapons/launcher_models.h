// Procedural models of the launchers and their projectiles: each is one merged mesh per material
// (parts tinted per vertex), so a weapon costs a handful of draws.
#pragma once
#include <memory>

#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace gearbrawl::content::weapons::models {

// The launchers' materials, made once per engine.
struct Materials {
    std::shared_ptr<engine::Material> gunmetal;  // riveted dark metal, tinted per part
    std::shared_ptr<engine::Material> paint;     // smooth painted metal, tinted per part
    std::shared_ptr<engine::Material> steel;     // bright polished blades and tips
    std::shared_ptr<engine::Material> hazard;    // yellow and black stripes
    std::shared_ptr<engine::Material> lamp;      // small unlit indicator lights
    std::shared_ptr<engine::Material> flame;     // a missile motor's glow
};
const Materials& materials(engine::Engine& engine);

// Adds a child that draws `mesh` with `material` (a template child, at its parent's origin).
engine::GameObject& addModel(engine::GameObject& parent, std::string name, std::shared_ptr<engine::Mesh> mesh,
                             std::shared_ptr<engine::Material> material, engine::Vec3 at = {});
// Draws `mesh` with `material` on the object itself.
void drawOn(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh,
            std::shared_ptr<engine::Material> material);

// The saw blade (flat, toothed, 0.8 across), shared by the loaded blade and the shot.
std::shared_ptr<engine::Mesh> sawBlade(engine::Engine& engine);
// The spike's tips as they sit loaded in the three barrels.
std::shared_ptr<engine::Mesh> loadedSpikes(engine::Engine& engine);

// Each launcher's body, under its template root (forward is +z, the root is the muzzle's height).
void sawGunBody(engine::Engine& engine, engine::GameObject& root);
void spikeGunBody(engine::Engine& engine, engine::GameObject& root);
void cannonBody(engine::Engine& engine, engine::GameObject& root);
void mortarBody(engine::Engine& engine, engine::GameObject& root);

// Projectile models, drawn on the projectile object itself (the exhaust glow is a child).
void spikeModel(engine::Engine& engine, engine::GameObject& spike);
void missileModel(engine::Engine& engine, engine::GameObject& missile);
void shellModel(engine::Engine& engine, engine::GameObject& shell);

}  // namespace gearbrawl::content::weapons::models
