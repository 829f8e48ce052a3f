// A mortar shell: pushed once into a lob, then a free rigid body that explodes at the first
// contact not of its own player (the ground included, the camera rigs' triggers not), hurting every
// robot body within its radius.
#pragma once
#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"

namespace gearbrawl {

class MortarShell final : public engine::Behaviour {
public:
    int force = 0;  // strength of the launch push, acting over one physics step
    float damage = 0;
    float radius = 0;  // blast radius; a body exactly this far is spared
    bool hit = false;  // it has exploded
    std::shared_ptr<engine::AudioClip> sound;
    engine::ObjectRef explosion;  // effect template copied at the blast
    float strayDistance = 500;    // removed once this far from the arena's middle

    // The force field's shield: it removes shells itself.
    static constexpr std::string_view shieldName = "sheild";
    // How long the spent shell lingers for its sound.
    static constexpr float lingerSeconds = 2;

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

    GB_FIELDS(MortarShell, force, damage, radius, hit, sound, explosion, strayDistance);

private:
    void blast();
};

}  // namespace gearbrawl
