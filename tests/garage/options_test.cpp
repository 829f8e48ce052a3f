// The options panel as the menu builds it: what a stored setting shows, what a choice stores and
// applies, and that showing the settings stores nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/menu_parts.h"
#include "content/scenes.h"
#include "engine/audio/audio.h"
#include "engine/console/runner.h"
#include "engine/core/log.h"
#include "engine/platform/settings.h"
#include "engine/render/renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui.h"
#include "garage/OptionsMenu.h"

namespace gearbrawl::options_tests {

namespace ui = engine::ui;

// Builds the options panel in a headless engine, seeds the settings store as an earlier run would
// have left it, and checks what the dropdowns show, what the renderer applies and what a choice
// writes back. Values must be stored before the panel's first frame, since that is when they are
// read and applied. Most tests build the panel on its own; the last one goes through the real menu
// scene to reach the mixer.
class OptionsMenu : public ::testing::Test {
protected:
    // Comes first because the engine, settings and renderer references below are initialised from
    // it in declaration order.
    engine::HeadlessRunner runner;
    engine::Engine& e = runner.engine();
    engine::Settings& settings = engine::settingsOf(e);
    engine::Renderer& renderer = engine::rendererOf(e);

    // Stores the values a previous run left (none for a fresh install).
    void stored(std::optional<int> quality, std::optional<int> time) {
        if (quality) settings.setInt("quality", *quality);
        if (time) settings.setInt("time", *time);
    }
    // The menu's "UI" with its options panel, opened, after its first frame.
    void openOptions() {
        ui::ensureEventSystem(e.scene());
        engine::GameObject& uiRoot = e.scene().createObject("UI");
        uiRoot.addComponent<ui::Canvas>();
        engine::GameObject& panel = e.scene().createObject("Options Panel", &uiRoot);
        content::buildOptionsPanel(e.scene(), panel);
        runner.step(1);
    }
    // Throws instead of returning null, so a renamed dropdown fails the test with its name in the
    // message.
    ui::Dropdown& dropdown(const char* name) {
        engine::GameObject* o = e.scene().find(name);
        if (!o || !o->getComponent<ui::Dropdown>())
            throw std::runtime_error(std::string("no dropdown ") + name);
        return *o->getComponent<ui::Dropdown>();
    }
    ui::Dropdown& quality() { return dropdown("Quality Dropdown"); }
    ui::Dropdown& time() { return dropdown("Time Dropdown"); }
    // A person picks the entry; one already shown is picked by opening another and coming back.
    void choose(ui::Dropdown& d, int index) {
        auto& uis = ui::uiSystemOf(e);
        // Row FreshInstall needs this: entry 0 is already shown, so entry 1 is picked first and
        // picking 0 then counts as a change that stores quality 5.
        if (d.value == index) {
            ASSERT_TRUE(uis.choose(d.object(), index == 0 ? 1 : 0).delivered);
        }
        ASSERT_TRUE(uis.choose(d.object(), index).delivered);
    }
    // An absent key gives an empty optional, which never equals a number, so a choice that stored
    // nothing fails the comparison.
    std::optional<int> value(const char* key) { return settings.find(key); }
};

// One run of the panel: what was stored, what it shows and applies at the start, which entries are
// picked, and the outcome. Shown and chosen values are dropdown indexes, while stored and applied
// ones are quality levels and seconds.
struct Row {
    const char* name;
    std::optional<int> storedQuality, storedTime;
    int shownQuality, shownTime;  // dropdown entries at the start
    int appliedAtStart;           // quality level applied when the options start
    int chosenQuality, chosenTime;
    int storedQualityAfter, storedTimeAfter, appliedAfter;
};

// Quality entries 0, 1, 2 store levels 5, 3, 1, and time entries 0 to 3 store 300, 180, 120, 60. A
// stored level 4 shows entry 2 but is applied as 4 until a choice is made; picking entry 2 then
// stores and applies 1. An unusable time shows entry 1, the same as a fresh install.
const Row rows[] = {
    {"FreshInstall", {}, {}, 0, 1, 5, 0, 0, 5, 300, 5},
    {"Stored300", 5, 300, 0, 0, 5, 1, 1, 3, 180, 3},
    {"Stored90ShowsTheLastEntryAndBecomes60", 5, 90, 0, 3, 5, 0, 3, 5, 60, 5},
    {"Quality4IsAppliedAsItIsAndBecomes1", 4, 180, 2, 1, 4, 2, 2, 1, 120, 1},
    {"Quality99IsAppliedAsTheBestPreset", 99, 120, 2, 2, 5, 2, 2, 1, 120, 1},
    {"NegativeQualityIsAppliedAsTheFastest", -3, 60, 2, 3, 0, 1, 3, 3, 60, 3},
    {"TimeBeyondWhatTheClockCountsReadsAsAbsent", 3, (1 << 24) + 1, 1, 1, 3, 1, 0, 3, 300, 3},
    {"TimeOfZeroReadsAsAbsent", 3, 0, 1, 1, 3, 1, 2, 3, 120, 3},
};

class OptionsTable : public OptionsMenu, public ::testing::WithParamInterface<Row> {};

TEST_P(OptionsTable, StoredShownChosenStoredAndApplied) {
    const Row& r = GetParam();
    stored(r.storedQuality, r.storedTime);
    openOptions();
    // Checked before any choice, so these three see the effect of the stored values alone.
    EXPECT_EQ(quality().value, r.shownQuality);
    EXPECT_EQ(time().value, r.shownTime);
    EXPECT_EQ(renderer.qualityLevel(), r.appliedAtStart);

    choose(quality(), r.chosenQuality);
    choose(time(), r.chosenTime);
    EXPECT_EQ(value("quality"), r.storedQualityAfter);
    EXPECT_EQ(value("time"), r.storedTimeAfter);
    EXPECT_EQ(renderer.qualityLevel(), r.appliedAfter);
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(OptionsMenu, OptionsTable, ::testing::ValuesIn(rows),
                         [](const auto& row) { return std::string(row.param.name); });

// Includes out-of-range values that are shown or applied as something else: 99 must still read 99
// after three frames, and an absent key must stay absent.
TEST_F(OptionsMenu, ShowingStoresNothing) {
    struct Case {
        std::optional<int> quality, time;
    } cases[] = {{{}, {}}, {99, 90}, {-3, (1 << 24) + 1}, {4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "quality " << c.quality.value_or(-999) << ", time " << c.time.value_or(-999));
        // Each case gets its own engine and settings, so values stored by one can't reach the
        // next.
        engine::HeadlessRunner fresh;
        engine::Settings& s = engine::settingsOf(fresh.engine());
        if (c.quality) s.setInt("quality", *c.quality);
        if (c.time) s.setInt("time", *c.time);
        engine::rendererOf(fresh.engine());
        ui::ensureEventSystem(fresh.scene());
        engine::GameObject& uiRoot = fresh.scene().createObject("UI");
        uiRoot.addComponent<ui::Canvas>();
        content::buildOptionsPanel(fresh.scene(), fresh.scene().createObject("Options Panel", &uiRoot));
        fresh.step(3);
        EXPECT_EQ(s.find("quality"), c.quality);
        EXPECT_EQ(s.find("time"), c.time);
    }
}

// The panel is switched off before the first frame, so applying the stored level can't depend on
// the panel ever having been visible.
TEST_F(OptionsMenu, StoredQualityAppliesWithTheMenuEvenWhileThePanelIsHidden) {
    stored(3, {});
    ui::ensureEventSystem(e.scene());
    engine::GameObject& uiRoot = e.scene().createObject("UI");
    uiRoot.addComponent<ui::Canvas>();
    engine::GameObject& panel = e.scene().createObject("Options Panel", &uiRoot);
    content::buildOptionsPanel(e.scene(), panel);
    panel.setActive(false);  // the menu shows its options only when asked
    runner.step(1);
    EXPECT_EQ(renderer.qualityLevel(), 3);
}

TEST_F(OptionsMenu, EntriesAreThePresetsAndTheMatchTimes) {
    openOptions();
    ASSERT_EQ(quality().options.size(), 3u);
    // qualityFor turns a dropdown index into a preset index, so the three entries name only some
    // of the presets. The leading :: picks the game's class over this fixture of the same name.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(quality().options[static_cast<std::size_t>(i)],
                  engine::Renderer::qualityPresets()[static_cast<std::size_t>(
                                                         ::gearbrawl::OptionsMenu::qualityFor(i))]
                      .name);
    EXPECT_EQ(time().options, (std::vector<std::string>{"5 minutes", "3 minutes", "2 minutes", "1 minute"}));
}

TEST_F(OptionsMenu, VolumeSlidersSpanTheMixersDecibels) {
    openOptions();
    for (const char* name : {"Music Volume", "Effects Volume"}) {
        auto* s = e.scene().find(name)->getComponent<ui::Slider>();
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->minValue, -80) << name;
        EXPECT_EQ(s->maxValue, 0) << name;
        // Fatal, because the next lines index the first listener. Its target is held as behaviour
        // and operation names, so the wiring can be checked here without moving a slider.
        ASSERT_EQ(s->onValueChanged.size(), 1u);
        EXPECT_EQ(s->onValueChanged[0].behaviour, "SetAudioLevels");
        EXPECT_EQ(s->onValueChanged[0].operation,
                  std::string(name) == "Music Volume" ? "SetMusicLevel" : "SetSfxLevel");
    }
}

