// The top saw: when fired it lowers a spinning blade for several seconds and grinds the other
// robot while it stays under it, sparking on anything it touches. Sits on the saw's striking
// part, seven levels below the weapon root (whose animator lowers it); its first child is the
// blade, which carries the Spin. Its owner is the robot root nine levels up.
#pragma once
#include <memory>
#include <string_view>

#include "engine/anim/animation.h"
#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"
#include "engine/physics/physics.h"

namespace gearbrawl {

class TopSaw final : public engine::Behaviour {
public:
    int damage = 10;                                // per grinding hit
    float damageTime = 1;                           // least time between two grinding hits
    float downDuration = 6;
    double timeDown = 0;                            // game time it rises by itself
    std::shared_ptr<engine::AudioClip> startSound;  // first movement sound
    std::shared_ptr<engine::AudioClip> finishSound; // second, once the first has played through
    engine::ObjectRef sparks;                       // effect template copied while anything touches
    engine::Ref<engine::AudioSource> audio;         // the saw's own (grinding)
    engine::Ref<engine::Animator> anim;             // the weapon root's
    double timeTillHit = 0;                         // one timer for everything in the saw
    bool isDown = false;
    float delayMovement = 2.5f;                     // fixed: least time between movements
    double timeTillMovement = 0;
    bool triggered = false;                         // something has entered since it was made
    engine::Ref<engine::Collider> other;            // the last collider that entered

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    // The owner tag is not used: the owner is the robot the saw is mounted on.
    void shoot(std::string_view parent);
    void GoUp();
    // The movement sounds on the weapon root: the start, then the finish once the start is over.
    engine::Routine SoundControl();

    GB_FIELDS(TopSaw, damage, damageTime, downDuration, timeDown, startSound, finishSound, sparks, audio, anim,
              timeTillHit, isDown, delayMovement, timeTillMovement, triggered, other, shoot, GoUp);

private:
    void setVolumeEnabled(bool on);
    void setSpinning(bool on);
};

}  // namespace gearbrawl
