// The CONTROLS panel in the real menu, pressed as a player presses it: a key button listens, the
// next key is bound, kept and drives at once; Escape keeps the old key; a taken key swaps; a
// refused key keeps listening; DEFAULTS and BACK.
#include <gtest/gtest.h>

#include <string>

#include "common/names.h"
#include "content/controls_panel.h"
#include "content/key_bindings.h"
#include "content/scenes.h"
#include "engine/audio/audio.h"
#include "engine/console/runner.h"
#include "engine/core/log.h"
#include "engine/platform/settings.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"

namespace gearbrawl::tests {
namespace {

using content::Action;

// Drives the real menu scene without a window and checks what a player sees and gets when changing
// keys. Each test starts with the controls card already open. Button presses go through the UI
// system and keys through the runner's input. The outcome is then read from the button captions,
// the panel's message line, the driving axes and the stored settings. Each action needs frames to
// pass before its result is read, so the helpers step the runner themselves.
class ControlsPanel : public ::testing::Test {
protected:
    // Declared first because the two references below are initialized from it, in order of
    // declaration.
    engine::HeadlessRunner run;
    engine::Engine& e = run.engine();
    engine::Settings& settings = engine::settingsOf(e);

    void SetUp() override {
        engine::log::setPrinting(false);
        engine::ui::uiSystemOf(e);
        engine::rendererOf(e);
        engine::installAudio(e, true);
        content::registerScenes(e);
        ASSERT_TRUE(e.loadSceneNow(std::string(names::menuScene)));
        run.step(2);
        // Options has to come first: a closed panel is not found by its path, so the Controls
        // button can't be reached until its card is open.
        press("UI/MenuPanel/Options Button");
        press("UI/OptionsPanel/Controls Button");
    }
    void press(const std::string& path) {
        engine::GameObject* o = e.scene().find(path);
        // A failed ASSERT leaves this helper but not the calling test, which then fails further on
        // as well. The path in the message tells which press went wrong.
        ASSERT_NE(o, nullptr) << path;
        auto d = engine::ui::uiSystemOf(e).press(*o);
        ASSERT_TRUE(d.delivered) << path << ": " << d.reason;
        run.step(1);
    }
    void key(const char* name) {
        run.input().holdKey(name, 1);
        run.step(2);
    }
    // Builds the path from the action's caption: player 2 and Action::back give
    // "UI/ControlsPanel/P2 BACK Key".
    std::string keyButton(int player, Action a) {
        return "UI/ControlsPanel/P" + std::to_string(player) + " " + std::string(content::actionCaption(a)) + " Key";
    }
    // Needs the panel open, since the button is looked up anew on each call. A button without a
    // text reads as empty.
    std::string caption(int player, Action a) {
        auto* t = e.scene().find(keyButton(player, a))->getComponentInChildren<engine::ui::Text>();
        return t ? t->text : "";
    }
    content::ControlsPanel& panel() {
        return *e.scene().find("UI/Controls Settings")->getComponent<content::ControlsPanel>();
    }
    // Reads the axis one frame into the press, then steps once more so the key is up before the
    // next call. Otherwise a K still held would spoil the check that W gives 0.
    float axisWith(const char* k, const char* axis) {
        run.input().holdKey(k, 1);
        run.step(1);
        float v = run.input().axis(axis);
        run.step(1);
        return v;
    }
};

TEST_F(ControlsPanel, OpensFromTheOptionsAndListsEveryActionWithItsKey) {
    EXPECT_EQ(e.scene().find("UI/OptionsPanel"), nullptr) << "the options card makes room";
    ASSERT_NE(e.scene().find("UI/ControlsPanel"), nullptr);
    EXPECT_EQ(caption(1, Action::forward), "W");
    EXPECT_EQ(caption(1, Action::fireFront), "Q");
    EXPECT_EQ(caption(2, Action::fireBack), "RIGHT SHIFT");
    EXPECT_EQ(caption(2, Action::chaseView), "END");
    press("UI/ControlsPanel/Back Button");
    EXPECT_EQ(e.scene().find("UI/ControlsPanel"), nullptr);
    EXPECT_NE(e.scene().find("UI/OptionsPanel"), nullptr) << "BACK goes back to the options";
}

// A finger (or the mouse) on a key button listens as a press does.
TEST_F(ControlsPanel, ATouchOnAKeyButtonListens) {
    auto node = engine::ui::locate(*e.scene().find(keyButton(2, Action::back)));
    ASSERT_TRUE(node);
    const engine::Rect& r = node->rect;
    // The matrices apply from right to left: the button's centre goes from its own space to the
    // canvas, then to screen pixels, where touches are given.
    engine::Vec2 middle = (node->canvas->canvasToScreen() * node->toCanvas).apply({r.x + r.width / 2, r.y + r.height / 2});
    // Checked before the touch, so that something covering the button shows up by its path and not
    // just as a button that fails to listen.
    engine::GameObject* hit = engine::ui::uiSystemOf(e).hitAt(middle);
    EXPECT_EQ(hit ? hit->path() : "nothing", "UI/ControlsPanel/P2 BACK Key");
    run.input().holdTouch(middle, 1);
    run.step(3);
    EXPECT_EQ(panel().listeningPlayer, 2);
    EXPECT_EQ(caption(2, Action::back), "press a key");
}

TEST_F(ControlsPanel, ANewKeyIsBoundKeptAndDrivesAtOnce) {
    press(keyButton(1, Action::forward));
    EXPECT_EQ(caption(1, Action::forward), "press a key");
    key("k");
    EXPECT_EQ(caption(1, Action::forward), "K");
    EXPECT_EQ(panel().listeningPlayer, 0);
    EXPECT_FLOAT_EQ(axisWith("k", "Vertical2"), 1) << "K drives Player 1 forward";
    EXPECT_FLOAT_EQ(axisWith("w", "Vertical2"), 0) << "W no longer does";
    // Settings hold the key as a code, while the bindings use its name, so both the stored value
    // and its way back through loadBindings are checked.
    EXPECT_EQ(settings.find(content::settingKey(1, Action::forward)), content::keyCode("k")) << "kept";
    EXPECT_EQ(content::loadBindings(settings).key(1, Action::forward), "k");
}

TEST_F(ControlsPanel, EscapeKeepsTheOldKeyAndATakenKeySwaps) {
    press(keyButton(2, Action::fireFront));
    key("escape");
    EXPECT_EQ(caption(2, Action::fireFront), "RIGHT CTRL");
    EXPECT_NE(panel().line.find("keeps RIGHT CTRL"), std::string::npos) << panel().line;
    EXPECT_FALSE(settings.has(content::settingKey(2, Action::fireFront))) << "nothing stored";

    press(keyButton(1, Action::forward));
    // S already belongs to Player 1's back, so the two trade keys: forward goes from W to S and
    // back from S to W. That is why W reads -1 below.
    key("s");
    EXPECT_EQ(caption(1, Action::forward), "S");
    EXPECT_EQ(caption(1, Action::back), "W") << "swapped";
    EXPECT_NE(panel().line.find("swapped"), std::string::npos) << panel().line;
    EXPECT_FLOAT_EQ(axisWith("s", "Vertical2"), 1);
    EXPECT_FLOAT_EQ(axisWith("w", "Vertical2"), -1);
}

TEST_F(ControlsPanel, ARefusedKeySaysWhyAndKeepsListening) {
    press(keyButton(1, Action::left));
    key("f11");
    EXPECT_NE(panel().line.find("F11 toggles fullscreen"), std::string::npos) << panel().line;
    EXPECT_EQ(caption(1, Action::left), "press a key") << "still listening";
    // Bound without pressing the button again, which proves the refusal did not end the listening.
    key("j");
    EXPECT_EQ(caption(1, Action::left), "J");
}

TEST_F(ControlsPanel, DefaultsPutsTheDefaultKeysBackAndKeepsThem) {
    press(keyButton(1, Action::forward));
    key("k");
    press(keyButton(2, Action::highView));
    key("p");
    press("UI/ControlsPanel/Defaults Button");
    EXPECT_EQ(caption(1, Action::forward), "W");
    EXPECT_EQ(caption(2, Action::highView), "HOME");
    EXPECT_FLOAT_EQ(axisWith("w", "Vertical2"), 1);
    // Compares what loading yields, not the raw entries, so it holds whether the defaults are
    // written out or the changed entries are removed.
    EXPECT_EQ(content::loadBindings(settings), content::KeyBindings::defaults());
}

}  // namespace
}  // namespace gearbrawl::tests
