// The character-art effect headless: the shader parameters for each screen and setting, every
// write of the charset, the five log lines, and the material's life.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "content/character_art.h"
#include "effects/Ascii.h"
#include "engine/console/runner.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"

namespace gearbrawl {
namespace {

using engine::LogLevel;
using engine::Vec4;

// The runner is declared first because the two references are bound from it in declaration order.
// Each camera is named "Cam", the name the console commands use, so tests that loop destroy one
// camera and step a frame before making the next.
struct CharacterArt : ::testing::Test {
    engine::HeadlessRunner runner;
    engine::Engine& e = runner.engine();
    engine::Renderer& renderer = engine::rendererOf(e);
    // Must run before an effect is added, since the effect looks up its shader and strip as soon
    // as it is made.
    void SetUp() override { content::registerCharacterArt(e); }

    engine::GameObject& camera(engine::Rect rect = {0, 0, 1, 1}) {
        engine::GameObject& o = e.scene().createObject("Cam");
        o.addComponent<engine::Camera>().rect = rect;
        return o;
    }
    // The camera comes first, then the effect on the same object; the scene owns both, and the
    // reference ends with the object.
    Ascii& effect(engine::Rect rect = {0, 0, 1, 1}) { return camera(rect).addComponent<Ascii>(); }
    // The material's parameters as the last draw set them.
    const engine::Material& drawn(const Ascii& a) {
        // A draw is what writes the parameters, so settings changed in a test show up only after
        // this step.
        runner.step(1);
        // EXPECT rather than ASSERT, because a gtest ASSERT needs a function returning void. The
        // reference returned is to the effect's live material: the next draw overwrites its
        // values, and a disable or rebuild frees it.
        EXPECT_TRUE(a.material());
        return *a.material();
    }
};

struct FontParamsRow {
    const char* shows;
    int screenWidth, screenHeight;
    AsciiCharset charset;
    engine::Rect viewport;
    // Glyph width, glyph height, columns, rows.
    Vec4 expected;
};

// Columns are screen width / glyph width with the fraction kept; rows are screen height / glyph
// height rounded down. So 1283 / 5 gives 256.6 columns, while 1085 / 8 = 135.6 gives 135 rows. The
// viewport plays no part: half of a 1280 screen still gives 1280 / 5 = 256 columns.
TEST_F(CharacterArt, FontParamsAreTheGlyphSizeAndTheCellsAcrossTheWholeScreen) {
    const FontParamsRow rows[] = {
        {"a 1920 x 1080 screen with the 5 x 8 strip", 1920, 1080, AsciiCharset::Lucida_5x8_94, {0, 0, 1, 1}, {5, 8, 384, 135}},
        {"a height that is not a multiple of 8 drops the remainder from rows", 1920, 1085,
         AsciiCharset::Lucida_5x8_94, {0, 0, 1, 1}, {5, 8, 384, 135}},
        {"columns keep their fraction", 1283, 720, AsciiCharset::Lucida_5x8_94, {0, 0, 1, 1}, {5, 8, 256.6f, 90}},
        {"the 8 x 12 strip", 1280, 720, AsciiCharset::Courier_8x12_94, {0, 0, 1, 1}, {8, 12, 160, 60}},
        {"the four 11 x 15 glyphs", 1280, 720, AsciiCharset::TimesNewRoman_11x15_4, {0, 0, 1, 1},
         {11, 15, 1280.0f / 11, 48}},
        {"a half-screen viewport still counts the whole screen's width", 1280, 720, AsciiCharset::Lucida_5x8_94,
         {0.5f, 0, 0.5f, 1}, {5, 8, 256, 90}},
    };
    for (const FontParamsRow& row : rows) {
        SCOPED_TRACE(row.shows);
        // Set before the draw, which takes the cell counts from the current screen size.
        renderer.setScreenSize(row.screenWidth, row.screenHeight);
        Ascii& a = effect(row.viewport);
        a.Charset(row.charset);
        const engine::Material& m = drawn(a);
        Vec4 p = m.getVector("_FontParams");
        EXPECT_FLOAT_EQ(p.x, row.expected.x);
        EXPECT_FLOAT_EQ(p.y, row.expected.y);
        EXPECT_FLOAT_EQ(p.z, row.expected.z);
        EXPECT_FLOAT_EQ(p.w, row.expected.w);
        // Compared with the effect's own fields rather than the table, so this shows that the draw
        // passes on whatever strip and count the charset loaded.
        EXPECT_FLOAT_EQ(m.getFloat("_FontCount"), a.fontCount);
        EXPECT_EQ(m.getTexture("_FontTexture"), a.fontTexture);
        // The extra frame lets the removal take effect, so that the next row draws with one camera
        // only.
        e.scene().destroy(a.object());
        runner.step(1);
    }
}

struct SettingsRow {
    const char* shows;
    float contrast, gamma;
    // What the shader receives, as opposed to the contrast and gamma set on the effect.
    float expectedContrast, expectedGamma;
};

// A gamma of zero or less is replaced by 1 before the division: 0 would give infinity, and -3 must
// send 1, not -1/3.
TEST_F(CharacterArt, ContrastIsSentPlusOneAndGammaAsItsReciprocal) {
    const SettingsRow rows[] = {
        {"the defaults send 1 and 1", 0, 1, 1, 1},
        {"gamma 2 sends 0.5", 0, 2, 1, 0.5f},
        {"gamma 0.5 sends 2", 0, 0.5f, 1, 2},
        {"gamma 0 counts as 1, not infinity", 0, 0, 1, 1},
        {"a negative gamma counts as 1", 0, -3, 1, 1},
        {"contrast 0.25 sends 1.25", 0.25f, 1, 1.25f, 1},
        {"contrast -1 sends 0", -1, 1, 0, 1},
    };
    // One effect serves all the rows, so each draw must rewrite both values; a parameter left over
    // from the row before would fail the next.
    Ascii& a = effect();
    for (const SettingsRow& row : rows) {
        SCOPED_TRACE(row.shows);
        a.contrast = row.contrast;
        a.gamma = row.gamma;
        const engine::Material& m = drawn(a);
        EXPECT_FLOAT_EQ(m.getFloat("_Contrast"), row.expectedContrast);
        EXPECT_FLOAT_EQ(m.getFloat("_Gamma"), row.expectedGamma);
        EXPECT_TRUE(std::isfinite(m.getFloat("_Gamma")));
    }
    // The other settings go as they are.
    a.amount = 0.4f;
    // Each value here differs from its default, so a setting the draw failed to pass on could not
    // go unnoticed.
    a.saturation = 0.2f;
    a.brightness = -0.6f;
    a.invertVCoord = 1;
    a.color = {0.5f, 1, 0.6f, 1};
    const engine::Material& m = drawn(a);
    EXPECT_FLOAT_EQ(m.getFloat("_Amount"), 0.4f);
    EXPECT_FLOAT_EQ(m.getFloat("_Saturation"), 0.2f);
    EXPECT_FLOAT_EQ(m.getFloat("_Brightness"), -0.6f);
    EXPECT_FLOAT_EQ(m.getFloat("_InvertVCoord"), 1);
    EXPECT_EQ(m.getColor("_Color"), (engine::Color{0.5f, 1, 0.6f, 1}));
}

// No frame is stepped: the shader, material and strip must be in place as soon as the component
// has been added.
TEST_F(CharacterArt, AFreshEffectLoadsTheShaderAndTheFiveByEightStrip) {
    Ascii& a = effect();
    EXPECT_TRUE(a.enabled());
    ASSERT_TRUE(a.shader());
    EXPECT_EQ(a.shader()->name, "Shaders/Ascii");
    ASSERT_TRUE(a.material());
    EXPECT_EQ(a.Charset(), AsciiCharset::Lucida_5x8_94);
    ASSERT_TRUE(a.fontTexture);
    EXPECT_EQ(a.fontTexture->name, "Textures/Lucida_5x8_94");
    EXPECT_FLOAT_EQ(a.fontCount, 94);
    // The defaults of the settings.
    EXPECT_FLOAT_EQ(a.amount, 1);
    EXPECT_FLOAT_EQ(a.saturation, 1);
    EXPECT_FLOAT_EQ(a.brightness, 0);
    EXPECT_FLOAT_EQ(a.contrast, 0);
    EXPECT_FLOAT_EQ(a.gamma, 1);
    EXPECT_EQ(a.color, engine::Color::white());
    // Takes 1 or -1 in these tests and goes to the shader unchanged.
    EXPECT_FLOAT_EQ(a.invertVCoord, -1);
}

struct CharsetWrite {
    const char* shows;
    int value;
    // The charset in force after the write, which for a refused value is the earlier one.
    int charsetAfter;
    const char* stripAfter;  // nullptr: the strip that was there stays
    float countAfter;
};

// The order of the rows matters, because one effect goes through them all. The row for Custom
// installs the designer's strip, and the two invalid values after it must leave charset 3, that
// strip and its count of 6 untouched.
TEST_F(CharacterArt, EveryWriteOfTheCharsetFollowsItsRule) {
    auto designer = std::make_shared<engine::Texture>(60, 10);
    designer->name = "Designer strip";
    const CharsetWrite writes[] = {
        {"0 loads the 5 x 8 strip", 0, 0, "Textures/Lucida_5x8_94", 94},
        {"1 loads the 8 x 12 strip", 1, 1, "Textures/Courier_8x12_94", 94},
        {"2 loads the four 11 x 15 glyphs", 2, 2, "Textures/TimesNewRoman_11x15_4", 4},
        {"Custom keeps the designer's strip and count", 3, 3, nullptr, 6},
        {"a value past Custom changes nothing", 4, 3, nullptr, 6},
        {"a negative value changes nothing", -1, 3, nullptr, 6},
    };
    // The console and the code must obey the same rules, so both run through the same table.
    for (bool throughConsole : {false, true}) {
        SCOPED_TRACE(throughConsole ? "written through the console" : "written in code");
        Ascii& a = effect();
        for (const CharsetWrite& w : writes) {
            SCOPED_TRACE(w.shows);
            // Set before the write, while charset 2 and its four glyphs are still in force, so
            // that a write of Custom which reloaded or reset anything would show.
            if (w.value == 3) {
                a.fontTexture = designer;
                a.fontCount = 6;
            }
            if (throughConsole) {
                // The reply gives the value after the write, not the one asked for: writing 4
                // answers "ok 3" and is no error.
                EXPECT_EQ(runner.command("set \"Cam\" Ascii.Charset " + std::to_string(w.value)),
                          "ok " + std::to_string(w.charsetAfter));
            } else {
                // The cast lets code pass values that the enum does not name, such as 4 and -1.
                a.Charset(static_cast<AsciiCharset>(w.value));
            }
            EXPECT_EQ(static_cast<int>(a.Charset()), w.charsetAfter);
            ASSERT_TRUE(a.fontTexture);
            EXPECT_EQ(a.fontTexture->name, w.stripAfter ? w.stripAfter : "Designer strip");
            EXPECT_FLOAT_EQ(a.fontCount, w.countAfter);
            EXPECT_TRUE(a.enabled());
        }
        // The designer's strip is drawn as it is.
        Vec4 p = drawn(a).getVector("_FontParams");
        // Glyph width is strip width / count, 60 / 6 = 10, and glyph height is the strip's full
        // height, 10.
        EXPECT_FLOAT_EQ(p.x, 10);
        EXPECT_FLOAT_EQ(p.y, 10);
        // The private field reads but is not written directly.
        EXPECT_EQ(runner.command("get \"Cam\" Ascii.charset"), "ok 3");
        // rfind with position 0 can match only at the start, so this asks whether the reply begins
        // with "error".
        EXPECT_NE(runner.command("set \"Cam\" Ascii.charset 0").rfind("error", 0), std::string::npos);
        e.scene().destroy(a.object());
        runner.step(1);
    }
}

TEST_F(CharacterArt, AnEnableRebuildsTheMaterialWithTheChosenStrip) {
    Ascii& a = effect();
    a.Charset(AsciiCharset::Courier_8x12_94);
    a.fontTexture = nullptr;  // overwritten: the next material reloads the charset's strip
    // Disabling frees the material, and enabling makes a new one, which is what brings the strip
    // back.
    a.setEnabled(false);
    a.setEnabled(true);
    ASSERT_TRUE(a.fontTexture);
    EXPECT_EQ(a.fontTexture->name, "Textures/Courier_8x12_94");
    // The arguments are the charset, the strip's resource path and its glyph count, as in a call
    // from code.
    EXPECT_EQ(runner.command("call \"Cam\" Ascii.SetCharset 2 Textures/TimesNewRoman_11x15_4 4"), "ok called Ascii.SetCharset");
    EXPECT_EQ(a.Charset(), AsciiCharset::TimesNewRoman_11x15_4);
    EXPECT_FLOAT_EQ(a.fontCount, 4);
}

// --- the five log lines ---

struct Failure {
    const char* shows;
    // Doubles as the key by which the test below picks its setup, so a changed text must be
    // changed in those comparisons too.
    const char* line;
    LogLevel level;
};

// Each row breaks one step of the effect's start and leaves the others working, so the line logged
// shows which check stopped it.
TEST_F(CharacterArt, EachFailureWritesItsLineAndDisablesTheEffect) {
    const Failure failures[] = {
        {"the shader resource is missing when the effect is made", "Ascii shader not found.", LogLevel::error},
        {"the device cannot draw image effects", "Hardware not support Image Effects.", LogLevel::error},
        {"the shader is still missing when the effect is enabled", "'Ascii' shader null.", LogLevel::error},
        {"no material can be made from the shader", "'Cam' material null.", LogLevel::warning},
        {"the font strip is missing", "Texture 'Textures/Lucida_5x8_94' not found!", LogLevel::error},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.shows);
        // A fresh engine for each row, because the fixture's engine already has the shader and
        // strips registered.
        engine::HeadlessRunner fresh;
        engine::Engine& x = fresh.engine();
        engine::Renderer& r = engine::rendererOf(x);
        const std::string_view line = f.line;
        const bool shaderMissing = line == "Ascii shader not found." || line == "'Ascii' shader null.";
        // The lookup then succeeds and only the making of the material fails. registerCharacterArt
        // still runs afterwards for this row, so the entry added here has to stay in force for the
        // expected warning to appear.
        if (line == "'Cam' material null.")  // a mesh program under the effect's name
            x.resources().add<engine::Shader>(std::string(asciiShaderPath), engine::Shader::builtin("Unlit"));
        if (line == "Texture 'Textures/Lucida_5x8_94' not found!")  // the shader without the strips
            x.resources().add<engine::Shader>(std::string(asciiShaderPath), engine::Shader::builtin(asciiShaderPath));
        else if (!shaderMissing)
            content::registerCharacterArt(x);
        // Everything is registered in this row; only the device's answer differs.
        if (line == "Hardware not support Image Effects.") r.setImageEffectsSupported(false);
        engine::GameObject& cam = x.scene().createObject("Cam");
        cam.addComponent<engine::Camera>();

        // Opened just before the effect is added, so it holds the lines from its start.
        engine::log::Capture log;
        Ascii& a = cam.addComponent<Ascii>();
        // A missing shader is first reported when the effect is made. Clearing that line and
        // enabling by hand reaches the second check, which has a text of its own.
        if (line == "'Ascii' shader null.") {
            ASSERT_TRUE(log.contains("Ascii shader not found.", LogLevel::error));
            log.clear();
            a.setEnabled(true);
        }
        // Exactly one line: the first failure must end the start, with no further complaints from
        // the steps after it.
        ASSERT_EQ(log.lines().size(), 1u) << (log.lines().empty() ? "" : log.lines().front().text);
        EXPECT_EQ(log.lines().front().text, f.line);
        EXPECT_EQ(log.lines().front().level, f.level);
        EXPECT_FALSE(a.enabled());
        EXPECT_FALSE(a.material());
        // The camera's effect stack leaves it out: the picture goes on as the camera drew it.
        EXPECT_TRUE(cam.getComponent<engine::Camera>()->effects().empty());
        fresh.step(2);
        EXPECT_EQ(log.lines().size(), 1u) << "a disabled effect stays quiet";
    }
}

// The call gets only halfway: the charset has changed and the old strip is gone, but the count
// stays 94 instead of taking the 12 passed in, and the effect is disabled.
TEST_F(CharacterArt, AMissingStripLeavesTheGlyphCountAsItWas) {
    Ascii& a = effect();
    a.fontCount = 94;
    engine::log::Capture log;
    a.SetCharset(AsciiCharset::Courier_8x12_94, "Textures/Nothing", 12);
    EXPECT_TRUE(log.contains("Texture 'Textures/Nothing' not found!", LogLevel::error));
    EXPECT_FLOAT_EQ(a.fontCount, 94);
    EXPECT_EQ(a.fontTexture, nullptr);
    EXPECT_EQ(a.Charset(), AsciiCharset::Courier_8x12_94);
    EXPECT_FALSE(a.enabled());
}

// --- the material's life ---

TEST_F(CharacterArt, TheMaterialIsFreedWhenTheEffectIsDisabledOrRemoved) {
    Ascii& a = effect();
    // A weak pointer does not keep the material alive, so expired() proves that the effect held
    // the last reference. A shared pointer kept here would make the checks below fail.
    std::weak_ptr<engine::Material> first = a.material();
    ASSERT_FALSE(first.expired());
    a.setEnabled(false);
    EXPECT_TRUE(first.expired()) << "freed at once on disable";
    a.setEnabled(true);
    std::weak_ptr<engine::Material> second = a.material();
    ASSERT_FALSE(second.expired());
    // Draws once with the second material, so the next check also shows that drawing leaves no
    // reference behind.
    runner.step(1);
    a.CreateMaterial();
    EXPECT_TRUE(second.expired()) << "a new material replaces the old one";
    std::weak_ptr<engine::Material> third = a.material();

    e.scene().destroy(a);
    // The removal is checked only after a frame has run, unlike the disable above, which frees at
    // once.
    runner.step(1);
    EXPECT_TRUE(third.expired()) << "gone with the component";

    Ascii& b = effect();
    std::weak_ptr<engine::Material> onCamera = b.material();
    e.scene().destroy(b.object());
    runner.step(1);
    EXPECT_TRUE(onCamera.expired()) << "gone with the camera";
}

TEST_F(CharacterArt, ACopyMakesItsOwnMaterialAndKeepsTheSettings) {
    engine::GameObject& t = e.resources().createTemplate("Test/ArtCamera", "Art Camera");
    t.addComponent<engine::Camera>();
    Ascii& original = t.addComponent<Ascii>();
    // With Custom the strip, count and brightness are the object's own settings, so a copy that
    // fell back to the defaults would be seen.
    original.Charset(AsciiCharset::Custom);
    original.fontTexture = e.resources().find<engine::Texture>("Textures/Courier_8x12_94");
    original.fontCount = 94;
    original.brightness = 0.2f;
    engine::GameObject& copy = e.scene().instantiate(t);
    Ascii* a = copy.getComponent<Ascii>();
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->material());
    EXPECT_EQ(a->Charset(), AsciiCharset::Custom);
    // The strip is shared between the original and the copy; only the material is made anew.
    EXPECT_EQ(a->fontTexture, original.fontTexture);
    EXPECT_FLOAT_EQ(a->brightness, 0.2f);
    // This copy is taken from an object whose effect already has a material, the case where
    // copying field by field would leave both drawing with the same one.
    Ascii* second = e.scene().instantiate(copy).getComponent<Ascii>();
    EXPECT_NE(second->material(), a->material());
}

}  // namespace
}  // namespace gearbrawl
