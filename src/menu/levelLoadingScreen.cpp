// The loads of the arena choice and the garage, behind the colour fade.
#include "menu/levelLoadingScreen.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "match/GameSetup.h"
#include "menu/Loading.h"

namespace gearbrawl {

namespace {
constexpr int garageScene = 2;
}

void levelLoadingScreen::start() {
    // Entered without the menu's indicator or fade (the level loader's way in), the loads still run.
    cog = engine::ObjectRef(scene().find("cog"));
    loading::setFill(cog, 0);
    engine::GameObject* fade = scene().find("FadeImage");
    animColorFade = engine::Ref<engine::Animator>(fade ? fade->getComponent<engine::Animator>() : nullptr);
    loading::show(cog, false);
    if (engine::Animator* a = animColorFade.get()) a->setTrigger("done");
}

void levelLoadingScreen::Load() {
    if (pending_) return;  // ready confirmed again while the arena loads
    pending_ = true;
    startRoutine(Loader());
}

void levelLoadingScreen::Load2() {
    if (pending_) return;
    pending_ = true;
    startRoutine(Loader2());
}

engine::Routine levelLoadingScreen::Loader() {
    GameSetup* setup = object().getComponent<GameSetup>();
    return fadeAndLoad(setup ? setup->getMap() : std::string(), -1);
}

engine::Routine levelLoadingScreen::Loader2() { return fadeAndLoad(std::nullopt, garageScene); }

engine::Routine levelLoadingScreen::fadeAndLoad(std::optional<std::string> name, int index) {
    float lc = fadeColorAnimationClip ? fadeColorAnimationClip->length() : 0;
    if (engine::Animator* fade = animColorFade.get()) fade->setTrigger("fade");
    co_await engine::waitSeconds(0.5 * lc);
    loading::show(cog, true);
    auto load = name ? engine().loadSceneAsync(*name) : engine().loadSceneAsync(index);
    if (!load) {
        // Held for ever otherwise: the picture comes back and the players stay where they are.
        engine::log::error("the loading screen cannot load " + (name ? "\"" + *name + "\"" : "scene " + std::to_string(index)) +
                           "; staying in this scene");
        release();
        co_return;
    }
    if (engine::Animator* fade = animColorFade.get()) fade->speed = 0;
    for (;;) {
        if (load->isDone()) {
            release();
            co_return;
        }
        loading::setFill(cog, loading::fillFor(load->progress()));
        co_await engine::nextFrame();
    }
}

void levelLoadingScreen::release() {
    loading::show(cog, false);
    if (engine::Animator* fade = animColorFade.get()) {
        fade->speed = 1;
        fade->setTrigger("done");
    }
    loading::setFill(cog, 0);
    pending_ = false;
}

}  // namespace gearbrawl
