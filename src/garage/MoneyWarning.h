// On a panel's "NotEnoughMoney" notice: keeps it up for a while after a refused purchase.
#pragma once
#include "engine/core/behaviour.h"

namespace gearbrawl {

class MoneyWarning final : public engine::Behaviour {
public:
    float displayTime = 0;  // designer-set: seconds the notice stays
    double timeShown = 0;   // game time until which the notice stays

    void show();
    void onDisable() override;

    GB_FIELDS(MoneyWarning, displayTime, timeShown, show);

private:
    // Once a frame, at its end: hides the notice in the first frame after timeShown.
    engine::Routine hide();
};

}  // namespace gearbrawl
