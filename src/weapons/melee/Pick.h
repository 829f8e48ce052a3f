// The pick: strikes down when fired and, if it catches the other robot's hull in the first half
// second, grips it: the robot is joined to the pick and cannot drive until the pick rises again.
// Sits on the striking part, seven levels below the weapon root, whose animator swings it; the
// part carries a kinematic rigid body for the grip to hold on to.
#pragma once
#include <memory>
#include <string_view>

#include "engine/anim/animation.h"
#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"
#include "engine/physics/physics.h"

namespace gearbrawl {

class Pick final : public engine::Behaviour {
public:
    int damage = 2;
    float downDuration = 6;
    double timeDown = 0;                            // game time it rises by itself
    std::shared_ptr<engine::AudioClip> finishSound; // on the weapon root, at each movement
    engine::ObjectRef sparks;                       // effect template copied at a grip
    engine::Ref<engine::AudioSource> audio;         // the striking part's own (the grip)
    engine::Ref<engine::Animator> anim;             // the weapon root's
    bool isDown = false;
    float delayMovement = 2.5f;    // fixed: least time from one movement to the next
    double timeTillMovement = 0;
    float timeToGoDown = 0.5f;     // fixed: the strike window
    double timeGoingDown = 0;      // end of the current strike window
    bool triggered = false;        // a robot is gripped
    engine::Ref<engine::Collider> other;  // the gripped hull

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    // The owner tag is not used: the pick grips whichever robot it catches.
    void shoot(std::string_view parent);
    void GoUp();
    void SoundControl();

    GB_FIELDS(Pick, damage, downDuration, timeDown, finishSound, sparks, audio, anim, isDown, delayMovement,
              timeTillMovement, timeToGoDown, timeGoingDown, triggered, other, shoot, GoUp, SoundControl);

private:
    // Animation speed of the swing; 0 holds the struck pose during a grip.
    static constexpr float swingSpeed = 6;
    void setVolumeEnabled(bool on);
    void grip(engine::Collider& hull, engine::GameObject& robot, engine::Behaviour& drive);
    void release();
};

}  // namespace gearbrawl