// The options as the start menu shows them: its panel carries the audio levels.
TEST_F(OptionsMenu, InTheMenuTheVolumeSlidersSetTheMixerLevels) {
    engine::installAudio(e, true);
    content::registerScenes(e);
    ASSERT_TRUE(e.loadSceneNow("Menu"));
    runner.step(2);
    ASSERT_TRUE(ui::uiSystemOf(e).press(*e.scene().find("Options Button")).delivered);
    runner.step(30);
    auto& uis = ui::uiSystemOf(e);
    // Both levels lie within the sliders' -80 to 0, and -20 and -35.5 are exact in a float, so the
    // mixer values can be compared for equality.
    ASSERT_TRUE(uis.slide(*e.scene().find("Music Volume"), -20).delivered);
    ASSERT_TRUE(uis.slide(*e.scene().find("Effects Volume"), -35.5f).delivered);
    auto& mixer = engine::Audio::of(e).mixer();
    EXPECT_EQ(mixer.getFloat("musicVol"), -20);
    EXPECT_EQ(mixer.getFloat("sfxVol"), -35.5f);
    // Entry 3 is "1 minute", stored as 60 seconds.
    ASSERT_TRUE(uis.choose(*e.scene().find("Time Dropdown"), 3).delivered);
    EXPECT_EQ(value("time"), 60);
}

}  // namespace gearbrawl::options_tests
