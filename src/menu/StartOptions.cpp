// The start sequence. Its waits are game time; the load itself proceeds in the engine.
#include "menu/StartOptions.h"

#include "ads/AdManager.h"
#include "common/names.h"
#include "common/play_mode.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "menu/Loading.h"
#include "menu/PlayMusic.h"
#include "menu/ShowPanels.h"

namespace gearbrawl {

void StartOptions::awake() {
    playMusic = engine::Ref<PlayMusic>(object().getComponent<PlayMusic>());
    showPanels = engine::Ref<ShowPanels>(object().getComponent<ShowPanels>());
}

float StartOptions::colourFadeSeconds() const { return fadeColorAnimationClip ? fadeColorAnimationClip->length() : 0; }
float StartOptions::alphaFadeSeconds() const { return fadeAlphaAnimationClip ? fadeAlphaAnimationClip->length() : 0; }

void StartOptions::onSceneLoaded(int sceneIndex) {
    if (!names::isArenaScene(sceneIndex)) return;
    if (PlayMusic* music = playMusic.get()) music->FadeDown(colourFadeSeconds());
}

void StartOptions::StartButtonClicked() { begin(false); }
void StartOptions::OnePlayerClicked() { begin(true); }

void StartOptions::begin(bool solo) {
    if (AdManager* ads = AdManager::Instance(engine())) ads->ShowBannerAd();
    // A second press before the load would load the first scene twice (two setup objects).
    if (started_) return;
    started_ = true;
    playMode::of(engine()).solo = solo;
    if (changeMusicOnStart) {
        if (PlayMusic* music = playMusic.get()) music->FadeDown(colourFadeSeconds());
        invoke("PlayNewMusic", alphaFadeSeconds());
    }
    if (!changeScenes) {
        StartGameInScene();
        return;
    }
    invoke("LoadDelayed", 0.5f * colourFadeSeconds());
    if (engine::Animator* fade = animColorFade.get()) fade->setTrigger("fade");
}

void StartOptions::LoadDelayed() {
    inMainMenu = false;
    if (ShowPanels* panels = showPanels.get()) panels->HideMenu();
    startRoutine(Loader());
}

void StartOptions::StartGameInScene() {
    inMainMenu = false;
    if (changeMusicOnStart) invoke("PlayNewMusic", alphaFadeSeconds());
    if (engine::Animator* alpha = animMenuAlpha.get()) alpha->setTrigger("fade");
    invoke("HideDelayed", alphaFadeSeconds());
    engine::log::message("Game started in same scene! Put your game starting stuff here.");
}

void StartOptions::HideDelayed() {
    if (ShowPanels* panels = showPanels.get()) panels->HideMenu();
}

void StartOptions::PlayNewMusic() {
    PlayMusic* music = playMusic.get();
    if (!music) return;
    music->FadeUp(fastFadeIn);
    music->PlaySelectedMusic(musicToChangeTo);
}

// The indicator stays shown and no "done" is set: the arena choice takes both over and fades in.
engine::Routine StartOptions::Loader() {
    loading::show(cog, true);
    auto load = engine().loadSceneAsync(sceneToStart);
    if (!load) {
        giveUpTheLoad();
        co_return;
    }
    if (engine::Animator* fade = animColorFade.get()) fade->speed = 0;
    for (;;) {
        if (load->isDone()) {
            if (engine::Animator* fade = animColorFade.get()) fade->speed = 1;
            co_return;
        }
        loading::setFill(cog, loading::fillFor(load->progress()));
        co_await engine::nextFrame();
    }
}

// A first scene that cannot load leaves the player in the menu as it was, able to try again.
void StartOptions::giveUpTheLoad() {
    engine::log::error("the start button cannot load scene " + std::to_string(sceneToStart) + "; staying in the menu");
    if (engine::Animator* fade = animColorFade.get()) {
        fade->speed = 1;
        fade->setTrigger("done");
    }
    loading::show(cog, false);
    loading::setFill(cog, 0);
    if (ShowPanels* panels = showPanels.get()) panels->ShowMenu();
    inMainMenu = true;
    started_ = false;
}

}  // namespace gearbrawl
