// Plays the music on the menu interface's audio source and fades it by moving the mixer between
// two snapshots (never by the source's own volume).
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"

namespace gearbrawl {

class PlayMusic final : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> musicClips;  // chosen by position
    engine::MixerSnapshot volumeDown;  // the music lowered
    engine::MixerSnapshot volumeUp;    // the music at full level
    engine::Ref<engine::AudioSource> musicSource;  // the source on this object

    void awake() override;
    // The start menu (scene 0) fades up and plays from the beginning, playing or not.
    void onSceneLoaded(int sceneIndex) override;

    void PlaySelectedMusic(int musicChoice);
    void FadeUp(float fadeTime);
    void FadeDown(float fadeTime);

    GB_FIELDS(PlayMusic, musicClips, volumeDown, volumeUp, musicSource, PlaySelectedMusic, FadeUp, FadeDown);
};

}  // namespace gearbrawl
