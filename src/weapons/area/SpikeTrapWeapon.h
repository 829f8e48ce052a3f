// A spike strip on the floor: every robot hull that drives onto it takes `damage`, the dropper's
// own included. It shrinks away when the robot that dropped it is gone.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"
#include "engine/physics/physics.h"

namespace gearbrawl {

class SpikeTrapWeapon final : public engine::Behaviour {
public:
    std::shared_ptr<engine::AudioClip> hitSound;
    engine::Ref<engine::AudioSource> source;
    float damage = 0.1f;            // hit points per entry
    std::string owner;              // tag of the dropping robot (kept, not used)
    engine::ObjectRef ownerObject;  // that robot's root

    void start() override { source = object().getComponent<engine::AudioSource>(); }
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void setOwner(std::string_view ownerTag, engine::ObjectRef ownerObj);

    GB_FIELDS(SpikeTrapWeapon, hitSound, source, damage, owner, ownerObject, setOwner);

private:
    bool shrinking_ = false;
};

}  // namespace gearbrawl
