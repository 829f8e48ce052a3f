// Slides its object between two markers when the device is tilted, turning it upside down at the
// start marker (the hourglass that turns over).
#pragma once
#include "engine/core/behaviour.h"

namespace gearbrawl {

class MoveAround final : public engine::Behaviour {
public:
    static constexpr float tiltThreshold = 0.3f;  // g along the device's y axis

    engine::ObjectRef startMarker;
    engine::ObjectRef endMarker;
    float overTime = 0.5f;  // seconds a move takes
    bool goingUp = false;
    bool goingDown = false;

    GB_FIELDS(MoveAround, startMarker, endMarker, overTime, goingUp, goingDown);

    void start() override;
    void update() override;

private:
    // From one marker to the other as they stand each frame; at the end exactly on `to`, turned
    // by `endRoll` degrees about z. Both moves may run at once: the last to finish wins.
    engine::Routine move(engine::ObjectRef from, engine::ObjectRef to, float endRoll);
};

}  // namespace gearbrawl
