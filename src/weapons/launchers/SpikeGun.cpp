// The spike gun's load, shot and reload.
#include "weapons/launchers/SpikeGun.h"

#include "common/game_time.h"
#include "weapons/launchers/launch.h"

namespace gearbrawl {

namespace {
// Looked up by exact name among the gun's children; without a match the display stays unchanged
// while loading and firing carry on.
constexpr std::string_view loadedSpikes = "spikes";
}

void SpikeGun::start() {
    launch::ownSource(*this, audioSource);
}

void SpikeGun::update() {
    if (missileInPlace || !gametime::isPast(time(), timeTillReloaded)) return;
    missileInPlace = true;
    launch::showLoaded(object(), loadedSpikes, true);
    if (auto* s = launch::ownSource(*this, audioSource); s && reloadSound) s->playOneShot(reloadSound);
}

void SpikeGun::shoot(std::string_view parent) {
    if (!missileInPlace) return;
    missileInPlace = false;
    launch::showLoaded(object(), loadedSpikes, false);
    launch::fire(scene(), spike, object().position(), object().rotation(), parent);
    // Counted from the shot: with reloadTime 2, firing at 10 s lets update() load in the first
    // frame after 12 s, and until then the cleared flag turns shots away.
    timeTillReloaded = gametime::deadlineAfter(time(), reloadTime);
    if (auto* s = launch::ownSource(*this, audioSource); s && shotSound) s->playOneShot(shotSound);
}

}  // namespace gearbrawl
