// Raises its robot's top speed for a while, with its exhaust shown; ready again a reload time
// after each boost started.
#pragma once
#include <memory>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"

namespace gearbrawl {

class Boost final : public engine::Behaviour {
public:
    float boostSpeed = 20;     // added to the top speed while boosting
    float boostDuration = 6;   // seconds
    float reloadTime = 15;     // from the start of one boost to the earliest next
    double timeTillBoost = 0;  // game time after which the next boost may start
    std::shared_ptr<engine::AudioClip> sound;    // at the start
    std::shared_ptr<engine::AudioClip> crackle;  // at the end
    engine::ObjectRef fireChild;                 // shown while boosting

    void shoot(std::string_view parent);

    GB_FIELDS(Boost, boostSpeed, boostDuration, reloadTime, timeTillBoost, sound, crackle, fireChild, shoot);

private:
    engine::Routine checkFinished();
    void changeTopSpeed(float by);
    void play(const std::shared_ptr<engine::AudioClip>& clip);
};

}  // namespace gearbrawl
