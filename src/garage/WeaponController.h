// On each slot child of a garage robot: what the weapon mounted there cost, for the refund.
#pragma once
#include "engine/core/behaviour.h"

namespace gearbrawl {

class WeaponController final : public engine::Behaviour {
public:
    int lastWeaponPrice = 0;  // 0 while the slot is empty or after a sale

    // Records the new weapon's price and removes the copies it replaces.
    void NewWeapon(int price);
    void setLastCost(int cost) { lastWeaponPrice = cost; }
    int PreviousCost() const { return lastWeaponPrice; }

    GB_FIELDS(WeaponController, lastWeaponPrice, NewWeapon, setLastCost, PreviousCost);
};

// The copies mounted in a slot child that are not on their way out (a removal waits for the end
// of the frame): the slot is filled when there is one.
int mountedCopies(const engine::GameObject& slot);
// The first of them, or nullptr.
engine::GameObject* firstMountedCopy(const engine::GameObject& slot);

}  // namespace gearbrawl
