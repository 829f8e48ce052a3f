// Bursts of one second between random whole-second pauses; the flames are the first child.
#include "arena/Firepipe.h"

#include "arena/trap_rules.h"
#include "common/game_time.h"

namespace gearbrawl {

void Firepipe::start() {
    source = object().getComponent<engine::AudioSource>();
    reseed();
    startRoutine(sprayFire(drawPause()));
}

int Firepipe::drawPause() {
    // The random source would swap inverted bounds; a designer's 5..2 means "5", never 2 to 4.
    if (maxWaitTime <= minWaitTime) return minWaitTime;
    return random_.range(minWaitTime, maxWaitTime);
}

void Firepipe::setBurning(bool on) {
    if (auto* box = object().getComponent<engine::BoxCollider>()) box->setEnabled(on);
    if (engine::GameObject* flames = object().child(0)) flames->setActive(on);
    burning = on;
}

engine::Routine Firepipe::sprayFire(int pause) {
    for (;;) {
        nextBurst = gametime::deadlineAfter(time(), pause);
        co_await engine::waitSeconds(pause);
        if (auto* s = source.get()) s->playOneShot(sound);
        setBurning(true);
        co_await engine::waitSeconds(burstSeconds);
        setBurning(false);
        pause = drawPause();
    }
}

void Firepipe::onTriggerStay(engine::Collider& other) {
    traps::stingOncePerInterval(other.object(), time(), timeTillHit, damageSpeed, damage);
}

}  // namespace gearbrawl
