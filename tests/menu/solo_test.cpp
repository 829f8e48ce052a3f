// One person against the computer, through the real scenes: the menu's "1 Player" leads through
// the arena choice and the garage, where the computer shops from its own purse and gets ready by
// itself, into a match whose screen belongs to Player 1; the computer leaves with the match.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads/HouseAds.h"
#include "common/names.h"
#include "common/play_mode.h"
#include "content/adverts.h"
#include "content/computer.h"
#include "content/garage_hands.h"
#include "content/garage_tuning.h"
#include "content/scenes.h"
#include "control/BotDriver.h"
#include "engine/audio/audio.h"
#include "engine/console/runner.h"
#include "engine/core/log.h"
#include "engine/input/devices.h"
#include "engine/input/input.h"
#include "engine/platform/settings.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "menu/MenuBot.h"

namespace gearbrawl::tests {
namespace {

using engine::GameObject;

class Solo : public ::testing::Test {
protected:
    engine::HeadlessRunner run;
    engine::Engine& e = run.engine();

    void SetUp() override {
        engine::log::setPrinting(false);
        engine::installAudio(e, true);
        engine::settingsOf(e).setInt("time", 60);
        content::registerScenes(e);
        AdsBehaviour ready;
        ready.kind = AdsBehaviour::Kind::ready;
        content::installAdverts(e, 5, ready);
        content::createAdvertObject(e.scene());
    }

    bool stepUntil(const std::function<bool()>& done, int frames = 3000) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            run.step(1);
        }
        return done();
    }
    bool press(std::string_view name) {
        GameObject* o = e.scene().find(name);
        return o && engine::ui::uiSystemOf(e).press(*o).delivered;
    }
    // Whether a widget is drawn: on a canvas that is shown.
    bool onScreen(std::string_view name) {
        GameObject* o = e.scene().find(name);
        auto node = o ? engine::ui::locate(*o) : std::nullopt;
        return node && node->canvas->isShown();
    }
    engine::Camera* chaseCamera(int player) {
        GameObject* r = e.scene().find(player == 1 ? names::robot1 : names::robot2);
        GameObject* rig = r ? r->findChild(names::cameraParent) : nullptr;
        return rig ? rig->child(0)->getComponent<engine::Camera>() : nullptr;
    }
    BotDriver* computer() {
        for (BotDriver* d : e.scene().findAllOfType<BotDriver>())
            if (d->driveP2) return d;
        return nullptr;
    }
};

TEST_F(Solo, OnePlayerLeadsThroughTheGarageIntoAMatchOnPlayer1sScreenAgainstTheComputer) {
    playMode::storeLevel(e, playMode::Level::hard);
    ASSERT_TRUE(e.loadSceneNow(std::string(names::menuScene)));
    run.step(2);
    ASSERT_TRUE(press("One Player Button"));
    ASSERT_TRUE(stepUntil([&] { return e.scene().currentIndex() == 1; }));
    EXPECT_TRUE(playMode::solo(e));
    e.scene().createObject("Menu Bot").addComponent<MenuBot>().presses = {"setMap"};

    // The garage: the computer buys from its own purse and gets ready; Player 1 is not made ready.
    ASSERT_TRUE(stepUntil([&] { return e.scene().currentIndex() == 2; }));
    run.step(1);
    auto* shopper = e.scene().findAllOfType<content::computer::ComputerShopper>().front();
    ASSERT_TRUE(stepUntil([&] { return shopper->ready; }, 60 * 50));
    const int left = content::garageHands::purse(e.scene(), 2).value_or(-1);
    EXPECT_GE(left, 0);
    EXPECT_LT(left, content::tuning::garage::startingMoney) << "the computer bought nothing";
    const int bought = shopper->bought;  // the shopper goes with the garage
    EXPECT_GE(bought, 1);
    EXPECT_EQ(content::garageHands::purse(e.scene(), 1), content::tuning::garage::startingMoney);
    run.step(50);
    EXPECT_EQ(e.scene().currentIndex(), 2) << "the match must wait for Player 1";
    std::string why;
    ASSERT_TRUE(content::garageHands::press(e, *content::garageHands::readyButton(e.scene(), 1), why)) << why;

    // The match: Player 1's view and controls fill the screen; the computer keeps its health bar.
    ASSERT_TRUE(stepUntil([&] { return names::isArenaScene(e.scene().currentIndex()); }));
    run.step(2);
    ASSERT_NE(chaseCamera(1), nullptr);
    EXPECT_EQ(chaseCamera(1)->rect, (engine::Rect{0, 0, 1, 1}));
    EXPECT_TRUE(chaseCamera(1)->enabled());
    EXPECT_FALSE(chaseCamera(2)->enabled());
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(onScreen(names::fireButtons1[i])) << names::fireButtons1[i];
        EXPECT_FALSE(onScreen(names::fireButtons2[i])) << names::fireButtons2[i];
    }
    EXPECT_TRUE(onScreen("Stick (Player 1)"));
    EXPECT_FALSE(onScreen("Stick (Player 2)"));
    EXPECT_TRUE(onScreen(names::healthbar1));
    EXPECT_TRUE(onScreen(names::healthbar2));
    BotDriver* driver = computer();
    ASSERT_NE(driver, nullptr);
    EXPECT_FALSE(driver->driveP1);
    EXPECT_EQ(driver->aimError, content::computer::habitsOf(playMode::Level::hard).aimError);
    GameObject* robot2 = e.scene().find(names::robot2);
    int armed = 0;
    for (std::string_view slot : names::slots) armed += robot2->findChild(slot)->childCount() > 0;
    EXPECT_EQ(armed, bought);

    // Player 2's keys drive nothing: with the computer's hands off, its axis stays at rest.
    auto& input = engine::inputOf(e);
    auto held = [&](const char* key, int player) {
        driver->setEnabled(false);  // and so lets go of its robot's stick
        input.setKey(key, true);
        run.step(3);
        float v = input.axis(engine::controlsOf(player).vertical);
        input.setKey(key, false);
        run.step(1);
        return v;
    };
    EXPECT_EQ(held("up", 2), 0.0f) << "Player 2's forward key";
    EXPECT_NE(held("w", 1), 0.0f) << "Player 1's forward key";

    // Back at the menu the computer is gone; a match of two binds Player 2's keys again.
    ASSERT_TRUE(e.loadSceneNow(std::string(names::menuScene)));
    run.step(2);
    EXPECT_EQ(computer(), nullptr);
    playMode::of(e).solo = false;
    ASSERT_TRUE(e.loadSceneNow("Rooftop Rumble"));
    run.step(2);
    input.setKey("up", true);
    run.step(3);
    EXPECT_NE(input.axis(engine::controlsOf(2).vertical), 0.0f);
    input.setKey("up", false);
}

TEST_F(Solo, TwoPlayersAfterAOnePlayerGameIsTwoPeopleAgain) {
    playMode::of(e).solo = true;
    ASSERT_TRUE(e.loadSceneNow(std::string(names::menuScene)));
    run.step(2);
    ASSERT_TRUE(press("Start Button"));
    EXPECT_FALSE(playMode::solo(e));
}

}  // namespace
}  // namespace gearbrawl::tests
