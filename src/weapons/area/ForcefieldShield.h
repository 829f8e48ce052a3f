// The raised shield: flickers through its material's "_Properties" and removes the other player's
// shots that fly into it.
#pragma once
#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"

namespace gearbrawl {

class ForcefieldShield final : public engine::Behaviour {
public:
    float startTint = 0;  // lower bound of the random flicker targets (designer-set)
    float EndTint = 0;    // upper bound (designer-set)
    float curTint = 0;       // the flicker value written this frame
    engine::Ref<engine::MeshRenderer> rend;
    float randomNum = 3;     // the current flicker target
    float t = 0;             // progress towards it
    engine::Ref<engine::AudioSource> source;
    std::shared_ptr<engine::AudioClip> sound;  // played when it removes a shot

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

    GB_FIELDS(ForcefieldShield, startTint, EndTint, curTint, rend, randomNum, t, source, sound);
};

}  // namespace gearbrawl
