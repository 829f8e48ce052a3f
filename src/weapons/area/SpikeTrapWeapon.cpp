// Spikes hurt any hull that enters, with no owner test; an entry is one hit, however long it stays.
#include "weapons/area/SpikeTrapWeapon.h"

#include "common/names.h"
#include "match/Health.h"
#include "weapons/area/hazard_shrink.h"

namespace gearbrawl {

void SpikeTrapWeapon::setOwner(std::string_view ownerTag, engine::ObjectRef ownerObj) {
    owner = std::string(ownerTag);
    ownerObject = std::move(ownerObj);
}

void SpikeTrapWeapon::update() {
    if (shrinking_ || ownerObject) return;
    shrinking_ = true;
    startRoutine(hazards::shrinkAway(*this));
}

void SpikeTrapWeapon::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& hull = other.object();
    if (hull.name() != names::body) return;
    Health* health = hull.getComponent<Health>();
    if (!health) return;  // named like a hull but holds no hit points
    if (auto* s = source.get()) s->playOneShot(hitSound);
    health->takeHealth(damage);
}

}  // namespace gearbrawl
