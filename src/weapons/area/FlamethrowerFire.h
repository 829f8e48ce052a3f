// On the flame emitter: every particle hit on the other robot takes `damage` from its hull.
#pragma once
#include "engine/core/behaviour.h"

namespace gearbrawl {

class FlamethrowerFire final : public engine::Behaviour {
public:
    float damage = 0;  // hit points per hit report (designer-set)

    // Takes the owner tag of the robot it is mounted on.
    void start() override;
    void onParticleCollision(engine::GameObject& other) override;

    GB_FIELDS(FlamethrowerFire, damage);
};

}  // namespace gearbrawl
