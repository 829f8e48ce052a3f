// One player's purse in the garage and its number on screen.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/ui/widgets.h"

namespace gearbrawl {

class Coins final : public engine::Behaviour {
public:
    int startingMoney = 0;                // designer-set: the purse each time the garage starts
    int currentMoney = 0;                 // set from startingMoney before the first frame
    engine::Ref<engine::ui::Text> coins;  // the text widget on this object

    void start() override;

    void AddMoney(int amount);
    void SubtractMoney(int amount);
    int AmountOfMoney() const { return currentMoney; }

    GB_FIELDS(Coins, startingMoney, currentMoney, coins, AddMoney, SubtractMoney, AmountOfMoney);

private:
    // The purse as a plain number, no prefix and no unit.
    void show();
};

}  // namespace gearbrawl
