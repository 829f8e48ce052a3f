// On each weapon entry of a selection panel: the purchase. Buys the entry's weapon for the open
// slot of its player's garage robot, refunding the weapon it replaces.
#pragma once
#include <string>

#include "engine/core/behaviour.h"

namespace gearbrawl {

class EquiptWeapon final : public engine::Behaviour {
public:
    // Designer-set.
    engine::ObjectRef weapon;  // the weapon template this entry sells (a registry template)
    engine::ObjectRef robo;    // the buying player's garage robot
    int price = 0;
    int damage = 0;      // 0 ... 100 on the bars
    int rateOfFire = 0;  // 0 ... 100 on the bars
    std::string name;    // shown in the stat box
    engine::ObjectRef BuilderArm;
    engine::ObjectRef myCam;  // the buying player's garage camera
    // Found before the first frame (or at the first press, if that comes first).
    engine::ObjectRef gameSetup;
    engine::ObjectRef coins;
    engine::ObjectRef coinImage;
    engine::ObjectRef panel;
    engine::ObjectRef notEnoughMoney;

    void start() override;

    void Equipt();
    bool CheckMoney();
    void AddMoney(int amount);
    void SubtractMoney();
    void SetStatBox();

    GB_FIELDS(EquiptWeapon, weapon, robo, price, damage, rateOfFire, name, BuilderArm, myCam, gameSetup,
              coins, coinImage, panel, notEnoughMoney, Equipt, CheckMoney, AddMoney, SubtractMoney,
              SetStatBox);

private:
    void findParts();
    bool found_ = false;
};

}  // namespace gearbrawl
