// On each slot selector: shows the empty text until the slot's first purchase, then the weapon's
// name, its damage and fire-rate bars and what it cost.
#pragma once
#include <string>

#include "engine/core/behaviour.h"

namespace gearbrawl {

class StatBox final : public engine::Behaviour {
public:
    engine::ObjectRef box;  // the child "Button"; set by RemoveEmptyText

    void RemoveEmptyText();
    void SetName(std::string name);
    void SetDamageBar(int damage);
    void SetFireRateBar(int fireRate);
    void SetCost(int cost);
    void reset();

    GB_FIELDS(StatBox, box, RemoveEmptyText, SetName, SetDamageBar, SetFireRateBar, SetCost, reset);

private:
    // The named part of `box`, found first when `box` is still empty.
    engine::GameObject* part(std::string_view name);
};

}  // namespace gearbrawl
