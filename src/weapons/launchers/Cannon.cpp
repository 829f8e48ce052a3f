// The cannon's reload by time alone and its shot.
#include "weapons/launchers/Cannon.h"

#include <string>

#include "common/game_time.h"
#include "engine/core/scene.h"

namespace gearbrawl {

void Cannon::start() { audioSource = engine::Ref<engine::AudioSource>(object().getComponent<engine::AudioSource>()); }

// A shot can arrive before the first frame (a press in the frame the weapon was mounted).
engine::AudioSource* Cannon::source() {
    if (audioSource.unset()) start();
    return audioSource.get();
}

void Cannon::update() {
    if (missileInPlace || !gametime::isPast(time(), timeTillReloaded)) return;
    missileInPlace = true;
    if (engine::AudioSource* s = source(); s && reloadSound) s->playOneShot(reloadSound);
}

void Cannon::shoot(std::string_view parent) {
    if (!gametime::isPast(time(), timeTillReloaded)) return;
    if (engine::GameObject* t = missile.get()) {
        engine::GameObject& copy = scene().instantiate(*t, object().position(), object().rotation());
        copy.setTag(std::string(parent));
    }
    timeTillReloaded = gametime::deadlineAfter(time(), reloadTime);
    if (engine::AudioSource* s = source()) s->play();
    missileInPlace = false;
}

}  // namespace gearbrawl
