// What the traps share: how they recognise a robot's hull, and the sting at most once per
// interval whose next-hit time belongs to the trap, not to the robot.
#pragma once
#include "engine/core/object.h"

namespace gearbrawl {
class Health;
}

namespace gearbrawl::traps {

// A hull by name ("body"), whatever it carries.
bool isHull(const engine::GameObject& o);
// Whether the object carries an owner tag ("Player" or "Player2").
bool hasOwnerTag(const engine::GameObject& o);
// The hit points on the object itself; nullptr for a hull-like object without them.
Health* healthOf(const engine::GameObject& o);

// When `o` is a hull and `now` is strictly past `nextHit`: moves `nextHit` one interval on and
// deals `damage`. A hull without hit points is left alone and keeps the timer where it was.
void stingOncePerInterval(engine::GameObject& o, double now, double& nextHit, float interval, float damage);

}  // namespace gearbrawl::traps
