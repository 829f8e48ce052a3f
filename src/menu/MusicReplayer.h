// Starts its audio source half a second after it starts and after every scene load, if silent.
#pragma once
#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"

namespace gearbrawl {

class MusicReplayer final : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> source;  // on this object, so both go together

    void start() override;
    void onSceneLoaded(int sceneIndex) override;

    GB_FIELDS(MusicReplayer, source);

private:
    engine::Routine PlayMusic();
};

}  // namespace gearbrawl
