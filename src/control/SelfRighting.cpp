// The roll turns the robot about the axis between its up and the world's up until it stands again.
#include "control/SelfRighting.h"

#include "engine/physics/physics.h"

namespace gearbrawl {

void SelfRighting::fixedUpdate() {
    auto* body = object().getComponent<engine::Rigidbody>();
    if (!body || body->isKinematic) return;
    engine::Vec3 up = object().up();
    float upright = engine::dot(up, engine::Vec3::up());
    bool still = body->velocity.length() < stillSpeed;
    if (righting_) {
        if (upright > 0.9f) {
            righting_ = false;
            tippedFor = 0;
            return;
        }
        engine::Vec3 axis = engine::cross(up, engine::Vec3::up());
        // Upside down the cross product vanishes: roll about the robot's forward instead.
        if (axis.lengthSquared() < 1e-4f) axis = object().forward();
        body->angularVelocity = axis.normalized() * rollSpeed;
        body->addForce({0, liftAccel, 0}, engine::ForceMode::acceleration);
        return;
    }
    tippedFor = upright < tiltedUpDot && still ? tippedFor + deltaTime() : 0;
    if (tippedFor >= waitSeconds) righting_ = true;
}

}  // namespace gearbrawl
