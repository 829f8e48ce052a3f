// The EMP cannon's and the EMP missile's procedural models: one merged mesh per material, parts
// tinted per vertex, made once per engine.
#pragma once
#include "engine/core/engine.h"

namespace gearbrawl::content::weapons::emp {

// The cannon under its template root (forward +z, the root at the muzzle's height): a squat
// housing with side capacitors and a barrel wound with copper coils ending in a glowing emitter.
void cannonModel(engine::Engine& engine, engine::GameObject& root);
// The missile on its own object: a short dark body with glowing bands and a glowing nose.
void missileModel(engine::Engine& engine, engine::GameObject& missile);

}  // namespace gearbrawl::content::weapons::emp
