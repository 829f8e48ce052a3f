// The cannon's reload by time alone and its shot.
#include "weapons/launchers/Cannon.h"

#include "common/game_time.h"
#include "weapons/launchers/launch.h"

namespace gearbrawl {

// The returned pointer is ignored because the call is made for its side effect: it fills
// audioSource. Later calls ask again, since the source may be switched off meanwhile.
void Cannon::start() {
    launch::ownSource(*this, audioSource);
}

void Cannon::update() {
    if (missileInPlace || !gametime::isPast(time(), timeTillReloaded)) return;
    // Set before the sound so that it plays once per reload; shoot() clears it to arm the next
    // one.
    missileInPlace = true;
    if (auto* s = launch::ownSource(*this, audioSource); s && reloadSound) s->playOneShot(reloadSound);
}

void Cannon::shoot(std::string_view parent) {
    if (!gametime::isPast(time(), timeTillReloaded)) return;
    launch::fire(scene(), missile, object().position(), object().rotation(), parent);
    timeTillReloaded = gametime::deadlineAfter(time(), reloadTime);
    if (auto* s = launch::ownSource(*this, audioSource)) s->play();
    missileInPlace = false;
}

}  // namespace gearbrawl
