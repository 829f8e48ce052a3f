// Drops a spike strip behind the robot with each accepted shot, from a few charges that last the
// life of the weapon, at most one drop per `rateOfFire` seconds.
#pragma once
#include <memory>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"

namespace gearbrawl {

class SpikeDropper final : public engine::Behaviour {
public:
    int maxAmmo = 3;
    int currentAmmo = 0;  // set to maxAmmo before the first frame
    float rateOfFire = 4;  // least seconds between two drops
    double timeTillCanShoot = 0;
    std::shared_ptr<engine::AudioClip> dropSound;
    engine::ObjectRef spikes;  // the spike strip template (carries SpikeTrapWeapon)

    void start() override { currentAmmo = maxAmmo; }
    // The owner is the robot the dropper is mounted on, not the argument.
    void shoot(std::string_view parent);

    GB_FIELDS(SpikeDropper, maxAmmo, currentAmmo, rateOfFire, timeTillCanShoot, dropSound, spikes, shoot);
};

}  // namespace gearbrawl
