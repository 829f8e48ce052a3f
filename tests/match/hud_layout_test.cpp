// The match screen at every window shape: the HUD's rectangles stay apart and on their half, and
// in a narrow window the sticks move under a finger in both halves and both layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "arena_fixture.h"
#include "content/session.h"
#include "engine/input/devices.h"
#include "engine/ui/ui.h"

namespace gearbrawl::testing {
namespace {

using engine::Rect;
using engine::ScreenLayout;
using engine::Vec2;

// Matches are opened at many window sizes and in both layouts, and the widgets' rectangles, turned
// into screen pixels, are checked for overlaps and for staying on their half. The size and the
// layout are set before the match starts, and one frame runs before anything is measured. matchHud
// collects the rectangles for the checks, and onScreen does the conversion for them and for the
// touch test, which puts a finger on the sticks and reads the axis each one drives.
struct Shape {
    const char* name;
    int width, height;
};

// A player's half ranges from 250 pixels wide in the 500 windows to 1280 in the 2560 ones.
constexpr Shape shapes[] = {
    {"narrow 500 x 700", 500, 700},     {"narrow and tall 500 x 1080", 500, 1080}, {"square 800 x 800", 800, 800},
    {"phone portrait 720 x 1280", 720, 1280}, {"reference 1280 x 720", 1280, 720}, {"laptop 1366 x 768", 1366, 768},
    {"full HD 1920 x 1080", 1920, 1080}, {"short and wide 2560 x 700", 2560, 700}, {"ultrawide 2560 x 1080", 2560, 1080},
};

// The half is also the index into the test's array of halves, where 0 is the whole window.
struct Placed {
    std::string name;
    int half;  // 1 or 2; 0: the shared clock
    Rect screen;
};

class HudShapes : public Arena {
protected:
    void open(Shape shape, ScreenLayout layout) {
        engine::rendererOf(e).setScreenSize(shape.width, shape.height);
        content::session(e).layout = layout;
        startMatch();
        runner.step(1);
    }

    // The screen pixels a widget covers (the bounding box of its turned, scaled rectangle).
    static Rect onScreen(engine::GameObject& o) {
        auto node = engine::ui::locate(o);
        // A widget that cannot be located gives an empty rectangle, which the check for a width
        // above 1 then reports.
        if (!node) return {};
        // The right-hand factor applies first: from the widget to its canvas, then from the canvas
        // to the screen.
        auto toScreen = node->canvas->canvasToScreen() * node->toCanvas;
        const Rect& r = node->rect;
        // All four corners are needed because a turned widget swaps its edges. After a half turn x
        // values of 10 and 30 become -10 and -30, so the left edge comes from the old right one.
        Vec2 corners[] = {{r.x, r.y}, {r.xMax(), r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}};
        // The start values lie far outside any window, so the first corner replaces all four.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (Vec2 c : corners) {
            Vec2 p = toScreen.apply(c);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }

