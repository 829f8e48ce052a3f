// On the sell button of a selection panel: sells the weapon in the open slot for what it cost.
#pragma once
#include "engine/core/behaviour.h"

namespace gearbrawl {

class SellWeapon final : public engine::Behaviour {
public:
    engine::ObjectRef robo;        // designer-set: the player's garage robot
    engine::ObjectRef equiptspot;  // the slot being sold, taken at each sale
    engine::ObjectRef myCam;       // designer-set: the player's garage camera

    void Sell();
    // Adds to the purse under myCam -> "Canvas" -> "Coins".
    void addMoney(int money);

    GB_FIELDS(SellWeapon, robo, equiptspot, myCam, Sell, addMoney);
};

}  // namespace gearbrawl
