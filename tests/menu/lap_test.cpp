// The whole flow as the game runs it headless: bots tap start and an arena, get ready in the
// garage, the robots fight a short match, and the menu comes back with one fresh interface and
// the advert where it belongs.
#include <gtest/gtest.h>

#include <vector>

#include "ads/AdManager.h"
#include "ads/HouseAds.h"
#include "common/names.h"
#include "content/adverts.h"
#include "content/garage_shopper.h"
#include "content/scenes.h"
#include "control/BotDriver.h"
#include "engine/audio/audio.h"
#include "engine/console/runner.h"
#include "engine/core/log.h"
#include "engine/platform/settings.h"
#include "menu/MenuBot.h"

namespace gearbrawl::tests {
namespace {

TEST(Lap, MenuToArenaAndBack) {
    engine::log::setPrinting(false);
    engine::HeadlessRunner run;
    engine::Engine& e = run.engine();
    engine::installAudio(e, true);
    engine::settingsOf(e).setInt("time", 8);
    content::registerScenes(e);
    AdsBehaviour ready;
    ready.kind = AdsBehaviour::Kind::ready;
    // The reference is kept because the checks at the end read the log of calls and the adverts
    // shown from it.
    HouseAds& ads = content::installAdverts(e, 5, ready);
    content::createAdvertObject(e.scene());
    auto& bots = e.scene().createObject("Bots").addComponent<BotDriver>();
    bots.driveP1 = bots.driveP2 = true;
    e.scene().createObject("Menu Bot").addComponent<MenuBot>();
    e.scene().createObject("Garage Shopper").addComponent<content::GarageShopper>().readyUp = true;
    ASSERT_TRUE(e.loadSceneNow(std::string(names::menuScene)));

    // The list starts with the menu and grows only when the index changes, so a full lap is five
    // entries however many frames each scene takes.
    std::vector<int> visited{e.scene().currentIndex()};
    bool interstitialShown = false;
    for (int i = 0; i < 5000; ++i) {
        run.step(1);
        if (e.scene().currentIndex() != visited.back()) visited.push_back(e.scene().currentIndex());
        // This looks only on the frame that brings the menu back, since the loop ends right after
        // it.
        if (visited.size() == 5 && ads.interstitialObject()) interstitialShown = true;
        if (visited.size() == 5) break;
    }
    // Running out of frames fails here too, with a shorter list that shows how far the lap got.
    ASSERT_EQ(visited, (std::vector<int>{0, 1, 2, 3, 0})) << "menu, arena choice, garage, arena, menu";
    run.step(2);
    // The advert may be up on the arrival frame or after the two extra steps; either is accepted.
    EXPECT_TRUE(interstitialShown || ads.interstitialObject()) << "the advert requested at game over shows";
    EXPECT_EQ(e.scene().findAllNamed(std::string(names::menuInterface)).size(), 1u) << "one fresh interface";
    EXPECT_TRUE(e.scene().findAllNamed(std::string(names::gameSetup)).empty());
    // The advert object was made before the first load, so coming back to the menu must neither
    // lose it nor add a second one.
    EXPECT_EQ(e.scene().findAllOfType<AdManager>().size(), 1u);
    // Whatever the match did to the clock must be undone by now, or the menu would run at the
    // wrong speed.
    EXPECT_EQ(e.clock().timeScale(), 1.0f);
    int initialised = 0, loads = 0;
    // Calls are counted by how their text begins, so whatever follows the name does not matter.
    for (const auto& c : ads.calls()) {
        initialised += c.starts_with("initialise") ? 1 : 0;
        loads += c.starts_with("loadInterstitial") ? 1 : 0;
    }
    EXPECT_EQ(initialised, 1) << "the advert object is made once";
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(ads.bannersShown().empty()) << "the garage took the banner away";
}

}  // namespace
}  // namespace gearbrawl::tests
