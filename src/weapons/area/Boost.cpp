// The boost adds to the robot's top speed and takes exactly that off again when it ends.
#include "weapons/area/Boost.h"

#include "common/game_time.h"
#include "engine/physics/vehicle.h"

namespace gearbrawl {

void Boost::shoot(std::string_view) {
    const double now = time();
    if (!gametime::isPast(now, timeTillBoost)) return;
    changeTopSpeed(boostSpeed);
    timeTillBoost = gametime::deadlineAfter(now, reloadTime);
    play(sound);
    if (auto* fire = fireChild.get()) fire->setActive(true);
    startRoutine(checkFinished());
}

engine::Routine Boost::checkFinished() {
    co_await engine::waitSeconds(boostDuration);
    play(crackle);
    if (auto* fire = fireChild.get()) fire->setActive(false);
    changeTopSpeed(-boostSpeed);
}

void Boost::changeTopSpeed(float by) {
    // A robot in the garage may stand without a vehicle; the boost then only shows and sounds.
    if (auto* car = object().root().getComponent<engine::WheeledVehicle>()) car->topSpeed += by;
}

void Boost::play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (auto* source = object().getComponent<engine::AudioSource>()) source->playOneShot(clip);
}

}  // namespace gearbrawl
