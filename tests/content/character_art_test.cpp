// The character-art resources: the shader and the three glyph strips at their sizes, with their
// glyphs in order of ink so that brightness picks the glyph.
#include <gtest/gtest.h>

#include "content/character_art.h"
#include "effects/Ascii.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/render/material.h"

namespace gearbrawl {
namespace {

// Registers the character-art resources in a fresh engine and measures the glyph strips pixel by
// pixel. Each expected strip is looked up by path, compared with its size and its charset entry,
// then cut into equal cells whose ink is summed from left to right. Registration has to come
// before the lookups, and a second registration must leave the first texture in place.
struct StripRow {
    const char* path;
    int width, height, glyphs;
};

// The ink of glyph `k` of a strip of `count` glyphs.
float ink(const engine::Image& img, int k, int count) {
    // The division comes out whole for the strips tested: 470 / 94 = 5, 752 / 94 = 8 and 44 / 4 =
    // 11. Glyph 2 of the first strip thus covers columns 10 to 14.
    const int w = img.width / count;
    float sum = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = k * w; x < (k + 1) * w; ++x) sum += img.at(x, y)[0];
    // Only the first channel counts towards the sum, over the cell's full height.
    return sum;
}

TEST(GlyphStrips, EachStripHasItsSizeAndItsGlyphsRunFromLeastToMostInk) {
    engine::Engine e;
    content::registerCharacterArt(e);
    const StripRow rows[] = {
        {"Textures/Lucida_5x8_94", 470, 8, 94},
        {"Textures/Courier_8x12_94", 752, 12, 94},
        {"Textures/TimesNewRoman_11x15_4", 44, 15, 4},
    };
    for (const StripRow& row : rows) {
        SCOPED_TRACE(row.path);
        auto t = e.resources().find<engine::Texture>(row.path);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->width(), row.width);
        EXPECT_EQ(t->height(), row.height);
        EXPECT_EQ(t->name, row.path);
        EXPECT_FALSE(t->linearFilter) << "one strip pixel per screen pixel";
        // It matches what choosing its charset promises.
        bool listed = false;
        // The flag stays false when no charset names this path, so a missing entry fails just as a
        // wrong glyph count does.
        for (const AsciiCharsetRow& c : asciiCharsets)
            if (c.texturePath == row.path) listed = c.fontCount == static_cast<float>(row.glyphs);
        EXPECT_TRUE(listed);
        const engine::Image& img = t->image();
        // Starting from zero lets the first glyph pass the order check. Later glyphs may equal the
        // one before but not fall below it.
        float previous = 0;
        for (int k = 0; k < row.glyphs; ++k) {
            float here = ink(img, k, row.glyphs);
            EXPECT_GT(here, 0) << "glyph " << k << " has ink";
            EXPECT_GE(here, previous) << "glyph " << k;
            previous = here;
        }
        // Since equal neighbours are allowed, a strip of identical glyphs would pass the loop;
        // this ratio rejects it. If the first glyph sums to 2, the last must exceed 8.
        EXPECT_GT(ink(img, row.glyphs - 1, row.glyphs), 4 * ink(img, 0, row.glyphs))
            << "the last glyph is far denser than the first";
    }
    auto shader = e.resources().find<engine::Shader>("Shaders/Ascii");
    ASSERT_TRUE(shader);
    EXPECT_EQ(shader->passCount(), 2);
}

TEST(GlyphStrips, RegisteringAgainKeepsTheStripsAlreadyThere) {
    engine::Engine e;
    content::registerCharacterArt(e);
    auto first = e.resources().find<engine::Texture>("Textures/Courier_8x12_94");
    content::registerCharacterArt(e);
    // Compares the two lookup results themselves, not their pixels, so a redrawn strip with the
    // same picture would not do.
    EXPECT_EQ(e.resources().find<engine::Texture>("Textures/Courier_8x12_94"), first);
}

}  // namespace
}  // namespace gearbrawl
