// The saw gun's grinding volume: a robot of the other player that runs into it takes a hit at
// once and more while it stays; robots' hulls and walls make it grind and spark. It sits on the
// saw gun's root, whose parent (the slot child) carries the owner tag.
#pragma once
#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"
#include "engine/physics/physics.h"

namespace gearbrawl {

class SawGunHit final : public engine::Behaviour {
public:
    int hitDamage = 10;       // when a robot enters
    int stayDamage = 5;       // per hit while it stays
    float damageTime = 1;     // least time between two stay hits
    double timeTillHit = 0;
    engine::Ref<engine::AudioSource> audio;  // its own (grinding)
    engine::ObjectRef sparks;                // effect template copied while something touches it
    bool triggered = false;
    engine::Ref<engine::Collider> other;     // the last collider that entered and started the sound

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    GB_FIELDS(SawGunHit, hitDamage, stayDamage, damageTime, timeTillHit, audio, sparks, triggered, other);

private:
    // A robot collider of the other player: tagged for a robot, not with the parent's tag.
    bool isEnemy(const engine::GameObject& touched) const;
};

}  // namespace gearbrawl
