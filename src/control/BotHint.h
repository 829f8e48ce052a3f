// How the computer player uses a mounted weapon: designer-set on each weapon template's root, so
// the bot presses a slot's button only when that weapon can hit or help.
#pragma once
#include <string>

#include "engine/core/behaviour.h"

namespace gearbrawl {

class BotHint final : public engine::Behaviour {
public:
    // "aimed":   the opponent in the weapon's own cone, within range, with a clear line of fire
    // "lobbed":  the opponent in the weapon's cone between minRange and range (over props)
    // "melee":   the opponent in the weapon's cone within reach (range)
    // "behind":  the opponent chasing behind the robot within range (droppers)
    // "shield":  an opponent's shot in flight within range
    // "boost":   the opponent ahead beyond range, with open ground ahead to gain
    std::string use = "aimed";
    float range = 14;
    float minRange = 0;
    float cone = 25;  // degrees either side of the weapon's (or, for behind and boost, the robot's) axis

    GB_FIELDS(BotHint, use, range, minRange, cone);
};

}  // namespace gearbrawl
