// Sits on each slot child of a robot: sends "shoot" with the owner tag to the mounted weapon.
#pragma once
#include <string_view>

#include "engine/core/behaviour.h"

namespace gearbrawl {

class ShootWeapon final : public engine::Behaviour {
public:

    // Every behaviour on the slot and below it with a "shoot" operation hears it.
    void AttemptShot(std::string_view parent) { object().broadcastMessage("shoot", parent); }
    GB_FIELDS(ShootWeapon, AttemptShot);

};

}  // namespace gearbrawl
