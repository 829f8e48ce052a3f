// The hammer: strikes down once when fired and hits every robot, wall or prop that enters its
// head's volume in the first half second. Sits on the striking part, seven levels below the
// weapon root, whose animator swings it.
#pragma once
#include <memory>
#include <string_view>

#include "engine/anim/animation.h"
#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"
#include "engine/physics/physics.h"

namespace gearbrawl {

class Hammer final : public engine::Behaviour {
public:
    int damage = 40;
    float downDuration = 0.5f;
    double timeDown = 0;                            // game time it rises by itself
    std::shared_ptr<engine::AudioClip> finishSound; // on the weapon root, at each movement
    engine::ObjectRef sparks;                       // effect template copied at each hit
    engine::Ref<engine::AudioSource> audio;         // the striking part's own (the hit)
    engine::Ref<engine::Animator> anim;             // the weapon root's
    bool isDown = false;
    float delayMovement = 2.5f;    // fixed: least time from one movement to the next
    double timeTillMovement = 0;
    float timeToGoDown = 0.5f;     // fixed: the strike window
    double timeGoingDown = 0;      // end of the current strike window

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    // The owner tag is not used: the hammer hits whatever it meets.
    void shoot(std::string_view parent);
    void GoUp();
    void SoundControl();

    GB_FIELDS(Hammer, damage, downDuration, timeDown, finishSound, sparks, audio, anim, isDown, delayMovement,
              timeTillMovement, timeToGoDown, timeGoingDown, shoot, GoUp, SoundControl);

private:
    void setVolumeEnabled(bool on);
};

}  // namespace gearbrawl
