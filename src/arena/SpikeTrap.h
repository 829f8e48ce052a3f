// A needle trap: the needles rise and sink on a fixed rhythm; a hull that enters the raised needles
// hears them, and one that stays is stung once per interval (one interval shared by every robot).
#pragma once
#include <memory>

#include "engine/anim/animation.h"
#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"
#include "engine/physics/physics.h"

namespace gearbrawl {

class SpikeTrap final : public engine::Behaviour {
public:
    engine::Ref<engine::Animation> anim;  // taken before the first frame
    bool isUp = false;
    float speed = 2;  // seconds of each up phase and each down phase
    std::shared_ptr<engine::AudioClip> hitSound;
    engine::Ref<engine::AudioSource> source;  // taken before the first frame
    float damage = 0.1f;
    double timeTillHit = 0;  // the next game time a sting is allowed, shared by every robot
    float damageSpeed = 1;   // seconds between two stings

    static constexpr const char* showClip = "Anim_TrapNeedle_Show";
    static constexpr const char* hideClip = "Anim_TrapNeedle_Hide";

    void start() override;
    void goDown();
    void goUp();
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;

    GB_FIELDS(SpikeTrap, anim, isUp, speed, hitSound, source, damage, timeTillHit, damageSpeed, goDown, goUp);

private:
    engine::Routine wait();
    void setPhase(bool up);
};

}  // namespace gearbrawl
