// The half-second check, in game time.
#include "menu/MusicReplayer.h"

#include "engine/core/log.h"

namespace gearbrawl {

namespace {
// start and onSceneLoaded both launch PlayMusic, which waits half a second and then plays the
// source unless it is already playing.
constexpr double checkAfterSeconds = 0.5;
}

void MusicReplayer::start() {
    if (source.get()) startRoutine(PlayMusic());
}

void MusicReplayer::onSceneLoaded(int) {
    if (source.get()) startRoutine(PlayMusic());
}

engine::Routine MusicReplayer::PlayMusic() {
    co_await engine::waitSeconds(checkAfterSeconds);
    // Looked up after the wait, since the source may have gone meanwhile.
    engine::AudioSource* s = source.get();
    if (!s) co_return;
    if (s->isPlaying()) {
        engine::log::message("kip");
        co_return;
    }
    s->play();
    engine::log::message("PLaying");
}

}  // namespace gearbrawl
