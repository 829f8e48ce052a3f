// The launchers' particle effects: every one simulates in world space and ends by itself.
#pragma once
#include "engine/core/engine.h"
#include "engine/particles/particles.h"

namespace gearbrawl::content::weapons::effects {

// "Effects/ShellBlast": fire, smoke, flung earth and sparks where a shell explodes; removes itself
// once its last particle is gone.
engine::GameObject& shellBlast(engine::Engine& engine);

// "Effects/SawGunSparks": a few sparks where the saw gun grinds; removes itself.
engine::GameObject& sawGunSparks(engine::Engine& engine);

// The missile's blast, one system that burns and then smokes, on a child of the missile: it waits
// to be played, and the spent missile (removed after its own clip) outlives every particle.
engine::ParticleSystem& addMissileBlast(engine::GameObject& missile);

}  // namespace gearbrawl::content::weapons::effects