    std::vector<Placed> matchHud() {
        std::vector<Placed> out;
        for (int p = 1; p <= 2; ++p) {
            std::string who = p == 1 ? " (Player 1)" : " (Player 2)";
            std::vector<std::string> names = {std::string(p == 1 ? names::healthbar1 : names::healthbar2),
                                              "Kills" + who, "Stick" + who, "View" + who,
                                              "Clock" + who, "Pause" + who};
            // The lookup finds hidden objects as well, so the fire buttons are measured whether or
            // not they are shown.
            for (auto n : p == 1 ? names::fireButtons1 : names::fireButtons2) names.emplace_back(n);
            for (const auto& n : names) out.push_back({n, p, onScreen(get(n))});
        }
        out.push_back({"Time Bar", 0, onScreen(get("Time Bar"))});
        return out;
    }
};

bool overlap(const Rect& a, const Rect& b) {
    constexpr float touching = 0.01f;  // shared edges are not an overlap
    // Two rectangles overlap only if they do so on both axes. If one ends at x = 100 and the other
    // starts there, 100 + 0.01 < 100 is false, so neighbours pass.
    return a.x + touching < b.xMax() && b.x + touching < a.xMax() && a.y + touching < b.yMax() &&
           b.y + touching < a.yMax();
}

bool inside(const Rect& inner, const Rect& outer) {
    // The slack allows for rounding: an edge at 250.005 still fits a half that ends at 250.
    constexpr float slack = 0.01f;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.xMax() <= outer.xMax() + slack &&
           inner.yMax() <= outer.yMax() + slack;
}

TEST_F(HudShapes, TheRectanglesStayApartAndOnTheirOwnHalfAtEveryWindowShape) {
    for (ScreenLayout layout : {ScreenLayout::side, ScreenLayout::table}) {
        for (const Shape& shape : shapes) {
            std::string where = std::string(shape.name) + (layout == ScreenLayout::table ? ", table" : ", side");
            open(shape, layout);
            float w = static_cast<float>(shape.width), h = static_cast<float>(shape.height);
            const Rect halves[] = {{0, 0, w, h}, {0, 0, w / 2, h}, {w / 2, 0, w / 2, h}};
            auto hud = matchHud();
            for (std::size_t i = 0; i < hud.size(); ++i) {
                // An empty rectangle at the origin would pass the overlap check, and on the left
                // half the containment check too, so the size is tested first.
                EXPECT_GT(hud[i].screen.width, 1) << where << ": " << hud[i].name << " is laid out";
                EXPECT_TRUE(inside(hud[i].screen, halves[hud[i].half])) << where << ": " << hud[i].name << " stays on its half";
                // Starting at i + 1 tests each pair once and never a widget against itself.
                for (std::size_t j = i + 1; j < hud.size(); ++j)
                    EXPECT_FALSE(overlap(hud[i].screen, hud[j].screen))
                        << where << ": " << hud[i].name << " overlaps " << hud[j].name;
            }
            // The end screen's panels fit their halves too.
            match().endScreen.get()->setActive(true);
            for (int p = 1; p <= 2; ++p) {
                auto& panel = *get(p == 1 ? "End (Player 1)" : "End (Player 2)").findChild("Panel");
                EXPECT_TRUE(inside(onScreen(panel), halves[p])) << where << ": Player " << p << "'s end panel";
            }
            // The end screen is hidden again before the next shape opens its match on the same
            // engine.
            match().endScreen.get()->setActive(false);
        }
    }
}

TEST_F(HudShapes, AWindowResizedDuringTheMatchLaysTheHudOutAgain) {
    open({"reference", 1280, 720}, ScreenLayout::side);
    Rect wide = onScreen(get("Kills (Player 1)"));
    engine::rendererOf(e).setScreenSize(500, 700);
    // The new size takes effect in the layout of the next frame, so one has to run before
    // measuring.
    runner.step(1);
    Rect narrow = onScreen(get("Kills (Player 1)"));
    // Shrinking with the window alone would leave x at about 500 / 1280 = 0.39 of its old value,
    // so less than a quarter means that the widget really moved.
    EXPECT_LT(narrow.x, wide.x / 4) << "the kill count moved under the health bar";
    auto hud = matchHud();
    for (std::size_t i = 0; i < hud.size(); ++i)
        for (std::size_t j = i + 1; j < hud.size(); ++j)
            EXPECT_FALSE(overlap(hud[i].screen, hud[j].screen)) << hud[i].name << " overlaps " << hud[j].name;
}

// In a 500 x 700 window with nothing bought (every fire button hidden and locked), a finger on any
// part of a stick drives it: nothing hidden lies over it and swallows the touch.
TEST_F(HudShapes, InANarrowWindowEachStickMovesUnderAFingerInBothLayouts) {
    for (ScreenLayout layout : {ScreenLayout::side, ScreenLayout::table}) {
        open({"narrow", 500, 700}, layout);
        for (int p = 1; p <= 2; ++p) {
            std::string where = "Player " + std::to_string(p) + (layout == ScreenLayout::table ? ", table" : ", side");
            for (auto n : p == 1 ? names::fireButtons1 : names::fireButtons2) {
                ASSERT_FALSE(shown(n)) << where;
                Rect b = onScreen(get(n));
                Vec2 middle{b.x + b.width / 2, b.y + b.height / 2};
                // Something else may lie under this point, or nothing at all; only the hidden
                // button itself must not take the touch.
                EXPECT_NE(engine::ui::uiSystemOf(e).hitAt(middle), &get(n)) << where << ": " << n << " is hidden, no target";
            }
            Rect stick = onScreen(get(p == 1 ? "Stick (Player 1)" : "Stick (Player 2)"));
            Vec2 centre{stick.x + stick.width / 2, stick.y + stick.height / 2};
            float r = stick.width / 2;
            // Down at points across the stick, then pushed to the screen's top edge of the stick.
            const Vec2 downAt[] = {{0, 0}, {0.6f, 0}, {-0.6f, 0}, {0, 0.6f}, {0, -0.6f}, {0.45f, 0.45f}, {-0.45f, -0.45f}};
            for (Vec2 d : downAt) {
                Vec2 start = centre + d * r;
                auto& input = engine::inputOf(e);
                // The finger keeps the id 5 from touch to release, so the three phases belong to
                // one drag.
                input.setTouches({engine::Touch{5, engine::TouchPhase::began, start, {}}});
                runner.step(1);
                // The target is the same for every start, and the axis must be full each time.
                // From 0.6 above the centre the finger travels only 0.4 of the radius, so it is
                // the place of the finger that counts and not the length of the drag.
                Vec2 pushed = centre + Vec2{0, r};
                input.setTouches({engine::Touch{5, engine::TouchPhase::moved, pushed, pushed - start}});
                runner.step(1);
                // Screen up is forward on an upright half and backward on Player 2's turned one.
                float forward = engine::publishedFrameSign(p) * (layout == ScreenLayout::table && p == 2 ? -1.0f : 1.0f);
                const auto& axis = engine::controlsOf(p).vertical;
                EXPECT_NEAR(input.axis(axis), forward, 0.02f) << where << ": down at (" << d.x << ", " << d.y << ")";
                input.setTouches({engine::Touch{5, engine::TouchPhase::ended, pushed, {}}});
                // The release is given one frame of its own, and then a frame with no touches
                // follows, so the next start point begins as a new touch with the axis at 0.
                runner.step(1);
                input.setTouches({});
                runner.step(1);
                EXPECT_FLOAT_EQ(input.axis(axis), 0) << where << ": let go";
            }
        }
    }
}

}  // namespace
}  // namespace gearbrawl::testing
