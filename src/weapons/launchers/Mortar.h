// Lobs a shell from just above itself once its reload time has passed.
#pragma once
#include <memory>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"

namespace gearbrawl {

class Mortar final : public engine::Behaviour {
public:
    engine::ObjectRef shell;  // the shell template (MortarShell)
    float reloadTime = 6;
    double timeTillReloaded = 0;  // game time on the clock's grid (common/game_time.h)
    bool missileInPlace = false;  // only whether the reload sound has played: readiness is time alone
    engine::Ref<engine::AudioSource> audioSource;  // its own; its own clip is the firing sound
    std::shared_ptr<engine::AudioClip> reloadSound;

    // The shell leaves this far above the mortar, along the world vertical.
    static constexpr float shellRise = 0.7f;

    void start() override;
    void update() override;
    // Ignored, silently, until game time is strictly later than timeTillReloaded.
    void shoot(std::string_view parent);

    GB_FIELDS(Mortar, shell, reloadTime, timeTillReloaded, missileInPlace, audioSource, reloadSound, shoot);
};

}  // namespace gearbrawl
