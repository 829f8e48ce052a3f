// Rich-text parsing and colours, and laying text out in a box: wrapping, alignment, best fit.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/ui/font.h"
#include "engine/ui/rich_text.h"
#include "ui_fixture.h"

namespace gearbrawl::engine::ui {
namespace {

constexpr Color purple = Color::rgb(128, 0, 128), orange = Color::rgb(255, 165, 0);

// An empty colour in a run means no tag set one, which differs from a tag that sets white. Closing
// an inner colour returns to the outer one: red, blue, red for a, b, c. A tag that is unknown,
// unmatched or has a bad colour stays as text inside the run around it, so "1 < 2 and <i>x</i>" is
// a single run. An unclosed tag holds to the end of the text.
TEST(RichText, TagsBecomeStyledRunsAndAnythingElseStaysAsWritten) {
    struct Case {
        const char* markup;
        std::vector<TextRun> runs;
    } cases[] = {
        {"<b>Mode:</b><color=purple>DECAL</color>", {{"Mode:", true, {}}, {"DECAL", false, purple}}},
        {"<b>Mode:</b><color=orange>PAINT</color>", {{"Mode:", true, {}}, {"PAINT", false, orange}}},
        {"plain", {{"plain", false, {}}}},
        {"<color=#ff000080>half red</color>", {{"half red", false, Color::rgb(255, 0, 0, 128)}}},
        {"<color=#0F0>green</color> and <COLOR=Red>red</COLOR>",
         {{"green", false, Color::rgb(0, 255, 0)}, {" and ", false, {}}, {"red", false, Color::rgb(255, 0, 0)}}},
        {"<b><color=purple>both</color></b>", {{"both", true, purple}}},
        {"<color=red>a<color=blue>b</color>c</color>",
         {{"a", false, Color::rgb(255, 0, 0)}, {"b", false, Color::rgb(0, 0, 255)}, {"c", false, Color::rgb(255, 0, 0)}}},
        {"1 < 2 and <i>x</i>", {{"1 < 2 and <i>x</i>", false, {}}}},
        {"</b>stray</color>", {{"</b>stray</color>", false, {}}}},
        {"<color=nocolour>x</color>", {{"<color=nocolour>x</color>", false, {}}}},
        {"<b>unclosed", {{"unclosed", true, {}}}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(parseRichText(c.markup), c.runs) << c.markup;
    EXPECT_EQ(stripRichText("<b>Mode:</b><color=orange>PAINT</color>"), "Mode:PAINT");
}

// A three-digit form doubles each digit, so #abc becomes aa, bb, cc. Quotes around a name are
// dropped. A wrong number of digits, digits that are not hex, an unknown name or an empty text
// give no colour at all instead of a default one.
TEST(RichText, KnowsTheUsualColourNamesAndHexForms) {
    struct Case {
        const char* text;
        std::optional<Color> colour;
    } cases[] = {
        {"purple", purple},
        {"orange", orange},
        {"red", Color::rgb(255, 0, 0)},
        {"black", Color::rgb(0, 0, 0)},
        {"white", Color::rgb(255, 255, 255)},
        {"yellow", Color::rgb(255, 255, 0)},
        {"cyan", Color::rgb(0, 255, 255)},
        {"grey", Color::rgb(128, 128, 128)},
        {"\"lime\"", Color::rgb(0, 255, 0)},
        {"#336699", Color::rgb(0x33, 0x66, 0x99)},
        {"#abc", Color::rgb(0xaa, 0xbb, 0xcc)},
        {"#12345", std::nullopt},
        {"#zzzzzz", std::nullopt},
        {"", std::nullopt},
        {"chartreuse-ish", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseColor(c.text), c.colour) << c.text;
}

struct FontFixture : ::testing::Test {
    std::shared_ptr<Font> font;
    void SetUp() override {
        // Skipping or failing in SetUp keeps the test body from running, so the bodies can use
        // `font` without checking it for null.
        if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"))
            GTEST_SKIP() << "DejaVu fonts are not installed";
        font = Font::loadDefault();
        ASSERT_TRUE(font->hasGlyphs());
    }
    // The right edge of the drawn glyphs, not of the box. A layout without glyphs gives 0.
    static float right(const TextLayout& l) {
        float x = 0;
        for (const auto& g : l.glyphs) x = std::max(x, g.x1);
        return x;
    }
    // The left edge of the drawn glyphs. A layout without glyphs gives 1e9, so it only means
    // something when there is text to see.
    static float left(const TextLayout& l) {
        float x = 1e9f;
        for (const auto& g : l.glyphs) x = std::min(x, g.x0);
        return x;
    }
};

TEST_F(FontFixture, WrapsAtTheBoxAndAlignsEachLine) {
    TextSettings s;
    s.fontSize = 20;
    s.verticalOverflow = true;
    auto wrapped = font->layout("gears and saws and hammers", s, {120, 200}, 1);
    EXPECT_GE(wrapped.lines, 3);
    EXPECT_LE(right(wrapped), 120.5f);
    // 5 + 3 + 4 + 3 + 7 letters make 22; the four spaces take up width but add no glyph.
    EXPECT_EQ(wrapped.glyphs.size(), 22u) << "spaces draw nothing";

    // Text and box stay the same, so the single line and the failed fit come from turning wrapping
    // off.
    s.wrap = false;
    auto oneLine = font->layout("gears and saws and hammers", s, {120, 200}, 1);
    EXPECT_EQ(oneLine.lines, 1);
    EXPECT_GT(right(oneLine), 120) << "runs past the box";
    EXPECT_FALSE(oneLine.fits);

    s.alignment = TextAnchor::middleRight;
    auto aligned = font->layout("180", s, {200, 40}, 1);
    EXPECT_NEAR(right(aligned), 200, 3);
    s.alignment = TextAnchor::middleCenter;
    auto centred = font->layout("180", s, {200, 40}, 1);
    // Equal margins make the two edges add up to the box width: glyphs from 80 to 120 in a box of
    // 200 give 200. The sum needs no knowledge of how wide the text is.
    EXPECT_NEAR(left(centred) + right(centred), 200, 3);
    // Wrapping is still off here, so the three lines come from the line breaks alone.
    EXPECT_EQ(font->layout("a\nb\nc", s, {200, 200}, 1).lines, 3) << "line breaks";
}

TEST_F(FontFixture, BestFitPicksTheLargestSizeThatFitsAndTruncationDropsWholeLines) {
    TextSettings s;
    s.bestFit = true;
    s.minSize = 8;
    s.maxSize = 80;
    auto big = font->layout("Winner", s, {400, 200}, 1);
    EXPECT_EQ(big.fontSize, 80) << "short text takes the largest size";
    auto fitted = font->layout("Not enough money for this weapon", s, {200, 60}, 1);
    EXPECT_LT(fitted.fontSize, 80);
    EXPECT_GE(fitted.fontSize, 8);
    EXPECT_TRUE(fitted.fits);
    EXPECT_LE(fitted.extent.y, 60.01f);
    // Lays the same text out at a fixed size one step above the chosen one. If that fitted too,
    // best fit would not have found the largest size.
    s.fontSize = fitted.fontSize + 1;
    s.bestFit = false;
    EXPECT_FALSE(font->layout("Not enough money for this weapon", s, {200, 60}, 1).fits) << "one size up no longer fits";

    TextSettings t;
    t.fontSize = 20;
    // Two lines of size 20 go into a height of 50 and a third does not. `lines` counts the lines
    // that were kept, and `fits` tells that some were dropped.
    auto truncated = font->layout("one\ntwo\nthree\nfour", t, {200, 50}, 1);
    EXPECT_EQ(truncated.lines, 2);
    EXPECT_FALSE(truncated.fits);
}

TEST_F(FontFixture, BoldAndColouredRunsUseTheirOwnFaceAndColour) {
    TextSettings s;
    s.fontSize = 30;
    s.color = Color::white();
    auto l = font->layout("<b>Mode:</b><color=purple>DECAL</color>", s, {600, 60}, 1);
    // "Mode:" gives glyphs 0 to 4 and "DECAL" gives 5 to 9, so index 0 is bold in the default
    // colour, 9 is the purple L and 5 is the D.
    ASSERT_EQ(l.glyphs.size(), 10u);
    EXPECT_EQ(l.glyphs[0].color, Color::white());
    EXPECT_EQ(l.glyphs[9].color, purple);
    EXPECT_GT(font->measure("Mode:", 30, true), font->measure("Mode:", 30, false)) << "bold is wider";
    // The glyphs are in the atlas: their texels hold coverage.
    const auto& g = l.glyphs[5];
    // The uv corners are fractions of the atlas, so multiplying by its width and height gives
    // texels. The loop adds up the red channel down the middle column of the glyph's cell; an
    // empty cell would add up to 0.
    const auto& img = font->atlas()->image();
    int x = static_cast<int>((g.uv0.x + g.uv1.x) * 0.5f * img.width);
    float covered = 0;
    for (int y = static_cast<int>(g.uv0.y * img.height); y < static_cast<int>(g.uv1.y * img.height); ++y)
        covered += img.get(x, y).r;
    EXPECT_GT(covered, 1) << "the D's stem is drawn";
}

TEST(FontFallback, MissingFontFilesWarnAndStillLayOut) {
    // The capture has to exist before the load, since the warning is logged during it.
    log::Capture capture;
    auto font = Font::load("/nonexistent/font.ttf", "/nonexistent/bold.ttf");
    EXPECT_FALSE(font->hasGlyphs());
    EXPECT_TRUE(capture.contains("cannot read the font", LogLevel::warning));
    TextSettings s;
    s.fontSize = 20;
    auto l = font->layout("still laid out", s, {100, 100}, 1);
    // Without glyphs the text still takes up width and wraps in the box of 100, so callers get
    // line counts even though there is nothing to draw.
    EXPECT_GE(l.lines, 2);
    EXPECT_TRUE(l.glyphs.empty());
}

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
    // The two bytes c3 a9 carry the bits 3 and 0x29, and 3 * 64 + 0x29 is 0xE9. The three bytes e2
    // 80 93 carry 2, 0 and 0x13, which make 0x2013.
    EXPECT_EQ(decodeUtf8("a\xc3\xa9\xe2\x80\x93"), (std::vector<int>{'a', 0xE9, 0x2013}));
    // The literal is split because a hex escape takes in every hex digit after it, and b is one.
    // The byte ff can't start a character and the final c3 lacks its second byte; each becomes one
    // U+FFFD, and the b between them is kept.
    EXPECT_EQ(decodeUtf8("\xff" "b\xc3"), (std::vector<int>{0xFFFD, 'b', 0xFFFD}));
}

}  // namespace
}  // namespace gearbrawl::engine::ui
