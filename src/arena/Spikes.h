// Spikes that know their owner by their parent's tag: they hurt any robot but that owner, once on
// contact and then once per interval while it stays. Arena spikes have a neutral parent.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/physics/physics.h"

namespace gearbrawl {

class Spikes final : public engine::Behaviour {
public:
    float hitDamage = 10;   // on contact
    float stayDamage = 5;   // per interval while in contact
    float damageTime = 1;   // seconds between stay hits
    double timeTillHit = 0; // the next game time a stay hit is allowed, shared by every robot

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;

    GB_FIELDS(Spikes, hitDamage, stayDamage, damageTime, timeTillHit);

private:
    bool hurts(const engine::GameObject& o) const;
};

}  // namespace gearbrawl
