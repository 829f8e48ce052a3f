// The needles alternate up and down every `speed` seconds from a lowered start.
#include "arena/SpikeTrap.h"

#include "arena/trap_rules.h"

namespace gearbrawl {

void SpikeTrap::start() {
    anim = object().getComponent<engine::Animation>();
    // Needs anim, taken just above, to play the sinking clip, and starts the rhythm through
    // setPhase.
    goDown();
    source = object().getComponent<engine::AudioSource>();
}

void SpikeTrap::setPhase(bool up) {
    if (auto* a = anim.get()) a->play(up ? showClip : hideClip);
    // The box is enabled only while the needles are up, so sunk needles do not hurt.
    if (auto* box = object().getComponent<engine::BoxCollider>()) box->setEnabled(up);
    isUp = up;
    // Each phase queues its own end: wait() sleeps for `speed` seconds, then calls the opposite
    // phase, which comes back here. Dropping this call would stop the trap in its current phase.
    startRoutine(wait());
}

void SpikeTrap::goDown() { setPhase(false); }
void SpikeTrap::goUp() { setPhase(true); }

engine::Routine SpikeTrap::wait() {
    co_await engine::waitSeconds(speed);
    if (isUp)
        goDown();
    else
        goUp();
}

void SpikeTrap::onTriggerEnter(engine::Collider& other) {
    if (!traps::isHull(other.object())) return;
    if (auto* s = source.get()) s->playOneShot(hitSound);
}

void SpikeTrap::onTriggerStay(engine::Collider& other) {
    traps::stingOncePerInterval(other.object(), time(), timeTillHit, damageSpeed, damage);
}

}  // namespace gearbrawl
