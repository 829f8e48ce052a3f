// A small scene flow for the flow's behaviours: the game's own menu interface at 0, an arena
// choice with the setup object at 1, a garage at 2 and an arena at 3, each load held at a gate
// the test opens, so progress stands where a test wants it.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "ads/AdManager.h"
#include "ads/HouseAds.h"
#include "common/names.h"
#include "content/menu.h"
#include "content/sounds.h"
#include "engine/audio/audio.h"
#include "engine/console/runner.h"
#include "engine/core/log.h"
#include "engine/input/devices.h"
#include "engine/ui/ui.h"
#include "match/GameSetup.h"
#include "menu/levelLoadingScreen.h"
#include "menu/ShowPanels.h"
#include "menu/StartOptions.h"

namespace gearbrawl::tests {

struct FlowRig {
    engine::HeadlessRunner run;
    engine::Engine& e = run.engine();
    engine::log::Capture log;
    // Loads of 1 ... 3 build in two steps, each waiting at its gate: 0.45 once the first is open.
    bool firstHalf = true, secondHalf = true;
    bool withAdverts = true;

    explicit FlowRig(bool adverts = true) : withAdverts(adverts) {
        engine::log::setPrinting(false);
        engine::installAudio(e, true);
        run.input().bindButton(engine::cancelButton, {"escape"});
        content::registerSounds(e);
        content::registerMenuResources(e);
        if (withAdverts) installHouseAds(e, 3).behaviour.kind = AdsBehaviour::Kind::ready;
        e.addScene("Menu", [](engine::Scene& s) { content::buildMenuInterface(s, true); });
        e.addScene("Choice", gated([](engine::Scene& s) {
                       engine::GameObject& setup = s.createObject(std::string(names::gameSetup));
                       setup.addComponent<GameSetup>().setMap("Arena");
                       setup.addComponent<levelLoadingScreen>().fadeColorAnimationClip = content::colourFadeClip(s.engine());
                   }));
        e.addScene("Garage", gated([](engine::Scene& s) { s.createObject("Garage Floor"); }));
        e.addScene("Arena", gated([](engine::Scene& s) { s.createObject("Arena Floor"); }));
    }

    std::function<void(engine::SceneBuild&)> gated(std::function<void(engine::Scene&)> make) {
        return [this, make](engine::SceneBuild& b) {
            b.waitUntil("first half", [this] { return firstHalf; });
            b.waitUntil("second half", [this] { return secondHalf; });
            b.onActivate([make, &b] { make(b.scene()); });
        };
    }

    // The menu with its advert object, as the app starts it, a frame in.
    void startAtTheMenu() {
        if (withAdverts) {
            engine::GameObject& ads = e.scene().createObject("AdManager");
            ads.keepAcrossSceneLoads();
            auto& m = ads.addComponent<AdManager>();
            m.bannerId = "b";
            m.videoId = "v";
        }
        ASSERT_TRUE(e.loadSceneNow(0));
        run.step(1);
    }

    // Through the start button into the arena choice, whose loading screen then takes the
    // indicator and the fade over (both shown as the start load leaves them).
    void startToTheChoice() {
        startAtTheMenu();
        ASSERT_EQ(press("UI/MenuPanel/Start Button").rfind("ok", 0), 0u);
        ASSERT_TRUE(stepUntilScene(1));
        run.step(2);
    }

    engine::GameObject& ui() { return *e.scene().find(names::menuInterface); }
    StartOptions& start() { return *ui().getComponent<StartOptions>(); }
    engine::Animator& fade() { return *e.scene().find("FadeImage")->getComponent<engine::Animator>(); }
    engine::GameObject* cog() {
        auto all = e.scene().findAllNamed("cog");
        return all.empty() ? nullptr : all.front();
    }
    float cogFill() { return cog()->getComponent<engine::ui::Image>()->fillAmount; }
    HouseAds& ads() { return *e.subsystem<HouseAds>(); }
    std::string press(const std::string& path) { return run.press(path); }
    // Steps until the scene at `index` is current (at most `limit` frames).
    bool stepUntilScene(int index, int limit = 400) {
        for (int i = 0; i < limit && e.scene().currentIndex() != index; ++i) run.step(1);
        return e.scene().currentIndex() == index;
    }
    levelLoadingScreen& loader() {
        return *e.scene().find(names::gameSetup)->getComponent<levelLoadingScreen>();
    }
};

}  // namespace gearbrawl::tests
