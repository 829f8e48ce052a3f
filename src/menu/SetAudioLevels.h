// The volume sliders' target: writes their values into the mixer's exposed parameters as they are.
#pragma once
#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"

namespace gearbrawl {

class SetAudioLevels final : public engine::Behaviour {
public:
    std::shared_ptr<engine::AudioMixer> mainMixer;

    void SetMusicLevel(float musicLvl);
    void SetSfxLevel(float sfxLevel);

    GB_FIELDS(SetAudioLevels, mainMixer, SetMusicLevel, SetSfxLevel);
};

}  // namespace gearbrawl
