// Makes a trap readable before it hurts: lights its warning glow (and hisses, for a pipe) for the
// last `lead` seconds before a fire pipe bursts or a needle trap's needles rise, and keeps the
// glow lit while the trap is live.
#pragma once
#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"

namespace gearbrawl {

class HazardTell final : public engine::Behaviour {
public:
    engine::ObjectRef glow;  // shown while warning and while live
    std::shared_ptr<engine::AudioClip> hiss;
    float lead = 0.8f;  // seconds of warning

    // State.
    bool warning = false;

    void update() override;
    GB_FIELDS(HazardTell, glow, hiss, lead, warning);

private:
    double downSince_ = -1;  // when a needle trap's needles last went down
    bool wasUp_ = true;
    void show(bool warn, bool live);
};

}  // namespace gearbrawl
