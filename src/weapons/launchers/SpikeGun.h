// Fires a spike when one is loaded; the loaded spikes show in the gun as its child "spikes".
#pragma once
#include <memory>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"

namespace gearbrawl {

class SpikeGun final : public engine::Behaviour {
public:
    engine::ObjectRef spike;  // the spike template (SpikeMissile)
    float reloadTime = 2;
    std::shared_ptr<engine::AudioClip> reloadSound;
    std::shared_ptr<engine::AudioClip> shotSound;
    double timeTillReloaded = 0;  // game time on the clock's grid (common/game_time.h)
    bool missileInPlace = false;  // a spike is loaded
    engine::Ref<engine::AudioSource> audioSource;

    void start() override;
    // Loads in the first frame strictly after the deadline (the first frame at all, from 0).
    void update() override;
    // Ignored, silently, while no spike is loaded.
    void shoot(std::string_view parent);

    GB_FIELDS(SpikeGun, spike, reloadTime, reloadSound, shotSound, timeTillReloaded, missileInPlace,
              audioSource, shoot);
};

}  // namespace gearbrawl
