// Orbits a camera slowly round a point of the arena (the respawn view) and turns the picture over
// when the device is turned over.
#pragma once
#include "engine/core/behaviour.h"

namespace gearbrawl {

class cameraPivot final : public engine::Behaviour {
public:
    // Device acceleration along y (in g) past which the device counts as turned over or back.
    static constexpr float flipThreshold = 0.3f;
    static constexpr float degreesPerSecond = 20;

    engine::ObjectRef target;  // what the camera orbits and looks at
    float speedMod = 1;
    engine::Vec3 point;        // the target's position before the first frame
    bool isUp = false;         // the picture is turned by 180 degrees

    GB_FIELDS(cameraPivot, target, speedMod, point, isUp);

    void start() override;
    void update() override;
};

}  // namespace gearbrawl
