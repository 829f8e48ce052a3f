// The saw gun's load, shot and reload.
#include "weapons/launchers/SawGun.h"

#include "common/game_time.h"
#include "weapons/launchers/launch.h"

namespace gearbrawl {

namespace {
// Must match the child's name exactly: showLoaded does nothing when no child is found, and the gun
// would still load and fire.
constexpr std::string_view loadedBlade = "Saw Blade";
}

void SawGun::start() {
    launch::ownSource(*this, audioSource);
}

void SawGun::update() {
    if (missileInPlace || !gametime::isPast(time(), timeTillReloaded)) return;
    missileInPlace = true;
    launch::showLoaded(object(), loadedBlade, true);
    if (auto* s = launch::ownSource(*this, audioSource); s && reloadSound) s->playOneShot(reloadSound);
}

void SawGun::shoot(std::string_view parent) {
    // Tests the flag, not the clock: once the deadline has passed, a shot still waits for update()
    // to load the blade, so the visible blade and readiness change together.
    if (!missileInPlace) return;
    missileInPlace = false;
    launch::showLoaded(object(), loadedBlade, false);
    launch::fire(scene(), blade, object().position(), object().rotation(), parent);
    timeTillReloaded = gametime::deadlineAfter(time(), reloadTime);
    if (auto* s = launch::ownSource(*this, audioSource); s && shootSound) s->playOneShot(shootSound);
}

}  // namespace gearbrawl
