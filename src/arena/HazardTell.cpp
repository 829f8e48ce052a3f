/*
 * Each update reads the trap component on the same object, works out whether it is about to strike
 * or already live, and passes both answers to one function that drives glow and hiss. A Firepipe
 * publishes its next burst time, while a SpikeTrap's next rise is inferred from when its needles
 * were last seen to sink.
 */
#include "arena/HazardTell.h"

#include "arena/Firepipe.h"
#include "arena/SpikeTrap.h"

namespace gearbrawl {

void HazardTell::update() {
    const double now = time();
    if (auto* pipe = object().getComponent<Firepipe>()) {
        show(!pipe->burning && now >= pipe->nextBurst - lead, pipe->burning);
        return;
    }
    if (auto* trap = object().getComponent<SpikeTrap>()) {
        // Since wasUp_ starts true, the first update that finds the needles down also starts the
        // count. With speed 2 and lead 0.8 the warning begins 1.2 seconds after sinking.
        if (!trap->isUp && wasUp_) downSince_ = now;
        wasUp_ = trap->isUp;
        show(!trap->isUp && downSince_ >= 0 && now >= downSince_ + trap->speed - lead, trap->isUp);
    }
}

void HazardTell::show(bool warn, bool live) {
    // Only the change into warning hisses; `warning` still holds the previous frame's answer here,
    // so it must be updated afterwards.
    if (warn && !warning) {
        if (auto* source = object().getComponent<engine::AudioSource>(); source && hiss) source->playOneShot(hiss);
    }
    warning = warn;
    if (engine::GameObject* g = glow.get(); g && g->activeSelf() != (warn || live)) g->setActive(warn || live);
}

}  // namespace gearbrawl
