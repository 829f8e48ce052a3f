// Pulls a robot's camera rig in while an obstacle stands in its trigger volume and lets it back
// out when the obstacle has gone, so walls never come between a player and the robot.
#pragma once
#include "engine/core/behaviour.h"

namespace gearbrawl {

class CameraBumper final : public engine::Behaviour {
public:
    engine::ObjectRef target;        // where the rig goes when pulled in
    engine::ObjectRef start;         // where the rig sits normally
    engine::ObjectRef cameraParent;  // the rig that is moved
    float speed = 2;                 // 1/seconds: a move lasts 1 / speed

    GB_FIELDS(CameraBumper, target, start, cameraParent, speed);

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    // Each start runs to its end; an exit during a pull-in moves the rig back beside it.
    engine::Routine MoveAway() { return glide(target); }
    engine::Routine MoveBack() { return glide(start); }

private:
    engine::Routine glide(engine::ObjectRef towards);
};

}  // namespace gearbrawl
