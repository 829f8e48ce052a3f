// A saw blade in flight: flies level along its forward axis, bounces off "Hitable" walls that its
// look-ahead ray meets and stops dead at the third counted hit, and sticks in the first robot
// hull that enters it (its own only after a short grace).
#pragma once
#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"
#include "engine/physics/physics.h"

namespace gearbrawl {

class Health;

class SawBlade final : public engine::Behaviour {
public:
    int collisionMask = engine::defaultRaycastLayers;  // layers the look-ahead ray can hit
    int speed = 20;
    int hitTimes = 0;  // ray hits counted so far (robot roots count too)
    int damage = 20;
    std::shared_ptr<engine::AudioClip> bounce;
    std::shared_ptr<engine::AudioClip> hitPlayer;
    float setY = 0;  // the world height kept in flight
    engine::Ref<engine::AudioSource> audioSource;
    float TimeInAir = 0;
    double startTime = 0;
    float strayDistance = 500;  // removed once this far from the arena's middle while flying

    // Its own robot's hull is ignored for this long after the blade's first frame.
    static constexpr float ownHullGrace = 0.06f;
    static constexpr int hitsToStop = 3;

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

    // The heading a blade takes along a horizontal direction: Euler (0, 90 - atan2(z, x), 0).
    static engine::Vec3 headingAlong(engine::Vec3 direction);

    GB_FIELDS(SawBlade, collisionMask, speed, hitTimes, damage, bounce, hitPlayer, setY, audioSource,
              TimeInAir, startTime, strayDistance);

private:
    void bounceOff(engine::Vec3 normal);
    void stick(engine::GameObject& body, Health& health);
    void play(const std::shared_ptr<engine::AudioClip>& clip);
};

}  // namespace gearbrawl
