// What canvases hand the renderer: quads where widgets are, in the turned half too, with fills and tints.
#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace gearbrawl::engine::ui {
namespace {

using Drawing = UiFixture;

// Collects the overlay afresh on every call, so a test can change a widget and call again to see
// the effect. A canvas that hands over no list gives an empty vector, so `empty()` holds both for
// no list and for a list without quads. Only the first list is read.
std::vector<OverlayQuad> quadsOf(Canvas& canvas) {
    std::vector<OverlayList> lists;
    canvas.collectOverlay(lists);
    return lists.empty() ? std::vector<OverlayQuad>{} : lists[0].quads;
}

// The extremes start inverted so that the first corner replaces all four. The box loses the order
// of the corners, so a test about turning has to look at a corner itself.
Rect bounds(const OverlayQuad& q) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto c : q.corners) {
        x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

TEST_F(Drawing, AFilledBarShowsItsFractionFromItsOrigin) {
    auto& canvas = screenCanvas();
    // The pivot is the middle of the left edge, so the bar covers x 100 to 300 and y 90 to 110. A
    // quarter of 200 is 50 wide: from origin 0 it starts at 100, from origin 1 at 300 - 50 = 250.
    auto& bar = widget(canvas.object(), "Time", {100, 100}, {200, 20}, {0, 0.5f});
    auto& img = bar.addComponent<Image>();
    img.type = ImageType::filled;
    img.fillAmount = 0.25f;
    auto quads = quadsOf(canvas);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(bounds(quads[0]), (Rect{100, 90, 50, 20}));
    img.fillOrigin = 1;
    EXPECT_EQ(bounds(quadsOf(canvas)[0]), (Rect{250, 90, 50, 20}));
    img.fillMethod = FillMethod::radial360;
    img.fillAmount = 0.5f;
    EXPECT_EQ(quadsOf(canvas).size(), 4u) << "half a turn is four eighths";
    img.fillAmount = 0;
    EXPECT_TRUE(quadsOf(canvas).empty());
    // A simple image ignores the fill amount, which is still 0 here, so the whole bar is drawn
    // again.
    img.type = ImageType::simple;
    bar.setLocalScale({0.5f, 1, 1});
    EXPECT_EQ(bounds(quadsOf(canvas)[0]), (Rect{100, 90, 100, 20})) << "scaled toward its pivot";
}

TEST_F(Drawing, Player2sTurnedHalfIsDrawnTurnedInItsViewport) {
    auto& canvas = halfCanvas(2, true, "Canvas (Player 2)");
    widget(canvas.object(), "Marker", {60, 60}, {40, 40}).addComponent<Image>();
    std::vector<OverlayList> lists;
    canvas.collectOverlay(lists);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].viewport[0], 640);
    EXPECT_EQ(lists[0].viewport[2], 640);
    // In its own view the marker covers 40 to 80 both ways. Turned, that is 1280 - 80 = 1200
    // across and 720 - 80 = 640 up.
    EXPECT_EQ(bounds(lists[0].quads[0]), (Rect{1200, 640, 40, 40}));
    // Its picture is turned too: the quad's first corner (bottom left in its own view) is top right on screen.
    EXPECT_EQ(lists[0].quads[0].corners[0], (Vec2{1240, 680}));
}

TEST_F(Drawing, DisabledButtonsLookDisabledAndHiddenImagesDrawNothing) {
    auto& canvas = screenCanvas();
    Button& b = button(canvas.object(), "Fire", {100, 100});
    EXPECT_EQ(quadsOf(canvas)[0].color, Color::white());
    b.interactable = false;
    EXPECT_EQ(quadsOf(canvas)[0].color, b.disabledColor);
    b.object().getComponent<Image>()->setEnabled(false);
    EXPECT_TRUE(quadsOf(canvas).empty());
    auto& cam = scene.createObject("Camera").addComponent<Camera>();
    canvas.camera = Ref<Camera>(cam);
    // The image has to be back on before the camera goes off, or the last check would find nothing
    // drawn for the wrong reason.
    b.object().getComponent<Image>()->setEnabled(true);
    EXPECT_EQ(quadsOf(canvas).size(), 1u);
    cam.setEnabled(false);
    EXPECT_TRUE(quadsOf(canvas).empty()) << "a canvas shows only while its camera does";
}

TEST_F(Drawing, TextIsDrawnFromTheFontAtlasInsideItsRectangle) {
    auto& canvas = screenCanvas();
    auto& o = widget(canvas.object(), "Score", {640, 360}, {300, 60});
    auto& text = o.addComponent<Text>();
    text.text = "3 - 3";
    text.fontSize = 40;
    text.alignment = TextAnchor::middleCenter;
    auto quads = quadsOf(canvas);
    if (!uiSystemOf(engine).font().hasGlyphs()) GTEST_SKIP() << "no fonts installed";
    // Five characters give three quads, because the two spaces draw nothing.
    ASSERT_EQ(quads.size(), 3u);
    for (const auto& q : quads) {
        EXPECT_TRUE(q.alphaMask);
        EXPECT_EQ(q.texture, uiSystemOf(engine).font().atlas());
        Rect r = bounds(q);
        // The rectangle is 300 by 60 around (640, 360), so it runs from 490 to 790 across and from
        // 330 to 390 up.
        EXPECT_GE(r.x, 490);
        EXPECT_LE(r.xMax(), 790);
        EXPECT_GE(r.y, 330);
        EXPECT_LE(r.yMax(), 390);
    }
    EXPECT_EQ(text.plainText(), "3 - 3");
}

}  // namespace
}  // namespace gearbrawl::engine::ui
