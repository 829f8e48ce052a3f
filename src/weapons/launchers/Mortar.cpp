// The mortar's reload by time alone and its shot.
#include "weapons/launchers/Mortar.h"

#include "common/game_time.h"
#include "weapons/launchers/launch.h"

namespace gearbrawl {

void Mortar::start() {
    // Fills audioSource ahead of the first shot; the result is dropped because each later use
    // checks again whether the source is switched on.
    launch::ownSource(*this, audioSource);
}

void Mortar::update() {
    if (missileInPlace || !gametime::isPast(time(), timeTillReloaded)) return;
    missileInPlace = true;
    if (auto* s = launch::ownSource(*this, audioSource); s && reloadSound) s->playOneShot(reloadSound);
}

void Mortar::shoot(std::string_view parent) {
    if (!gametime::isPast(time(), timeTillReloaded)) return;
    // The rise is added to world height and ignores the mortar's tilt: fired from height 1, the
    // shell starts at 1.7.
    launch::fire(scene(), shell, object().position() + engine::Vec3{0, shellRise, 0}, object().rotation(),
                 parent);
    timeTillReloaded = gametime::deadlineAfter(time(), reloadTime);
    if (auto* s = launch::ownSource(*this, audioSource)) s->play();
    missileInPlace = false;
}

}  // namespace gearbrawl
