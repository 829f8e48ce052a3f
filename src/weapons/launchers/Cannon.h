// Fires a copy of its missile template once its reload time has passed. The template decides what
// flies: the missile and the EMP missile are both fired by a Cannon.
#pragma once
#include <memory>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"

namespace gearbrawl {

class Cannon final : public engine::Behaviour {
public:
    engine::ObjectRef missile;  // template copied at each shot, tagged with the shooter's owner tag
    float reloadTime = 5;
    double timeTillReloaded = 0;  // game time on the clock's grid (common/game_time.h)
    std::shared_ptr<engine::AudioClip> reloadSound;
    engine::Ref<engine::AudioSource> audioSource;  // its own; its own clip is the firing sound
    bool missileInPlace = false;  // only whether the reload sound has played: readiness is time alone

    void start() override;
    void update() override;
    // Ignored, silently, until game time is strictly later than timeTillReloaded.
    void shoot(std::string_view parent);

    GB_FIELDS(Cannon, missile, reloadTime, timeTillReloaded, reloadSound, audioSource, missileInPlace, shoot);
};

}  // namespace gearbrawl
