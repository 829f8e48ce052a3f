// From the garage into the arena and round again: what was bought through the garage's presses
// is what the robots carry in the match, and the next visit to the garage starts afresh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/HouseAds.h"
#include "common/names.h"
#include "common/widgets.h"
#include "content/adverts.h"
#include "content/garage_hands.h"
#include "content/garage_shopper.h"
#include "content/garage_tuning.h"
#include "content/scenes.h"
#include "control/BotDriver.h"
#include "engine/audio/audio.h"
#include "engine/console/runner.h"
#include "engine/core/log.h"
#include "engine/platform/settings.h"
#include "garage/WeaponController.h"
#include "match/GameSetup.h"
#include "menu/MenuBot.h"

namespace gearbrawl::tests {
namespace {

using engine::GameObject;

// The names of the copies in a robot's four slots, "" for an empty one.
std::vector<std::string> carried(GameObject& robot) {
    // Gives one entry per slot, in the order of names::slots. The tests below read that order as
    // front, back, top, utility. Only the first child of a slot is looked at.
    std::vector<std::string> out;
    for (std::string_view slot : names::slots) {
        GameObject* s = robot.findChild(slot);
        // A slot the robot lacks and a slot with no child both give "", so the positions in the
        // list never shift.
        out.push_back(s && s->childCount() > 0 ? s->child(0)->name() : "");
    }
    return out;
}

TEST(GarageHandover, TheArenaGetsWhatWasBoughtAndEachLapStartsFresh) {
    engine::log::setPrinting(false);
    engine::HeadlessRunner run;
    engine::Engine& e = run.engine();
    engine::installAudio(e, true);
    engine::settingsOf(e).setInt("time", 6);
    content::registerScenes(e);
    AdsBehaviour ready;
    ready.kind = AdsBehaviour::Kind::ready;
    content::installAdverts(e, 5, ready);
    content::createAdvertObject(e.scene());
    // The bots, the menu bot and the shopper are made before the first scene load and have to
    // outlive the later ones: `shopper` is read again in the arena.
    auto& bots = e.scene().createObject("Bots").addComponent<BotDriver>();
    bots.driveP1 = bots.driveP2 = true;
    e.scene().createObject("Menu Bot").addComponent<MenuBot>();
    auto& shopper = e.scene().createObject("Garage Shopper").addComponent<content::GarageShopper>();
    shopper.readyUp = true;
    // Each entry reads player:slot=item. Five purchases leave four weapons, because the last two
    // go into the same slot.
    shopper.loadout = {"1:front=Saw Gun", "1:top=Hammer", "2:back=Mortar", "2:utility=Glue Gun",
                       "2:utility=Boost"};  // the boost replaces the glue gun
    ASSERT_TRUE(e.loadSceneNow(std::string(names::menuScene)));

    int garages = 0, arenas = 0;
    // The menu is already loaded here, so it does not count as a change of scene in the loop.
    int last = e.scene().currentIndex();
    // The loop ends as soon as the second garage visit has been checked. The frame limit keeps a
    // stuck flow from hanging the test; the counts after the loop then fail.
    for (int i = 0; i < 20000 && garages < 2; ++i) {
        run.step(1);
        int now = e.scene().currentIndex();
        // The checks run only when the scene index changes, so once per visit and not on every
        // frame.
        if (now == last) continue;
        last = now;
        if (now == 2) {
            ++garages;
            run.step(1);  // the purses are filled before their first frame
            SCOPED_TRACE("garage visit " + std::to_string(garages));
            for (int p = 1; p <= 2; ++p) {
                // On the second visit this shows that the money spent in the first lap is back. It
                // must be read this early, before the shopper starts to buy.
                EXPECT_EQ(content::garageHands::purse(e.scene(), p), content::tuning::garage::startingMoney);
                GameObject* robot = content::garageHands::robotOf(e.scene(), p);
                ASSERT_NE(robot, nullptr);
                EXPECT_EQ(carried(*robot), (std::vector<std::string>{"", "", "", ""}));
                for (std::string_view slot : names::slots)
                    EXPECT_EQ(robot->findChild(slot)->getComponent<WeaponController>()->lastWeaponPrice, 0);
            }
            // The choices held by GameSetup must be empty on both visits as well, not just the
            // robots' slots.
            auto* setup = e.scene().find(names::gameSetup)->getComponent<GameSetup>();
            for (auto* slot :
                 {&setup->player1Front, &setup->player1Back, &setup->player1Top, &setup->player1Utility,
                  &setup->player2Front, &setup->player2Back, &setup->player2Top, &setup->player2Utility})
                EXPECT_FALSE(*slot);
        }
        if (names::isArenaScene(now)) {
            ++arenas;
            SCOPED_TRACE("arena " + std::string(e.scene().currentName()));
            // The replaced glue gun counts as bought too, hence five and not four.
            EXPECT_EQ(shopper.bought, 5);
            EXPECT_EQ(carried(*e.scene().find(names::robot1)),
                      (std::vector<std::string>{"Saw Gun (copy)", "", "Hammer (copy)", ""}));
            EXPECT_EQ(carried(*e.scene().find(names::robot2)),
                      (std::vector<std::string>{"", "Mortar (copy)", "", "Boost (copy)"}));
            // Indices 1 and 3 are back and utility, which Player 1 left empty: their buttons show
            // no image and cannot be pressed.
            for (std::size_t s : {1u, 3u}) {
                GameObject* button = e.scene().find(names::fireButtons1[s]);
                ASSERT_NE(button, nullptr);
                EXPECT_FALSE(widgets::imageOn(*button));
                EXPECT_FALSE(widgets::interactable(*button));
            }
            // The front slot holds the Saw Gun. Its live button shows that the buttons are not
            // simply all switched off.
            EXPECT_TRUE(widgets::interactable(*e.scene().find(names::fireButtons1[0])));
        }
    }
    EXPECT_EQ(garages, 2);
    EXPECT_EQ(arenas, 1);
}

}  // namespace
}  // namespace gearbrawl::tests
