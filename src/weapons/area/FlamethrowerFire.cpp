// Flames hurt only the other robot, and only a robot: a shot in flight carries an owner tag too.
#include "weapons/area/FlamethrowerFire.h"

#include "common/names.h"
#include "common/tags.h"
#include "match/Health.h"

namespace gearbrawl {

void FlamethrowerFire::start() { object().setTag(object().root().tag()); }

void FlamethrowerFire::onParticleCollision(engine::GameObject& other) {
    if (other.hasTag(object().tag())) return;
    if (!other.hasTag(tags::player1) && !other.hasTag(tags::player2)) return;
    // A particle hit on a robot names its root, whose child "body" holds the hit points.
    engine::GameObject* body = other.findChild(names::body);
    Health* health = body ? body->getComponent<Health>() : nullptr;
    if (!health) return;
    health->takeHealth(damage);
}

}  // namespace gearbrawl
