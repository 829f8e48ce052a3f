// A small UI scene: cameras for the two halves, canvases on them, and helpers to tap and drag.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/input/devices.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"

namespace gearbrawl::engine::ui {

// Records what bound controls call.
class Recorder final : public Behaviour {
public:
    int presses = 0;
    std::vector<float> values;
    void pressed() { ++presses; }
    void record(float v) { values.push_back(v); }
    GB_FIELDS(Recorder, pressed, record);
};

struct UiFixture : ::testing::Test {
    Engine engine;
    Scene& scene = engine.scene();
    Recorder& recorder = scene.createObject("Recorder").addComponent<Recorder>();

    Binding bind(const char* operation, std::string argument = {}) {
        return Binding{ObjectRef(recorder.object()), "Recorder", operation, std::move(argument)};
    }
    // A canvas over the whole 1280 x 720 screen at scale 1 (layout units are pixels).
    Canvas& screenCanvas(const char* name = "Canvas") {
        auto& c = scene.createObject(name).addComponent<Canvas>();
        c.referenceResolution = {1280, 720};
        return c;
    }
    // A camera on one half of the screen and a canvas on it at scale 1.
    Canvas& halfCanvas(int player, bool turned, const char* name) {
        auto& camObject = scene.createObject(std::string("Camera ") + name);
        auto& cam = camObject.addComponent<Camera>();
        cam.rect = player == 1 ? Rect{0, 0, 0.5f, 1} : Rect{0.5f, 0, 0.5f, 1};
        cam.turned = turned;
        auto& c = scene.createObject(name, &camObject).addComponent<Canvas>();
        c.camera = Ref<Camera>(cam);
        c.referenceResolution = {640, 720};
        return c;
    }
    GameObject& widget(GameObject& parent, std::string name, Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f},
                       Vec2 anchor = {0, 0}) {
        auto& o = scene.createObject(std::move(name), &parent);
        o.addComponent<RectTransform>().place(anchor, position, size, pivot);
        return o;
    }
    Button& button(GameObject& parent, std::string name, Vec2 position, Vec2 size = {100, 50}) {
        auto& o = widget(parent, std::move(name), position, size);
        o.addComponent<Image>();
        auto& b = o.addComponent<Button>();
        b.onClick.push_back(bind("pressed"));
        return b;
    }
    EventSystem& dispatcher() { return ensureEventSystem(scene); }

    // A touch held still for one frame, then lifted.
    void tap(Vec2 pixel) {
        inputOf(engine).holdTouch(pixel, 1);
        engine.stepFrames(2);
    }
    // A touch that goes down at `from` and stays there (id 7) until lift().
    void touchDown(Vec2 pixel) {
        inputOf(engine).setTouches({Touch{7, TouchPhase::began, pixel, {}}});
        engine.stepFrames(1);
        inputOf(engine).setTouches({Touch{7, TouchPhase::stationary, pixel, {}}});
    }
    void dragTo(Vec2 pixel) {
        inputOf(engine).setTouches({Touch{7, TouchPhase::moved, pixel, {}}});
        engine.stepFrames(1);
        inputOf(engine).setTouches({Touch{7, TouchPhase::stationary, pixel, {}}});
    }
    void lift(Vec2 pixel) {
        inputOf(engine).setTouches({Touch{7, TouchPhase::ended, pixel, {}}});
        engine.stepFrames(1);
        inputOf(engine).setTouches({});
        engine.stepFrames(1);
    }
};

}  // namespace gearbrawl::engine::ui
