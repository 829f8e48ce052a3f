// Sounds its object's audio source (a looping clip) while the particle system there emits: the
// roar of a spray that a weapon starts and stops through its emitter alone.
#pragma once
#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"
#include "engine/particles/particles.h"

namespace gearbrawl {

class EmitterSound final : public engine::Behaviour {
public:
    void lateUpdate() override {
        auto* emitter = object().getComponent<engine::ParticleSystem>();
        auto* source = object().getComponent<engine::AudioSource>();
        if (!emitter || !source) return;
        const bool emitting = emitter->isEmitting();
        if (emitting && !source->isPlaying()) source->play();
        if (!emitting && source->isPlaying()) source->stop();
    }
};

}  // namespace gearbrawl
