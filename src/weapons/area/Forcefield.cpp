// The shield's rise, its end check and its reload.
#include "weapons/area/Forcefield.h"

#include "common/game_time.h"

namespace gearbrawl {

// Runs the shield on two deadlines taken from the same moment in shoot. checkForEnd restarts
// itself at each frame's end until the first passes; the second only gates the next shoot.
void Forcefield::start() { source = object().getComponent<engine::AudioSource>(); }

void Forcefield::shoot(std::string_view) {
    const double now = time();
    if (!gametime::isPast(now, timeTillReloaded)) return;
    if (auto* shield = field.get()) shield->setActive(true);
    // Set before the routine starts, because its first check may already read this deadline.
    timeTillEnd = gametime::deadlineAfter(now, shootLength);
    timeTillReloaded = gametime::deadlineAfter(now, reloadTime);
    if (auto* s = source.get()) s->playOneShot(sound);
    startRoutine(checkForEnd());
}

engine::Routine Forcefield::checkForEnd() {
    if (gametime::isPast(time(), timeTillEnd)) {
        if (auto* shield = field.get()) shield->setActive(false);
        if (auto* s = source.get()) s->stop();
        co_return;
    }
    co_await engine::endOfFrame();
    startRoutine(checkForEnd());
}

}  // namespace gearbrawl
