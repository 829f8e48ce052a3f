// The start sequence and the loading screens: the fade, the indicator's fill, and how each
// loading routine finishes, holds off a second request, or gives the picture back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "flow_rig.h"
#include "menu/EventSystemChecker.h"
#include "menu/LevelLoader.h"
#include "support/names.h"

namespace gearbrawl::tests {
namespace {

namespace ui = engine::ui;

constexpr int lcFrames = 50;  // the colour fade (1 s) in frames of 0.02 s

TEST(StartPress, RunsTheSequenceOncePerMenu) {
    FlowRig t;
    t.startAtTheMenu();
    EXPECT_EQ(t.press("UI/MenuPanel/Start Button").rfind("ok", 0), 0u);
    t.run.step(5);
    EXPECT_EQ(t.fade().currentState(), "FadeOut") << "the start press fades the picture out";
    EXPECT_TRUE(t.start().inMainMenu) << "the menu waits for half the fade";
    // A second press before the load is asked for: the banner again, nothing else.
    EXPECT_EQ(t.press("UI/MenuPanel/Start Button").rfind("ok", 0), 0u);
    ASSERT_TRUE(t.stepUntilScene(1));
    t.run.step(5);
    EXPECT_FALSE(t.start().inMainMenu);
    EXPECT_FALSE(t.e.scene().find("UI/MenuPanel")) << "the menu panel stays hidden";
    EXPECT_EQ(t.e.scene().findAllNamed(std::string(names::gameSetup)).size(), 1u);
    EXPECT_EQ(t.log.count(engine::LogLevel::error), 0);
    EXPECT_FALSE(t.log.contains("already pending"));
    int bannerCalls = 0;
    for (const auto& c : t.ads().calls()) bannerCalls += c.starts_with("showBanner") ? 1 : 0;
    EXPECT_EQ(bannerCalls, 2) << "each press asks for the banner";
    EXPECT_EQ(t.ads().bannersShown(), std::vector<std::string>{"defaultBanner"});
}

struct AtTheChoice : FlowRig {
    AtTheChoice() { startToTheChoice(); }
};

TEST(Loader, FillIsProgressOverNineTenths) {
    AtTheChoice t;
    t.firstHalf = t.secondHalf = false;
    t.loader().Load2();
    t.run.step(lcFrames / 2 + 1);
    ASSERT_TRUE(t.e.isLoading());
    struct Row {
        const char* at;
        std::function<void()> open;
        float progress, fill;
    } rows[] = {
        {"the load's start", [] {}, 0.0f, 0.0f},
        {"half the steps", [&] { t.firstHalf = true; }, 0.45f, 0.5f},
        {"every step, activation pending", [&] { t.secondHalf = true; }, 0.9f, 1.0f},
    };
    for (const auto& r : rows) {
        r.open();
        if (r.progress > 0) t.run.step(r.progress < 0.5f ? 4 : 2);  // the routine reads it a frame on
        EXPECT_FLOAT_EQ(t.cogFill(), r.fill) << r.at;
        EXPECT_TRUE(t.cog()->activeSelf()) << r.at;
    }
    t.run.step(2);
    EXPECT_EQ(t.e.scene().currentIndex(), 2);
    EXPECT_FLOAT_EQ(t.cogFill(), 0.0f);
}

void toTheChoice(FlowRig& t) { t.startToTheChoice(); }

TEST(Loaders, FinishAsTheirRowSays) {
    struct Row {
        const char* routine;
        std::function<void(FlowRig&)> begin;
        int scene;
        bool held;              // the fade stands still during the load
        bool cogShown;          // when the routine has ended
        const char* fadeState;  // where the colour fade ends up
    } rows[] = {
        {"Loader of levelLoadingScreen",
         [](FlowRig& t) {
             toTheChoice(t);
             t.loader().Load();
         },
         3, true, false, "FadeIn"},
        {"Loader2 of levelLoadingScreen",
         [](FlowRig& t) {
             toTheChoice(t);
             t.loader().Load2();
         },
         2, true, false, "FadeIn"},
        // To the garage: at the arena choice its loading screen would take the indicator over at once.
        {"Loader of StartOptions",
         [](FlowRig& t) {
             t.startAtTheMenu();
             t.start().sceneToStart = 2;
             t.start().StartButtonClicked();
         },
         2, true, true, "FadeOut"},
        // No fade of its own; the arena choice's loading screen fades in as it starts.
        {"LevelCoroutine of LevelLoader",
         [](FlowRig& t) {
             t.startAtTheMenu();
             engine::GameObject& o = t.e.scene().createObject("Loader");
             engine::GameObject& picture = t.e.scene().createObject("Loading Picture", &o);
             picture.setActive(false);
             auto& l = o.addComponent<LevelLoader>();
             l.LoadingScene = engine::ObjectRef(picture);
             l.LoadLevel();
             EXPECT_TRUE(picture.activeSelf()) << "the loading picture shows at once";
         },
         1, false, false, "FadeIn"},
    };
    for (const auto& r : rows) {
        FlowRig t;
        r.begin(t);
        bool held = false;
        for (int i = 0; i < 200 && t.e.scene().currentIndex() != r.scene; ++i) {
            t.run.step(1);
            if (t.e.isLoading() && t.fade().speed == 0) held = true;
        }
        ASSERT_EQ(t.e.scene().currentIndex(), r.scene) << r.routine;
        t.run.step(2);  // the routine sees its load done
        EXPECT_EQ(held, r.held) << r.routine;
        EXPECT_EQ(t.fade().speed, 1.0f) << r.routine;
        EXPECT_EQ(t.cog()->activeSelf(), r.cogShown) << r.routine;
        EXPECT_EQ(t.fade().currentState(), r.fadeState) << r.routine;
        EXPECT_EQ(t.log.count(engine::LogLevel::error), 0) << r.routine;
    }
}

TEST(Load, IgnoresARequestWhileItsLoadIsPending) {
    AtTheChoice t;
    t.firstHalf = false;
    t.loader().Load2();
    t.run.step(lcFrames / 2 + 2);
    ASSERT_TRUE(t.e.isLoading());
    // Ready confirmed again, and the arena choice pressed again, while the garage loads.
    t.loader().Load();
    t.loader().Load2();
    t.run.step(lcFrames);
    EXPECT_TRUE(t.cog()->activeSelf()) << "the indicator stays up";
    EXPECT_EQ(t.fade().speed, 0.0f) << "the fade stays held";
    EXPECT_FALSE(t.log.contains("already pending"));
    t.firstHalf = true;
    ASSERT_TRUE(t.stepUntilScene(2));
    t.run.step(lcFrames * 2);
    EXPECT_EQ(t.e.scene().currentIndex(), 2) << "no arena load follows";
    // Once done, a new request is served.
    t.loader().Load();
    EXPECT_TRUE(t.stepUntilScene(3));
}

TEST(Load, UnloadableSceneReleasesTheFade) {
    for (const char* map : {"", "Nowhere"}) {
        AtTheChoice t;
        t.e.scene().find(std::string(names::gameSetup))->getComponent<GameSetup>()->setMap(map);
        t.loader().Load();
        t.run.step(lcFrames / 2 + 2);
        EXPECT_TRUE(t.log.contains("cannot load", engine::LogLevel::error)) << map;
        EXPECT_EQ(t.fade().speed, 1.0f) << map;
        EXPECT_EQ(t.fade().currentState(), "FadeIn") << map << ": the picture comes back";
        EXPECT_FALSE(t.cog()->activeSelf()) << map;
        EXPECT_EQ(t.e.scene().currentIndex(), 1) << map;
        t.e.scene().find(std::string(names::gameSetup))->getComponent<GameSetup>()->setMap("Arena");
        t.loader().Load();
        EXPECT_TRUE(t.stepUntilScene(3)) << map << ": a later request is served";
    }
}

TEST(LevelLoadingScreen, MissingCogSkipsOnlyTheIndicator) {
    // The arena choice entered without the menu (the level loader's way in): no "cog", no "FadeImage".
    FlowRig t(false);
    ASSERT_TRUE(t.e.loadSceneNow(1));
    t.run.step(1);
    EXPECT_FALSE(t.loader().cog);
    EXPECT_FALSE(t.loader().animColorFade.get());
    t.loader().Load2();
    EXPECT_TRUE(t.stepUntilScene(2));
    EXPECT_EQ(t.log.count(engine::LogLevel::error), 0);
}

TEST(EventSystemChecker, AddsOneOnlyWhenNoneExists) {
    engine::HeadlessRunner run;
    engine::Engine& e = run.engine();
    e.addScene("Bare", [](engine::Scene& s) { s.createObject("Floor"); });
    e.addScene("Own", [](engine::Scene& s) { ui::ensureEventSystem(s); });
    e.addScene("Checker", [](engine::Scene& s) {
        engine::GameObject& o = s.createObject("Checker");
        o.keepAcrossSceneLoads();
        o.addComponent<EventSystemChecker>();
    });
    auto dispatchers = [&] { return e.scene().findAllOfType<ui::EventSystem>().size(); };
    ASSERT_TRUE(e.loadSceneNow("Checker"));
    EXPECT_EQ(dispatchers(), 1u) << "the first scene's load counts too";
    ASSERT_TRUE(e.loadSceneNow("Bare"));
    EXPECT_EQ(dispatchers(), 1u);
    EXPECT_EQ(e.scene().findAllNamed("EventSystem").size(), 1u);
    auto* made = e.scene().find("EventSystem");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->getComponent<ui::StandaloneInputModule>(), nullptr);
    EXPECT_TRUE(made->getComponent<ui::StandaloneInputModule>()->forceModuleActive);
    EXPECT_NE(made->getComponent<ui::TouchInputModule>(), nullptr);
    ASSERT_TRUE(e.loadSceneNow("Own"));
    EXPECT_EQ(dispatchers(), 1u) << "a scene with its own gets none";
}

}  // namespace
}  // namespace gearbrawl::tests
