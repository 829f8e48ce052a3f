// The menu's hint finger: shows one swipe across the turntable, turning it as it goes, then leaves.
#pragma once
#include "engine/core/behaviour.h"

namespace gearbrawl {

class FingerMovement final : public engine::Behaviour {
public:
    engine::ObjectRef platform;  // the turntable the swipe turns
    engine::Vec3 fingerStartPos;
    float overTime = 0.7f;  // seconds per phase
    engine::Vec3 leftPos;
    engine::Vec3 rightPos;

    // Degrees per second the turntable turns while the finger moves out and back, and across.
    static constexpr float outwardTurnRate = 20;
    static constexpr float acrossTurnRate = 40;

    void start() override;

    GB_FIELDS(FingerMovement, platform, fingerStartPos, overTime, leftPos, rightPos);

private:
    engine::Routine move();
};

}  // namespace gearbrawl
