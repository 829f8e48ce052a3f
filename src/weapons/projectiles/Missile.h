// A missile in flight: flies along its forward axis and explodes at the first "Hitable" wall,
// robot or shot of the other player that it enters, hurting every robot body within its radius.
#pragma once
#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"

namespace gearbrawl {

class Missile final : public engine::Behaviour {
public:
    int speed = 0;
    int damage = 30;
    float radius = 0;  // blast radius; a body exactly this far is spared
    std::shared_ptr<engine::AudioClip> explode;
    bool exploded = false;      // set first thing in the blast, so a second contact in one step is ignored
    float strayDistance = 500;  // removed once this far from the arena's middle

    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

    GB_FIELDS(Missile, speed, damage, radius, explode, exploded, strayDistance);

private:
    void blast();
};

}  // namespace gearbrawl
