// The flame thrower's spray, its end check and its reload.
#include "weapons/area/FlameThrower.h"

#include "common/game_time.h"

namespace gearbrawl {

void FlameThrower::start() {
    audioSource = object().getComponent<engine::AudioSource>();
    engine::GameObject* fire = object().findChild("FlamethrowerFire");
    flames = fire ? fire->getComponent<engine::ParticleSystem>() : nullptr;
}

void FlameThrower::update() {
    if (ready || !gametime::isPast(time(), timeTillReloaded)) return;
    ready = true;
    // A source switched off silences the weapon (the garage's display copies).
    if (auto* source = audioSource.get(); source && source->isActiveAndEnabled()) source->playOneShot(reloadSound);
}

void FlameThrower::shoot(std::string_view) {
    const double now = time();
    if (!gametime::isPast(now, timeTillReloaded)) return;
    if (auto* f = flames.get()) f->play();
    timeTillEnd = gametime::deadlineAfter(now, shootLength);
    ready = false;
    timeTillReloaded = gametime::deadlineAfter(now, reloadTime);
    startRoutine(checkForEnd());
}

engine::Routine FlameThrower::checkForEnd() {
    if (gametime::isPast(timeTillEnd, time())) {  // still strictly before the end
        co_await engine::endOfFrame();
        startRoutine(checkForEnd());
        co_return;
    }
    // Flames already in the air burn out on their own.
    if (auto* f = flames.get()) f->stop();
}

}  // namespace gearbrawl
