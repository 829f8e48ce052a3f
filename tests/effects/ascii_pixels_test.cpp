// The character-art effect drawn offscreen: cells of one glyph's size in every viewport, the
// picture passed on when there is nothing to draw with, and the linear pass.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "content/character_art.h"
#include "effects/Ascii.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "support/gl.h"

namespace gearbrawl {
namespace {

using engine::Color;

struct CharacterArtPixels : ::testing::Test {
    engine::Engine e;
    engine::Renderer* renderer = nullptr;
    void SetUp() override {
        renderer = &engine::rendererOf(e);
        if (!renderer->openOffscreen(64, 48)) GEARBRAWL_WITHOUT_GL("no offscreen GL on this machine");
        content::registerCharacterArt(e);
    }
    // A camera that sees nothing but its flat background.
    engine::Camera& flat(Color background, engine::Rect rect = {0, 0, 1, 1}) {
        engine::GameObject& o = e.scene().createObject("Cam");
        auto& c = o.addComponent<engine::Camera>();
        c.clearFlags = engine::ClearFlags::solidColor;
        c.backgroundColor = background;
        c.rect = rect;
        return c;
    }
    // A strip of two 4 x 6 glyphs: nothing, and a block that leaves its right column and top row dark.
    std::shared_ptr<engine::Texture> blockStrip() {
        engine::Image img(8, 6, 4, Color::clear());
        for (int y = 0; y < 5; ++y)
            for (int x = 4; x < 7; ++x) img.set(x, y, Color::white());
        auto t = std::make_shared<engine::Texture>(std::move(img));
        t->name = "Test/Blocks";
        t->linearFilter = false;
        return t;
    }
    Ascii& custom(engine::Camera& cam, std::shared_ptr<engine::Texture> strip, float count) {
        Ascii& a = cam.object().addComponent<Ascii>();
        a.Charset(AsciiCharset::Custom);
        a.fontTexture = std::move(strip);
        a.fontCount = count;
        return a;
    }
    static bool lit(const engine::Image& img, int x, int y) { return img.get(x, y).r > 0.5f; }
};

TEST_F(CharacterArtPixels, EveryCellIsOneGlyphInSizeFromTheViewportsCornerEvenInHalfAScreen) {
    const struct {
        const char* shows;
        engine::Rect viewport;
        bool turned;
    } rows[] = {{"the whole screen", {0, 0, 1, 1}, false},
                {"the right half", {0.5f, 0, 0.5f, 1}, false},
                {"the right half drawn turned: the glyphs turn with it", {0.5f, 0, 0.5f, 1}, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.shows);
        engine::Camera& cam = flat(Color::white(), row.viewport);
        cam.turned = row.turned;
        custom(cam, blockStrip(), 2);
        engine::Image shot = renderer->captureScreen();
        ASSERT_EQ(shot.width, 64);
        const int x0 = row.viewport.x == 0 ? 0 : 32;
        int wrong = 0;
        for (int y = 0; y < shot.height; ++y)
            for (int x = x0; x < 64; ++x) {
                // The block's dark column and row: right and top, or left and bottom when turned.
                int cx = (x - x0) % 4, cy = y % 6;
                bool expected = row.turned ? cx != 0 && cy != 0 : cx != 3 && cy != 5;
                if (lit(shot, x, y) != expected) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
        e.scene().destroy(cam.object());
        e.stepFrames(1);
    }
}

TEST_F(CharacterArtPixels, OnAFlatPictureEachBuiltInStripRepeatsEveryGlyphAcrossAndUp) {
    const struct {
        AsciiCharset charset;
        int w, h;
    } rows[] = {{AsciiCharset::Lucida_5x8_94, 5, 8}, {AsciiCharset::Courier_8x12_94, 8, 12},
                {AsciiCharset::TimesNewRoman_11x15_4, 11, 15}};
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.charset));
        engine::Camera& cam = flat(Color{0.7f, 0.7f, 0.7f, 1});
        cam.object().addComponent<Ascii>().Charset(row.charset);
        engine::Image shot = renderer->captureScreen();
        int differing = 0, inked = 0;
        for (int y = 0; y + row.h < shot.height; ++y)
            for (int x = 0; x + row.w < shot.width; ++x) {
                if (lit(shot, x, y)) ++inked;
                if (shot.get(x, y) != shot.get(x + row.w, y) || shot.get(x, y) != shot.get(x, y + row.h)) ++differing;
            }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(inked, 0) << "a glyph is drawn";
        e.scene().destroy(cam.object());
        e.stepFrames(1);
    }
}

TEST_F(CharacterArtPixels, WithNothingToDrawWithThePictureIsPassedOn) {
    const Color background{0.2f, 0.5f, 0.8f, 1};
    for (int variant = 0; variant < 3; ++variant) {
        SCOPED_TRACE(variant == 0 ? "a custom strip of no glyphs" : variant == 1 ? "no strip" : "the effect faded out");
        engine::Camera& cam = flat(background);
        Ascii& a = custom(cam, blockStrip(), variant == 0 ? 0.0f : 2.0f);
        if (variant == 1) a.fontTexture = nullptr;
        if (variant == 2) a.amount = 0;
        EXPECT_TRUE(a.enabled());
        engine::Image shot = renderer->captureScreen();
        Color c = shot.get(10, 10);
        EXPECT_NEAR(c.r, background.r, 0.01f);
        EXPECT_NEAR(c.g, background.g, 0.01f);
        EXPECT_NEAR(c.b, background.b, 0.01f);
        e.scene().destroy(cam.object());
        e.stepFrames(1);
    }
}

TEST_F(CharacterArtPixels, TheLinearPassReadsBrightnessInGammaSpace) {
    // A dark grey of 0.2: the gamma pass reads it as 0.2 and picks the sparsest of four glyphs, the
    // linear pass reads 0.2 ^ (1 / 2.2) = 0.48 and picks a denser one.
    // The ink is read back from each pass's output: colour x ink, in linear colour for the linear pass.
    const float grey = 0.2f, greyInGamma = std::pow(grey, 1 / 2.2f);
    float ink[2] = {0, 0};
    for (bool linear : {false, true}) {
        renderer->settings().linearColorSpace = linear;
        engine::Camera& cam = flat(Color{grey, grey, grey, 1});
        cam.object().addComponent<Ascii>().Charset(AsciiCharset::TimesNewRoman_11x15_4);
        engine::Image shot = renderer->captureScreen();
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x) {
                float out = shot.get(x, y).r;
                ink[linear] += linear ? std::pow(out, 1 / 2.2f) / greyInGamma : out / grey;
            }
        e.scene().destroy(cam.object());
        e.stepFrames(1);
    }
    EXPECT_GT(ink[0], 0);
    EXPECT_GT(ink[1], ink[0] * 1.5f);
}

}  // namespace
}  // namespace gearbrawl
