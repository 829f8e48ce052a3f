// On each garage camera: turns it, over ten physics steps, to face the selection panel (world
// y 180) or back to the bay (world y 90).
#pragma once
#include "engine/core/behaviour.h"

namespace gearbrawl {

class RotateCamera final : public engine::Behaviour {
public:
    float point = 0;  // progress of the current turn, 0...1
    bool shouldRotate = false;
    engine::Quat rotation;       // target of the current turn
    engine::Quat startRotation;  // where the current turn began

    static constexpr float panelHeading = 180;
    static constexpr float bayHeading = 90;
    // Added each physics step: single precision reaches 1 exactly at the tenth.
    static constexpr float stepFraction = 0.1f;

    void RotateCam();
    void RotateCamBack();
    void fixedUpdate() override;

    GB_FIELDS(RotateCamera, point, shouldRotate, rotation, startRotation, RotateCam, RotateCamBack);

private:
    void turnTo(float heading);
};

}  // namespace gearbrawl
