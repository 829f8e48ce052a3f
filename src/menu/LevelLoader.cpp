// Loads the arena choice (scene 1) with the loading picture; the routine ends with its scene.
#include "menu/LevelLoader.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "menu/Loading.h"

namespace gearbrawl {

namespace {
constexpr int arenaChoiceScene = 1;
}

void LevelLoader::LoadLevel() { startRoutine(LevelCoroutine()); }

engine::Routine LevelLoader::LevelCoroutine() {
    loading::show(LoadingScene, true);
    auto load = engine().loadSceneAsync(arenaChoiceScene);
    if (!load) {
        engine::log::error("the level loader cannot load scene " + std::to_string(arenaChoiceScene));
        loading::show(LoadingScene, false);
        co_return;
    }
    for (;;) {
        if (load->isDone()) co_return;
        if (engine::ui::Image* bar = LoadingBar.get()) bar->fillAmount = loading::fillFor(load->progress());
        co_await engine::nextFrame();
    }
}

}  // namespace gearbrawl
