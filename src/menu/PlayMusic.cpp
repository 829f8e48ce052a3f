// Music choice and the snapshot fades.
#include "menu/PlayMusic.h"

#include <string>

#include "engine/core/log.h"

namespace gearbrawl {

namespace {
// awake takes the audio source from its own object, and the later calls play through it. Loading
// scene 0 fades up and plays whatever clip the source holds, while PlaySelectedMusic sets the clip
// first. The fades only pass their time on to one of two snapshots.
constexpr float menuFadeUpSeconds = 0.3f;
}

void PlayMusic::awake() { musicSource = engine::Ref<engine::AudioSource>(object().getComponent<engine::AudioSource>()); }

void PlayMusic::onSceneLoaded(int sceneIndex) {
    if (sceneIndex != 0) return;
    FadeUp(menuFadeUpSeconds);
    if (engine::AudioSource* source = musicSource.get()) source->play();
    engine::log::message("Started");
}

void PlayMusic::PlaySelectedMusic(int musicChoice) {
    // With three clips, 0 to 2 pass; -1 or 3 is logged and leaves the current music alone.
    if (musicChoice < 0 || musicChoice >= static_cast<int>(musicClips.size())) {
        engine::log::error("PlaySelectedMusic: there is no music at position " + std::to_string(musicChoice) + " of " +
                           std::to_string(musicClips.size()));
        return;
    }
    engine::AudioSource* source = musicSource.get();
    if (!source) return;
    source->clip = musicClips[static_cast<std::size_t>(musicChoice)];
    source->play();
}

void PlayMusic::FadeUp(float fadeTime) { volumeUp.transitionTo(fadeTime); }
void PlayMusic::FadeDown(float fadeTime) { volumeDown.transitionTo(fadeTime); }

}  // namespace gearbrawl
