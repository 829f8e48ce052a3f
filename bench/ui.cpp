// Costs of the match screen's UI per frame: dispatching touches and keys through both players'
// canvases, and building the quads the renderer draws (texts laid out once, then cached).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/devices.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"

namespace gearbrawl::engine::ui {
namespace {

// Two halves like the match screen: per player a health bar, a kill count, a stick and four fire
// buttons with labels, plus a time bar and an end screen text.
struct MatchScreen {
    Engine engine;
    std::vector<Canvas*> canvases;

    GameObject& widget(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
        auto& o = engine.scene().createObject(name, &parent);
        o.addComponent<RectTransform>().place(anchor, position, size);
        return o;
    }

    MatchScreen() {
        log::setPrinting(false);
        Scene& s = engine.scene();
        ensureEventSystem(s);
        for (int p = 1; p <= 2; ++p) {
            auto& camObject = s.createObject("Camera " + std::to_string(p));
            auto& cam = camObject.addComponent<Camera>();
            cam.rect = p == 1 ? Rect{0, 0, 0.5f, 1} : Rect{0.5f, 0, 0.5f, 1};
            cam.turned = p == 2;
            auto& canvas = s.createObject("Canvas", &camObject).addComponent<Canvas>();
            canvas.camera = Ref<Camera>(cam);
            canvas.referenceResolution = {640, 720};
            canvases.push_back(&canvas);
            GameObject& root = canvas.object();
            widget(root, "Healthbar", {0.5f, 1}, {0, -30}, {400, 24}).addComponent<Image>();
            auto& kills = widget(root, "Kills", {0, 1}, {80, -80}, {120, 60}).addComponent<Text>();
            kills.text = "3";
            kills.fontSize = 48;
            auto& stick = widget(root, "Stick", {0, 0}, {130, 130}, {200, 200});
            stick.addComponent<Image>();
            stick.addComponent<VirtualStick>().player = p;
            for (int i = 0; i < 4; ++i) {
                auto& b = widget(root, "Fire " + std::to_string(i), {1, 0}, {-70.0f - (i % 2) * 110, 60.0f + (i / 2) * 110},
                                 {100, 100});
                b.addComponent<Image>();
                b.addComponent<Button>().shortcut = controlsOf(p).fire[static_cast<std::size_t>(i)];
                auto& label = widget(b, "Label", {0.5f, 0.5f}, {0, 0}, {100, 100}).addComponent<Text>();
                label.text = i == 0 ? "<b>Front</b>" : i == 1 ? "Back" : i == 2 ? "Top" : "<color=orange>Utility</color>";
                label.fontSize = 20;
                label.alignment = TextAnchor::middleCenter;
            }
        }
        engine.stepFrames(2);
    }
};

void DispatchTwoTouchesOnTheMatchScreen(benchmark::State& state) {
    MatchScreen m;
    auto& ui = uiSystemOf(m.engine);
    Input& input = engine::inputOf(m.engine);
    int frame = 0;
    for (auto _ : state) {
        // Player 1 holds its stick and Player 2 taps a fire button, over and over.
        float x = 130 + static_cast<float>(frame % 40);
        input.setTouches({Touch{1, frame == 0 ? TouchPhase::began : TouchPhase::moved, {x, 140}, {1, 0}},
                          Touch{2, frame % 2 ? TouchPhase::ended : TouchPhase::began, {700, 660}, {}}});
        input.afterInput();
        ui.afterInput();
        ++frame;
    }
}
BENCHMARK(DispatchTwoTouchesOnTheMatchScreen);

// The common frame: nobody touches the screen and no key goes down, so no shortcut is looked for.
void DispatchAFrameWithoutInput(benchmark::State& state) {
    MatchScreen m;
    auto& ui = uiSystemOf(m.engine);
    Input& input = inputOf(m.engine);
    for (auto _ : state) {
        input.afterInput();
        ui.afterInput();
    }
}
BENCHMARK(DispatchAFrameWithoutInput);

// A fire key tapped every other frame: the frames it goes down look for the buttons it presses.
void DispatchAFireKeyTappedEveryOtherFrame(benchmark::State& state) {
    MatchScreen m;
    auto& ui = uiSystemOf(m.engine);
    Input& input = inputOf(m.engine);
    input.bindButton("P1 Fire1", {"q"});
    bool down = false;
    for (auto _ : state) {
        input.setKey("q", down = !down);
        input.afterInput();
        ui.afterInput();
    }
}
BENCHMARK(DispatchAFireKeyTappedEveryOtherFrame);

void BuildTheMatchScreensQuads(benchmark::State& state) {
    MatchScreen m;
    std::vector<OverlayList> lists;
    std::size_t quads = 0;
    for (auto _ : state) {
        lists.clear();
        for (Canvas* c : m.canvases) c->collectOverlay(lists);
        quads = 0;
        for (const auto& l : lists) quads += l.quads.size();
        benchmark::DoNotOptimize(lists.data());
    }
    state.counters["quads"] = static_cast<double>(quads);
}
BENCHMARK(BuildTheMatchScreensQuads);

// A score text that changes every frame: layout is redone each time.
void LayOutAChangingText(benchmark::State& state) {
    MatchScreen m;
    auto* kills = m.canvases[0]->object().findChild("Kills")->getComponent<Text>();
    std::vector<OverlayList> lists;
    int n = 0;
    for (auto _ : state) {
        kills->text = std::to_string(n++ % 100) + " - 7";
        lists.clear();
        m.canvases[0]->collectOverlay(lists);
        benchmark::DoNotOptimize(lists.data());
    }
}
BENCHMARK(LayOutAChangingText);

}  // namespace
}  // namespace gearbrawl::engine::ui
BENCHMARK_MAIN();
