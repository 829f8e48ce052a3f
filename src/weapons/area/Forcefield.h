// Raises its shield (the object `field`) for a while; ready again a reload time after it rose.
#pragma once
#include <memory>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"

namespace gearbrawl {

class Forcefield final : public engine::Behaviour {
public:
    float reloadTime = 20;  // from one rise to the earliest next
    float shootLength = 6;  // seconds the shield stands
    double timeTillEnd = 0;
    double timeTillReloaded = 0;
    engine::Ref<engine::AudioSource> source;
    std::shared_ptr<engine::AudioClip> sound;  // played as the shield rises, cut off as it falls
    engine::ObjectRef field;                   // the shield, inactive until raised

    void start() override;
    void shoot(std::string_view parent);

    GB_FIELDS(Forcefield, reloadTime, shootLength, timeTillEnd, timeTillReloaded, source, sound, field, shoot);

private:
    // Once per frame, at its end, until the shield's time is over; then it falls.
    engine::Routine checkForEnd();
};

}  // namespace gearbrawl
