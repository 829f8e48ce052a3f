// Wheeled vehicle controller: ray-cast wheels under the object's rigid body, fed by one drive call.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/physics/physics.h"

namespace gearbrawl::engine {

// Sits on the object that carries the robot's dynamic Rigidbody. Forward is the object's +z,
// the first two wheels steer. Inputs stay in force until the next drive call.
class WheeledVehicle final : public Component {
public:
    // --- tuning (designer-set on each robot template) ---
    float topSpeed = 20;          // world units per second, forward and backward; <= 0: no drive
    float motorTorque = 500;      // newton metres over all wheels at full throttle
    float reverseTorque = 350;    // at full reverse
    float brakeTorque = 900;      // at full brake, over all wheels
    float handbrakeTorque = 1500; // rear wheels
    float maxSteerAngle = 30;     // degrees at full lock
    float downforce = 10;         // newtons per unit of speed, presses the wheels down
    float steerHelper = 0.5f;     // 0 ... 1: how much of a turn the velocity follows at once
    float tractionControl = 0.5f; // 0 ... 1: drive given up while the wheels slip
    float antiRoll = 3000;        // newtons per unit of difference between the two wheels of an axle
    float rollInfluence = 0.1f;   // 0 ... 1: how much side grip rolls the body (low: no flips)
    float brakeSpeed = 0.5f;      // forward speed above which a negative brake brakes instead of reversing
    float reverseSpeedFactor = 0.6f;  // reverse tops out at this part of the top speed
    float rollingResistance = 0;  // units per second² a coasting vehicle (no throttle, no brake) slows by
    float wheelRadius = 0.4f;
    float suspensionRestLength = 0.35f;
    float suspensionStiffness = 40;  // per unit of body mass
    float suspensionDamping = 4;
    float wheelFriction = 1.5f;
    // Suspension tops in the object's space; the first two steer. Empty: a 1.8 x 2.4 stance.
    std::vector<Vec3> wheelPositions;
    std::vector<ObjectRef> wheelModels;  // optional, posed on each wheel every step

    // --- engine sound ---
    float minPitch = 0.7f, maxPitch = 2.0f;
    float enginePitch = 0.7f;                   // from the speed, every step
    std::function<void(float pitch)> engineSound;  // called every step with the pitch

    // --- state (the console reads these) ---
    float steering = 0, throttle = 0, brake = 0, handbrake = 0;  // as limited by move()
    float currentSpeed = 0;                                      // along forward, units per second
    float steerAngle = 0;                                        // degrees, front wheels
    int wheelsOnGround = 0;

    // The drive call, once per physics step: steering -1 ... 1, throttle 0 ... 1, brake -1 ... 0
    // (braking while rolling forward, reversing otherwise), handbrake 0 ... 1.
    void move(float steering, float throttle, float brake, float handbrake);

    GB_FIELDS(WheeledVehicle, topSpeed, motorTorque, reverseTorque, brakeTorque, handbrakeTorque,
              maxSteerAngle, downforce, steerHelper, tractionControl, antiRoll, rollInfluence, brakeSpeed,
              reverseSpeedFactor, rollingResistance, wheelRadius, wheelModels, enginePitch, steering,
              throttle, brake, handbrake, currentSpeed, steerAngle, wheelsOnGround, move);


    WheeledVehicle();
    WheeledVehicle(const WheeledVehicle& other);
    WheeledVehicle& operator=(const WheeledVehicle&) = delete;
    ~WheeledVehicle() override;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    class Drive;  // the Bullet side

private:
    std::unique_ptr<Drive> drive_;
};

}  // namespace gearbrawl::engine
