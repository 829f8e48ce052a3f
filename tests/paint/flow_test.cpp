// From the garage's paint button to the arena: what each player paints with the wheel and a finger
// on the model is, pixel for pixel, what that player's robot wears in the match.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "common/names.h"
#include "content/garage_hands.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "content/scenes.h"
#include "content/session.h"
#include "engine/audio/audio.h"
#include "engine/console/runner.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/png.h"
#include "engine/render/renderer.h"
#include "paint/ColorWheel.h"
#include "paint_rig.h"
#include "support/gl.h"

namespace gearbrawl::tests {
namespace {

using engine::GameObject;
using engine::Vec2;

// Runs the game headless with its user folder pointed at a temporary one, and gives both tests the
// few steps they share: wait, touch, find a player's paint screen and its file. The member order
// matters. `e` refers into `run`, so it comes after it, and `data` comes first so that it is
// destroyed last, once the engine that may write there is gone.
struct FlowRun {
    TempFolder data{"gearbrawl-paint-flow"};
    engine::HeadlessRunner run;
    engine::Engine& e = run.engine();

    FlowRun() {
        engine::log::setPrinting(false);
        engine::files::setUserFolder(data.path);
        engine::installAudio(e, true);
        content::registerScenes(e);
        content::session(e).quickStart.garage = true;
    }
    // The condition is asked before each frame and once more after the last, so one that already
    // holds costs no frames and one that comes true in the final frame still counts. It can be
    // called again after it has returned true, so it must not have side effects.
    bool stepUntil(const std::function<bool()>& done, int frames = 3000) {
        for (int i = 0; i < frames && !done(); ++i) run.step(1);
        return done();
    }
    std::string suffix(int p) { return p == 1 ? " (Player 1)" : " (Player 2)"; }
    // The paint screen hangs off the player's garage view; hidden, a search by name finds it not.
    GameObject& screen(int p) {
        // Nothing along this chain is checked, so the garage must be loaded first. The first test
        // asserts the camera and its component before it calls this.
        return *content::garageHands::cameraOf(e.scene(), p)->getComponent<PaintScreen>()->painter.get();
    }
    // A finger held for a few frames at a screen pixel, then lifted.
    void hold(Vec2 at, int frames = 3) {
        // The emptied touch list gets a frame of its own, so that two holds in a row are two
        // touches and not one finger that jumps.
        run.input().setTouches({{1, engine::TouchPhase::stationary, at, {}}});
        run.step(frames);
        run.input().setTouches({});
        run.step(1);
    }
    Vec2 onScreen(engine::Camera& cam, engine::Vec3 world) {
        engine::Vec3 s = cam.worldToScreenPoint(world);
        return {s.x, s.y};
    }
    std::filesystem::path file(int p) { return data.path / (p == 1 ? "Robo1paint.png" : "Robo2paint.png"); }
};

TEST(PaintFlow, WhatWasPaintedIsWhatFights) {
    FlowRun f;
    // The offscreen size also fixes the pixel space of the touches: 1280 wide, with Player 1's
    // half at x below 640.
    if (!engine::rendererOf(f.e).openOffscreen(1280, 720)) GEARBRAWL_WITHOUT_GL("no offscreen GL on this machine");
    ASSERT_TRUE(f.e.loadSceneNow(std::string(content::quickStartScene)));
    // Index 2 is the garage. The quick start gets there over a number of frames, so the test waits
    // for it instead of assuming it is current straight after the load.
    ASSERT_TRUE(f.stepUntil([&] { return f.e.scene().currentIndex() == 2; }));
    f.run.step(2);

    const float hues[2] = {0.0f, 0.6f};  // red for one, blue for the other
    for (int p = 1; p <= 2; ++p) {
        SCOPED_TRACE("player " + std::to_string(p));
        GameObject* camera = content::garageHands::cameraOf(f.e.scene(), p);
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(camera->getComponent<PaintScreen>(), nullptr);
        // `rfind("ok", 0)` can match only at position 0, so comparing it with 0 asks whether the
        // reply starts with "ok".
        ASSERT_EQ(f.run.press("Camera" + f.suffix(p) + "/Canvas/Paint Button").rfind("ok", 0), 0u);
        f.run.step(2);
        ASSERT_TRUE(f.screen(p).activeSelf());

        // A touch on the ring picks the hue; the triangle's hue corner makes it the full colour.
        GameObject& wheel = *f.screen(p).findChild("_MainScene/Color Wheel");
        auto& selector = *wheel.getComponentInChildren<ColorWheel>();
        // The hue is a fraction of a full turn, clockwise from the top, because the sine goes to x
        // and the cosine to y. Hue 0 gives (0, 0.235), straight up; hue 0.6 is 216 degrees and
        // gives about (-0.138, -0.190), at the lower left.
        float a = hues[p - 1] * 2 * 3.14159265f;
        f.hold(f.onScreen(*selector.refCamera.get(), wheel.transformPoint({std::sin(a) * 0.235f, std::cos(a) * 0.235f, 0})));
        f.hold(f.onScreen(*selector.refCamera.get(), wheel.transformPoint({ColorWheel::hueCorner.x, ColorWheel::hueCorner.y, 0})));

        // A short stroke on the model.
        GameObject& model = *f.screen(p).findChild("_MainScene/Paint Model");
        // The model is seen through a camera beside it in the paint screen, not through the garage
        // camera, so the touch pixels must be projected with this one.
        auto& sceneCamera = *model.parent()->findChild("Model Camera")->getComponent<engine::Camera>();
        for (float dx : {-20.0f, 0.0f, 20.0f}) f.hold(f.onScreen(sceneCamera, model.position()) + Vec2{dx, 0}, 1);

        ASSERT_EQ(f.run.press("Paint Screen" + f.suffix(p) + "/Paint Interface/Close Button").rfind("ok", 0), 0u);
        f.run.step(2);
        EXPECT_FALSE(f.screen(p).activeSelf());
        // The file has to be on disk once the screen is closed, before anyone presses Ready.
        ASSERT_TRUE(std::filesystem::exists(f.file(p)));
    }
    // Ready waits for a second loop so that both players have painted and closed before the match
    // can begin.
    for (int p = 1; p <= 2; ++p) {
        ASSERT_EQ(f.run.press("Camera" + f.suffix(p) + "/Canvas/ReadyButton").rfind("ok", 0), 0u);
        f.run.step(2);
    }
    ASSERT_TRUE(f.stepUntil([&] { return names::isArenaScene(f.e.scene().currentIndex()); }));
    f.run.step(2);

    // Pixels of a pure colour in a picture.
    auto pixelsOf = [](const engine::Image& img, engine::Color c) {
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                engine::Color got = img.get(x, y);
                // A pixel counts when red, green and blue are each within 0.1 of the wanted
                // colour; alpha is ignored. The soft edge of a stroke is mostly left out, so the
                // count stands for its solid part.
                n += std::abs(got.r - c.r) < 0.1f && std::abs(got.g - c.g) < 0.1f && std::abs(got.b - c.b) < 0.1f;
            }
        return n;
    };
    // These are the hues above at full strength. Hue 0.6 lies between cyan at 0.5 and blue at 2/3,
    // where green falls from 1 to 0, which leaves 0.4.
    const engine::Color painted[2] = {{1, 0, 0, 1}, {0, 0.4f, 1, 1}};
    engine::Image files[2];
    for (int p = 1; p <= 2; ++p) {
        SCOPED_TRACE("player " + std::to_string(p));
        auto bytes = engine::files::readFile(f.file(p));
        ASSERT_TRUE(bytes);
        auto file = engine::png::decode(*bytes);
        ASSERT_TRUE(file);
        GameObject* robot = f.e.scene().find(p == 1 ? names::robot1 : names::robot2);
        ASSERT_NE(robot, nullptr);
        GameObject* chassis = robot->findChild(std::string(names::body) + "/Chassis");
        ASSERT_NE(chassis, nullptr);
        auto texture = chassis->getComponent<engine::MeshRenderer>()->material().mainTexture();
        ASSERT_NE(texture, nullptr);
        const engine::Image& worn = texture->image();
        ASSERT_EQ(worn.width, file->width);
        ASSERT_EQ(worn.height, file->height);
        ASSERT_EQ(worn.channels, file->channels);
        // PNG loses nothing, so the comparison is exact and needs no tolerance.
        EXPECT_TRUE(worn.pixels == file->pixels) << "the robot wears its player's file";
        EXPECT_GT(pixelsOf(*file, painted[p - 1]), 100) << "the stroke in the chosen colour is in the file";
        files[p - 1] = *file;
    }
    EXPECT_EQ(pixelsOf(files[0], painted[1]), 0) << "Player 2's colour stays off Player 1's robot";
    EXPECT_EQ(pixelsOf(files[1], painted[0]), 0) << "Player 1's colour stays off Player 2's robot";
}

// While a player paints, strokes on the model must not reach the garage controls beneath the
// paint screen: the slot selectors beside the robot are canvases of their own, hidden with it.
TEST(PaintFlow, StrokesDoNotReachTheSlotSelectorsBeneath) {
    FlowRun f;
    if (!engine::rendererOf(f.e).openOffscreen(1280, 720)) GEARBRAWL_WITHOUT_GL("no offscreen GL on this machine");
    ASSERT_TRUE(f.e.loadSceneNow(std::string(content::quickStartScene)));
    ASSERT_TRUE(f.stepUntil([&] { return f.e.scene().currentIndex() == 2; }));
    f.run.step(2);
    auto& ui = engine::ui::uiSystemOf(f.e);
    std::string why;
    // Nothing has been pressed yet, so the next press towards a Saw Gun in slot 0 is the front
    // slot's selector itself.
    GameObject* selector = content::garageHands::nextPressToBuy(f.e.scene(), 1, 0, "Saw Gun", why);
    ASSERT_NE(selector, nullptr) << why;
    auto onSelector = [&](Vec2 pixel) {
        engine::ui::Selectable* c = ui.controlAt(pixel);
        // The control found may be a part of the selector, so its parents are searched as well. A
        // pixel with no control gives false.
        for (GameObject* o = c ? &c->object() : nullptr; o; o = o->parent())
            if (o == selector) return true;
        return false;
    };
    std::vector<Vec2> pixels;
    // One probe in the middle of every 8 by 8 cell of Player 1's half, 80 columns by 90 rows. They
    // are taken while the garage is showing, so that the same pixels can be asked again under the
    // paint screen.
    for (float y = 4; y < 720; y += 8)
        for (float x = 4; x < 640; x += 8)
            if (onSelector({x, y})) pixels.push_back({x, y});
    // Without a pixel here the loop below would check nothing and pass, and `front()` and `back()`
    // would be undefined.
    ASSERT_FALSE(pixels.empty()) << "the front slot's selector is on Player 1's half";

    ASSERT_EQ(f.run.press("Camera (Player 1)/Canvas/Paint Button").rfind("ok", 0), 0u);
    f.run.step(2);
    ASSERT_TRUE(f.screen(1).activeSelf());
    for (Vec2 at : pixels) EXPECT_FALSE(onSelector(at)) << "at " << at.x << ", " << at.y;
    // Real touches on the first, middle and last of those pixels try the input path too, not just
    // the lookup.
    for (Vec2 at : {pixels.front(), pixels[pixels.size() / 2], pixels.back()}) f.hold(at);
    EXPECT_EQ(content::garageHands::closeButton(f.e.scene(), 1), nullptr) << "no selection panel opened";
}

}  // namespace
}  // namespace gearbrawl::tests
