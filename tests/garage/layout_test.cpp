// The garage at every window shape: each bay's controls stay apart and on their own half, and the
// selection panel fits it, narrow and tall windows included, in both layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "garage/real_garage.h"
#include "content/session.h"
#include "engine/render/renderer.h"

namespace gearbrawl::tests {
namespace {

using engine::Rect;
using engine::Vec2;

// Builds the garage for each pairing of screen layout and window shape and checks the interface in
// screen coordinates. onScreen() turns each control into a screen rectangle, which inside() holds
// to the player's half and overlap() compares with the others. The selection panel is opened only
// after the controls are measured, and closed again before the other player's turn.
struct Shape {
    const char* name;
    int width, height;
};

constexpr Shape shapes[] = {
    {"narrow 800 x 720", 800, 720},        {"narrow 500 x 700", 500, 700},   {"tall 720 x 1280", 720, 1280},
    {"reference 1280 x 720", 1280, 720},   {"full HD 1920 x 1080", 1920, 1080}, {"wide 2560 x 720", 2560, 720},
};

// Maps all four corners and takes their bounds, so the result holds even if the transform turns or
// flips the rectangle. An object without an interface node gives an empty rectangle, which the
// test's width check then rejects.
Rect onScreen(engine::GameObject& o) {
    auto node = engine::ui::locate(o);
    if (!node) return {};
    auto toScreen = node->canvas->canvasToScreen() * node->toCanvas;
    const Rect& r = node->rect;
    Vec2 corners[] = {{r.x, r.y}, {r.xMax(), r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}};
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec2 c : corners) {
        Vec2 p = toScreen.apply(c);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool overlap(const Rect& a, const Rect& b) {
    constexpr float touching = 0.01f;
    return a.x + touching < b.xMax() && b.x + touching < a.xMax() && a.y + touching < b.yMax() && b.y + touching < a.yMax();
}

// Allows 0.01 of rounding on each side.
bool inside(const Rect& inner, const Rect& outer) {
    constexpr float slack = 0.01f;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.xMax() <= outer.xMax() + slack &&
           inner.yMax() <= outer.yMax() + slack;
}

TEST(GarageLayout, EachBaysControlsStayApartAndOnTheirHalfAtEveryWindowShape) {
    for (engine::ScreenLayout layout : {engine::ScreenLayout::side, engine::ScreenLayout::table}) {
        for (const Shape& shape : shapes) {
            std::string where = std::string(shape.name) + (layout == engine::ScreenLayout::table ? ", table" : ", side");
            RealGarage g;
            // Layout and window size are set before the scene loads, so it comes up under them.
            content::session(g.e).layout = layout;
            engine::rendererOf(g.e).setScreenSize(shape.width, shape.height);
            ASSERT_TRUE(g.e.loadSceneNow(0));
            g.step(2);
            float w = static_cast<float>(shape.width), h = static_cast<float>(shape.height);
            for (int p = 0; p < 2; ++p) {
                const Rect half = p == 0 ? Rect{0, 0, w / 2, h} : Rect{w / 2, 0, w / 2, h};
                engine::GameObject& canvas = *content::garageHands::cameraOf(g.e.scene(), p + 1)->findChild("Canvas");
                std::vector<std::pair<std::string, Rect>> placed;
                // Names a bay doesn't have are skipped, whereas the four slot buttons further down
                // must exist.
                for (const char* n : {"Title", "Purse", "ReadyButton", "Showroom", "Next Model", "Paint Button"})
                    if (engine::GameObject* o = canvas.findChild(n)) placed.emplace_back(n, onScreen(*o));
                for (int slot = 0; slot < 4; ++slot)
                    placed.emplace_back(names::slotSelectors[static_cast<std::size_t>(slot)],
                                        onScreen(*g.robot(p).findChild(
                                            std::string(names::slotSelectors[static_cast<std::size_t>(slot)]) + "/Button")));
                for (std::size_t i = 0; i < placed.size(); ++i) {
                    SCOPED_TRACE(where + ", Player " + std::to_string(p + 1) + ": " + placed[i].first);
                    EXPECT_GT(placed[i].second.width, 1);
                    EXPECT_TRUE(inside(placed[i].second, half)) << "stays on its half";
                    // Starting at i + 1 compares each pair once and no control with itself.
                    for (std::size_t j = i + 1; j < placed.size(); ++j)
                        EXPECT_FALSE(overlap(placed[i].second, placed[j].second)) << "overlaps " << placed[j].first;
                }
                g.open(p, 0);
                g.step(1);
                EXPECT_TRUE(inside(onScreen(*g.opener(p).panel.get()), half)) << where << ": Player " << p + 1 << "'s panel";
                g.close(p);
            }
        }
    }
}

}  // namespace
}  // namespace gearbrawl::tests
