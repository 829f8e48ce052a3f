// Rolls a robot that lies on its side or roof back onto its wheels after a moment, so a rammed
// robot is never stranded for the rest of the match.
#pragma once
#include "engine/core/behaviour.h"

namespace gearbrawl {

class SelfRighting final : public engine::Behaviour {
public:
    float tiltedUpDot = 0.35f;   // the robot's up below this (against the world's up) counts as tipped over
    float waitSeconds = 1.5f;    // how long it must lie still before help comes
    float stillSpeed = 2.0f;     // slower than this counts as lying still
    float rollSpeed = 2.5f;      // radians per second of the corrective roll
    float liftAccel = 7;         // upward help while rolling, units per second squared

    float tippedFor = 0;         // state, readable from the console

    void fixedUpdate() override;

    GB_FIELDS(SelfRighting, tiltedUpDot, waitSeconds, stillSpeed, rollSpeed, liftAccel, tippedFor);

private:
    bool righting_ = false;
};

}  // namespace gearbrawl
