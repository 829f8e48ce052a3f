// The projectile templates the launchers copy, registered once per engine with the launcher that
// needs them: each a free object with its behaviour, trigger volume, audio source, model and body.
#pragma once
#include "engine/core/engine.h"

namespace gearbrawl::content::weapons::projectiles {

engine::GameObject& sawBlade(engine::Engine& engine);     // "Projectiles/SawBlade"
engine::GameObject& spike(engine::Engine& engine);        // "Projectiles/Spike"
engine::GameObject& missile(engine::Engine& engine);      // "Projectiles/Missile"
engine::GameObject& mortarShell(engine::Engine& engine);  // "Projectiles/MortarShell"

}  // namespace gearbrawl::content::weapons::projectiles
