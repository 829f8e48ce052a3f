// A strip drop: on the floor under the dropper, turned as the dropper is.
#include "weapons/area/SpikeDropper.h"

#include "common/game_time.h"
#include "engine/core/scene.h"
#include "weapons/area/SpikeTrapWeapon.h"

namespace gearbrawl {

void SpikeDropper::shoot(std::string_view) {
    if (currentAmmo <= 0) return;
    const double now = time();
    if (gametime::isPast(timeTillCanShoot, now)) return;  // earlier than allowed; equal is fine
    engine::GameObject* strip = spikes.get();
    if (!strip) return;

    const engine::Vec3 at = object().position();
    engine::GameObject& copy = scene().instantiate(*strip, {at.x, 0, at.z}, object().rotation());
    engine::GameObject& robot = object().root();
    if (auto* s = copy.getComponent<SpikeTrapWeapon>()) s->setOwner(robot.tag(), engine::ObjectRef(robot));

    --currentAmmo;
    if (auto* source = object().getComponent<engine::AudioSource>()) source->playOneShot(dropSound);
    timeTillCanShoot = gametime::deadlineAfter(now, rateOfFire);
}

}  // namespace gearbrawl
