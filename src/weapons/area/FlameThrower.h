// Sprays flames for a while from its child "FlamethrowerFire"; ready again a reload time after
// each spray started, with a sound when it is.
#pragma once
#include <memory>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"
#include "engine/particles/particles.h"

namespace gearbrawl {

class FlameThrower final : public engine::Behaviour {
public:
    float reloadTime = 20;   // from the start of one spray to the earliest next one
    float shootLength = 6;   // seconds of one spray
    double timeTillEnd = 0;  // game time the current spray ends
    engine::Ref<engine::ParticleSystem> flames;  // the emitter on the direct child "FlamethrowerFire"
    double timeTillReloaded = 0;  // game time after which the next spray may start
    bool ready = false;           // the reload sound has played since the last spray
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> reloadSound;

    void start() override;
    void update() override;
    // The owner tag is not needed: the flames know their owner from the robot they sit on.
    void shoot(std::string_view parent);

    GB_FIELDS(FlameThrower, reloadTime, shootLength, timeTillEnd, flames, timeTillReloaded, ready, audioSource,
              reloadSound, shoot);

private:
    // Once per frame, at its end, until the spray time is over; then the emitter stops.
    engine::Routine checkForEnd();
};

}  // namespace gearbrawl
