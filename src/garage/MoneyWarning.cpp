// The notice stays for displayTime and is never extended by a further refusal while it is up.
#include "garage/MoneyWarning.h"

#include "common/game_time.h"

namespace gearbrawl {

void MoneyWarning::show() {
    // Already up: the display time is not extended.
    if (gametime::isPast(timeShown, time())) return;
    timeShown = gametime::deadlineAfter(time(), displayTime);
    startRoutine(hide());
}

engine::Routine MoneyWarning::hide() {
    for (;;) {
        if (gametime::isPast(time(), timeShown)) {
            object().setActive(false);
            stopAllRoutines();
            co_return;
        }
        co_await engine::endOfFrame();
    }
}

void MoneyWarning::onDisable() {
    stopAllRoutines();
    if (isRemoved() || object().isBeingRemoved()) return;
    // Hidden with its panel: it must not come back up when the panel opens again.
    if (object().activeSelf()) object().setActive(false);
}

}  // namespace gearbrawl
