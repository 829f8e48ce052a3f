// What the projectiles share: the blast that reaches both robots by name, hiding the model once
// spent, and the stray test that ends a shot lost far outside the arena.
#pragma once
#include <vector>

#include "engine/core/behaviour.h"

namespace gearbrawl::projectile {

// The "body" objects of both robots whose position is strictly closer than `radius` to `at`,
// Player 1's first. A robot that is absent (waiting to respawn, or gone at the end of the match)
// is skipped and the other is still looked at.
std::vector<engine::GameObject*> bodiesWithin(engine::Scene& scene, engine::Vec3 at, float radius);

// Calls takeHealth with `damage` on the Health of each body strictly within `radius`, Player 1
// first; a body without Health is skipped.
void damageWithin(engine::Scene& scene, engine::Vec3 at, float radius, float damage);

// Hides every mesh renderer on the object and below it.
void hideModel(engine::GameObject& object);

// True once the object is farther than `distance` from the world origin (arenas are built
// around it): nothing is left there for a shot to meet.
bool isStray(const engine::GameObject& object, float distance);

}  // namespace gearbrawl::projectile
