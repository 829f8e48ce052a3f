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

    static constexpr auto fields = engine::fieldList(
        engine::field("tiltedUpDot", &SelfRighting::tiltedUpDot), engine::field("waitSeconds", &SelfRighting::waitSeconds),
        engine::field("stillSpeed", &SelfRighting::stillSpeed), engine::field("rollSpeed", &SelfRighting::rollSpeed),
        engine::field("liftAccel", &SelfRighting::liftAccel), engine::field("tippedFor", &SelfRighting::tippedFor));

private:
    bool righting_ = false;
};

}  // namespace gearbrawl
