// Each lock overwrites the deadline, so only the latest lock's routine unlocks the button.
#include "control/ButtonVisibility.h"

#include "common/game_time.h"
#include "common/widgets.h"

namespace gearbrawl {

void ButtonVisibility::setNotClickable(float waitTime) {
    widgets::setInteractable(object(), false);
    startRoutine(wait(waitTime));
}

engine::Routine ButtonVisibility::wait(float reload) {
    timeWaiting = gametime::deadlineAfter(time(), reload);
    // Strict: the routine must resume after the deadline, or setClickable's strict test fails.
    co_await engine::waitSecondsStrict(reload);
    setClickable();
}

void ButtonVisibility::setClickable() {
    if (gametime::isPast(time(), timeWaiting)) widgets::setInteractable(object(), true);
}

}  // namespace gearbrawl
