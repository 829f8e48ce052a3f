// What every fire button calls: fires the weapon in the button's slot and locks the button for
// the weapon's reload time.
#pragma once
#include <string_view>

#include "engine/core/behaviour.h"

namespace gearbrawl {

class ShootButtons final : public engine::Behaviour {
public:

    // `location` is the button's location key ("PlayerFront" ... "Player2Utility").
    void AttemptShot(std::string_view location);
    GB_FIELDS(ShootButtons, AttemptShot);

};

}  // namespace gearbrawl
