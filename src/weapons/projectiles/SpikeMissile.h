// A spike in flight: flies level along its forward axis and sticks in the first "Hitable" wall or
// robot of the other player that it enters, hurting only robots.
#pragma once
#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"

namespace gearbrawl {

class SpikeMissile final : public engine::Behaviour {
public:
    int speed = 5;
    int damage = 40;
    std::shared_ptr<engine::AudioClip> wallHit;
    std::shared_ptr<engine::AudioClip> botHit;
    float setY = 0;             // the world height kept in flight
    float strayDistance = 500;  // removed once this far from the arena's middle while flying

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

    GB_FIELDS(SpikeMissile, speed, damage, wallHit, botHit, setY, strayDistance);
};

}  // namespace gearbrawl
