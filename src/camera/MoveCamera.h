// Glides a camera between a high and a low viewpoint in half a second when asked.
#pragma once
#include "engine/core/behaviour.h"

namespace gearbrawl {

class MoveCamera final : public engine::Behaviour {
public:
    engine::ObjectRef cam;         // the camera's object
    engine::ObjectRef upTarget;    // the high viewpoint
    engine::ObjectRef downTarget;  // the low viewpoint
    engine::ObjectRef target;      // the viewpoint of the latest request

    void moveCamUp();
    void moveCamDown();

    GB_FIELDS(MoveCamera, cam, upTarget, downTarget, target, moveCamUp, moveCamDown);

private:
    // Reads `target` at every step, so a later request redirects a running glide.
    engine::Routine Move();
};

}  // namespace gearbrawl
