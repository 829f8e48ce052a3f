// Fires a saw blade when one is loaded; the loaded blade shows in the gun as its child "Saw Blade".
#pragma once
#include <memory>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"

namespace gearbrawl {

class SawGun final : public engine::Behaviour {
public:
    engine::ObjectRef blade;  // the saw-blade template (SawBlade)
    float reloadTime = 2;
    std::shared_ptr<engine::AudioClip> reloadSound;
    double timeTillReloaded = 0;  // game time on the clock's grid (common/game_time.h)
    bool missileInPlace = false;  // a blade is loaded
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> shootSound;

    void start() override;
    // Loads in the first frame strictly after the deadline (the first frame at all, from 0).
    void update() override;
    // Ignored, silently, while no blade is loaded.
    void shoot(std::string_view parent);

    GB_FIELDS(SawGun, blade, reloadTime, reloadSound, timeTillReloaded, missileInPlace, audioSource,
              shootSound, shoot);
};

}  // namespace gearbrawl
