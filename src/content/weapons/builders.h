// The builders of the weapon templates, one per catalogue entry, grouped by family.
#pragma once
#include "engine/core/engine.h"

namespace gearbrawl::content::weapons {

// Projectile launchers (weapons/launchers.cpp); the projectiles they copy are registered with them.
void buildSawGun(engine::Engine& engine, engine::GameObject& root);
void buildSpikeGun(engine::Engine& engine, engine::GameObject& root);
void buildMissileCannon(engine::Engine& engine, engine::GameObject& root);
void buildMortar(engine::Engine& engine, engine::GameObject& root);

// The EMP cannon (weapons/emp.cpp), a Cannon firing the EMP missile registered with it.
void buildEmpCannon(engine::Engine& engine, engine::GameObject& root);

// Melee weapons (weapons/melee.cpp).
void buildHammer(engine::Engine& engine, engine::GameObject& root);
void buildPick(engine::Engine& engine, engine::GameObject& root);
void buildTopSaw(engine::Engine& engine, engine::GameObject& root);

// Area and utility weapons (weapons/area.cpp); the hazards they drop are registered with them.
void buildFlameThrower(engine::Engine& engine, engine::GameObject& root);
void buildForceField(engine::Engine& engine, engine::GameObject& root);
void buildBoost(engine::Engine& engine, engine::GameObject& root);
void buildGlueGun(engine::Engine& engine, engine::GameObject& root);
void buildSpikeDropper(engine::Engine& engine, engine::GameObject& root);

}  // namespace gearbrawl::content::weapons
