// Shakes a robot camera around its rest position after a hit.
#pragma once
#include "engine/core/behaviour.h"

namespace gearbrawl {

class CameraShake final : public engine::Behaviour {
public:
    engine::ObjectRef camTransform;  // the shaken transform: the robot camera's own
    float shake = 0;                 // shake time left, seconds
    float shakeAmount = 0.7f;        // radius of the random offset
    float decreaseFactor = 1.0f;     // seconds of shake used up per second
    bool isShaking = false;
    engine::Vec3 originalPos;

    void start() override;
    void update() override;
    void Shake() {
        if (!isShaking) shake = 1;
    }
    GB_FIELDS(CameraShake, camTransform, shake, shakeAmount, decreaseFactor, isShaking, originalPos, Shake);

};

}  // namespace gearbrawl
