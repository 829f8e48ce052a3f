// The colour wheel: hue from the ring, mix from the triangle, and the class-wide colour.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/console/runner.h"
#include "paint/ColorSelector.h"
#include "paint/ColorSelector2.h"
#include "paint_rig.h"

namespace gearbrawl::tests {
namespace {

using engine::Color;
using engine::Vec2;

// The expected colours are written to three decimals, so the tolerance leaves room for their
// rounding. Alpha is compared as well.
void expectColor(Color got, Color want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 0.003f) << what;
    EXPECT_NEAR(got.g, want.g, 0.003f) << what;
    EXPECT_NEAR(got.b, want.b, 0.003f) << what;
    EXPECT_NEAR(got.a, want.a, 0.003f) << what;
}

// A wheel with its two markers and no camera, for calling the selection methods directly. `run`
// has to stay the first member, since the references after it are initialised from its scene.
struct WheelRig {
    engine::HeadlessRunner run;
    engine::GameObject& o = run.scene().createObject("Wheel");
    ColorSelector& wheel = o.addComponent<ColorSelector>();
    // The markers are children of the wheel, so their local positions are in the same coordinates
    // as the points passed to the selection methods.
    engine::GameObject& outer = run.scene().createObject("Outer", &o);
    engine::GameObject& inner = run.scene().createObject("Inner", &o);
    WheelRig() {
        wheel.outerCursor = engine::ObjectRef(&outer);
        wheel.innerCursor = engine::ObjectRef(&inner);
        // The markers are assigned before this first frame, and the frame runs before a test makes
        // its first selection.
        run.step(1);
    }
};

TEST(ColorWheel, MixesAsTheWheelShows) {
    struct Ring {
        const char* what;
        Vec2 touch;
        float hue;
        Color colour;
        engine::Vec3 marker;
    };
    // Hue is the fraction of a turn clockwise from the top. Only the direction of the touch
    // counts: distances from 0.23 to 0.5 all put the marker at radius 0.225. A quarter turn is
    // 0.25 * 6 = 1.5 sixths, halfway from yellow to green, so red is 0.5 and green 1.
    const Ring rings[] = {
        {"straight above: red", {0, 0.3f}, 0, {1, 0, 0, 1}, {0, 0.225f, 0}},
        {"straight right", {0.24f, 0}, 0.25f, {0.5f, 1, 0, 1}, {0.225f, 0, 0}},
        {"straight down: cyan", {0, -0.23f}, 0.5f, {0, 1, 1, 1}, {0, -0.225f, 0}},
        {"straight left", {-0.5f, 0}, 0.75f, {0.5f, 0, 1, 1}, {-0.225f, 0, 0}},
    };
    for (const Ring& r : rings) {
        WheelRig w;
        w.wheel.SelectOuterColor(r.touch);
        EXPECT_NEAR(w.wheel.selectorAngle, r.hue, 1e-4f) << r.what;
        expectColor(w.wheel.selectedColor, r.colour, r.what);
        engine::Vec3 m = w.outer.localPosition();
        EXPECT_NEAR(m.x, r.marker.x, 1e-4f) << r.what;
        EXPECT_NEAR(m.y, r.marker.y, 1e-4f) << r.what;
    }

    struct Point {
        const char* what;
        Vec2 at;
        bool accepted;
        Color colour;  // with red as the hue
    };
    // The values fit three weights that add up to 1, for the hue, white and black corners. The
    // centre has 0.538 hue, 0.231 white and 0.231 black, so red is 0.538 + 0.231 = 0.769 and the
    // other channels are 0.231. At {-0.09, 0} black is about -0.079, still accepted, and red
    // becomes 0.538 + 0.542, about 1.079.
    const Point points[] = {
        {"centre at the start", {0, 0}, true, {0.769f, 0.231f, 0.231f, 1}},
        {"the hue corner is the pure hue", {0, 0.125f}, true, {1, 0, 0, 1}},
        {"just inside the hue weight's limit", {0, -0.09f}, true, {0.602f, 0.398f, 0.398f, 1}},
        {"beyond the hue weight's limit", {0, -0.12f}, false, {}},
        {"the white corner", {-0.145f, -0.145f}, false, {}},
        {"the black corner", {0.145f, -0.145f}, false, {}},
        {"outside the black weight's side, within -0.15: over 1, unclamped", {-0.09f, 0}, true,
         {1.079f, 0.542f, 0.542f, 1}},
        {"outside the black weight's side, beyond -0.15", {-0.13f, -0.02f}, false, {}},
        {"outside the white weight's side, within -0.15: below 0, unclamped", {0.1f, -0.02f}, true,
         {0.387f, -0.076f, -0.076f, 1}},
        {"outside the white weight's side, beyond -0.15", {0.13f, -0.02f}, false, {}},
    };
    for (const Point& p : points) {
        // Every row gets a new wheel, because a wheel keeps its hue and its mix point from one
        // call to the next.
        WheelRig w;
        Color before = w.wheel.finalColor;
        w.wheel.SelectInnerColor(p.at);
        if (p.accepted) {
            expectColor(w.wheel.finalColor, p.colour, p.what);
            EXPECT_NEAR(w.inner.localPosition().x, p.at.x, 1e-6f) << p.what << ": the marker goes where the touch was";
            EXPECT_NEAR(w.inner.localPosition().y, p.at.y, 1e-6f) << p.what;
        } else {
            expectColor(w.wheel.finalColor, before, p.what);
            // Checking y is enough: the marker starts at 0 and every refused row has a y other
            // than 0.
            EXPECT_NEAR(w.inner.localPosition().y, 0, 1e-6f) << p.what << ": a refused point leaves the marker";
        }
    }

    // A new hue mixes the kept point again.
    WheelRig w;
    // Half a turn gives cyan. With the centre's weights unchanged, green and blue take the 0.769
    // that red had, and red drops to 0.231.
    w.wheel.SelectOuterColor({0, -0.3f});
    expectColor(w.wheel.finalColor, {0.231f, 0.769f, 0.769f, 1}, "cyan at the kept centre");

    struct Hsv {
        float h, s, v;
        Color want;
    };
    // The sixths are where one pair of channels hands over to the next. Hue 1 is red again, and
    // -0.1 acts as 0.9: 5.4 sixths, so blue has fallen to 0.6 on the way from magenta to red. A
    // hue of 1.4 is not wrapped and gives black.
    const Hsv edges[] = {
        {0, 1, 1, {1, 0, 0, 1}},          {1.0f / 6, 1, 1, {1, 1, 0, 1}}, {2.0f / 6, 1, 1, {0, 1, 0, 1}},
        {3.0f / 6, 1, 1, {0, 1, 1, 1}},   {4.0f / 6, 1, 1, {0, 0, 1, 1}}, {5.0f / 6, 1, 1, {1, 0, 1, 1}},
        {1, 1, 1, {1, 0, 0, 1}},          {0.3f, 0, 0.4f, {0.4f, 0.4f, 0.4f, 1}}, {0.3f, 1, 0, {0, 0, 0, 1}},
        {-0.1f, 1, 1, {1, 0, 0.6f, 1}},   {1.4f, 1, 1, {0, 0, 0, 1}},
    };
    for (const Hsv& x : edges) expectColor(ColorWheel::HSVToRGB(x.h, x.s, x.v), x.want, "HSVToRGB");
}

TEST(ColorWheel, TouchesThatHitNothingChangeNothing) {
    // Here the touches go through the real paint screen, so the camera and the collider decide
    // what is hit.
    PaintRig rig;
    rig.open(1);
    auto& wheelObject = *rig.paintScreen(1).findChild("_MainScene/Color Wheel");
    auto& wheel = *wheelObject.getComponent<ColorSelector>();
    Color before = wheel.finalColor;
    auto* cam = wheel.refCamera.get();
    ASSERT_NE(cam, nullptr);
    // Inside the wheel's view but beside the disc: no collider there.
    engine::Rect r = cam->pixelRect();
    // Two pixels in from the corner of the view is outside the round disc.
    rig.run.touch({r.x + 2, r.y + 2}, 2);
    expectColor(wheel.finalColor, before, "a miss");
    // On the ring straight above the centre: red at full strength stays; on the right: a new hue.
    engine::Vec3 right = wheelObject.transformPoint({0.235f, 0, 0});
    // The point goes from the wheel's space to the world and then to the screen, so the touch
    // follows the wheel if the layout moves.
    engine::Vec3 s = cam->worldToScreenPoint(right);
    rig.run.touch({s.x, s.y}, 2);
    EXPECT_NEAR(wheel.selectorAngle, 0.25f, 0.02f);
}

TEST(ColorWheel, GetColorIsSafeWithoutASelector) {
    engine::HeadlessRunner run;
    Color start = ColorWheel::startColor();
    expectColor(ColorSelector::GetColor(run.engine()), start, "before any selector");
    auto& o = run.scene().createObject("Wheel");
    auto& wheel = o.addComponent<ColorSelector2>();
    run.step(1);
    wheel.SelectOuterColor({0, -0.3f});
    expectColor(ColorSelector2::GetColor(run.engine()), wheel.finalColor, "the registered one");
    // A ColorSelector2 is present, but no ColorSelector, so the latter still answers with the
    // start colour.
    expectColor(ColorSelector::GetColor(run.engine()), start, "each class keeps its own");
    // `wheel` and `o` must not be used from here on. GetColor has to notice the removal and fall
    // back to the start colour.
    run.scene().destroy(o);
    run.step(2);
    expectColor(ColorSelector2::GetColor(run.engine()), start, "after its removal");
}

}  // namespace
}  // namespace gearbrawl::tests
