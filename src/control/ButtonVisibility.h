// The reload lock of one fire button: not interactable until the latest lock's deadline has passed.
#pragma once
#include "engine/core/behaviour.h"

namespace gearbrawl {

class ButtonVisibility final : public engine::Behaviour {
public:
    double timeWaiting = 0;  // deadline of the latest lock, game time on the clock's grid (common/game_time.h)

    void setNotClickable(float waitTime);
    // Unlocks only once game time is strictly later than the latest deadline.
    void setClickable();

    GB_FIELDS(ButtonVisibility, timeWaiting, setNotClickable, setClickable);

private:
    engine::Routine wait(float reload);
};

}  // namespace gearbrawl
