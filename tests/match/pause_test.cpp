// The match pauses from every device a player may hold: the keyboard's Escape, Start or Back on
// either controller, and a touch on either half's pause button.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "arena_fixture.h"
#include "content/key_map.h"
#include "content/menu.h"
#include "engine/input/devices.h"
#include "engine/ui/ui.h"
#include "menu/Pause.h"

namespace gearbrawl::testing {
namespace {

class PauseDevices : public Arena {
protected:
    void SetUp() override {
        Arena::SetUp();
        content::buildMenuInterface(e.scene(), false);  // it comes with the players from the menu
        runner.step(1);
        startMatch();
    }
    Pause& pause() { return *get(names::menuInterface).getComponent<Pause>(); }
    engine::Input& input() { return engine::inputOf(e); }

    // A finger on the middle of a widget for one frame, then lifted.
    void touch(std::string_view widget) {
        auto node = engine::ui::locate(get(widget));
        ASSERT_TRUE(node);
        const engine::Rect& r = node->rect;
        engine::Vec2 middle = (node->canvas->canvasToScreen() * node->toCanvas).apply({r.x + r.width / 2, r.y + r.height / 2});
        input().holdTouch(middle, 1);
        runner.step(3);
    }
    // A controller pressing one button for a frame, then letting go, as player `player`'s pad.
    void padButton(int player, bool engine::ControllerState::*button) {
        int source = input().newAxisSource();
        engine::ControllerState s;
        s.connected = true;
        s.*button = true;
        engine::applyController(input(), player, s, source);
        runner.step(1);
        s.*button = false;
        engine::applyController(input(), player, s, source);
        runner.step(1);
    }
};

TEST_F(PauseDevices, EveryDevicePausesTheMatchAndTheButtonsThatTogglePauseResumeIt) {
    struct Case {
        const char* device;
        std::function<void()> press;
        bool resumesToo;  // the pause button lies under the pause panel: RESUME resumes then
    } cases[] = {
        {"Escape", [this] {
             input().holdKey("escape", 1);
             runner.step(2);
         }, true},
        {"Player 1's Start", [this] { padButton(1, &engine::ControllerState::start); }, true},
        {"Player 2's Back", [this] { padButton(2, &engine::ControllerState::back); }, true},
        {"Player 2's Start", [this] { padButton(2, &engine::ControllerState::start); }, true},
        {"a touch on Player 1's pause button", [this] { touch("Pause (Player 1)"); }, false},
        {"a touch on Player 2's pause button", [this] { touch("Pause (Player 2)"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        ASSERT_FALSE(pause().isPaused);
        double before = match().countdownTime;
        c.press();
        EXPECT_TRUE(pause().isPaused);
        EXPECT_EQ(e.clock().timeScale(), 0.0f);
        EXPECT_NE(find("UI/PausePanel"), nullptr) << "the pause panel shows";
        runner.step(3 * framesPerSecond);
        EXPECT_EQ(match().countdownTime, before) << "the clock stands still";
        if (c.resumesToo)
            c.press();
        else
            touch("UI/PausePanel/Resume Button");
        EXPECT_FALSE(pause().isPaused);
        EXPECT_EQ(e.clock().timeScale(), 1.0f);
        EXPECT_EQ(find("UI/PausePanel"), nullptr);
    }
}

}  // namespace
}  // namespace gearbrawl::testing
