// Where adverts appear over the flow, and how the house service behaves: recorded calls, banners
// under one name, an interstitial that loads, fails, shows, and takes every touch while it is up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../menu/flow_rig.h"
#include "menu/Pause.h"
#include "menu/StartOptions.h"

namespace gearbrawl::tests {
namespace {

// Matches by prefix, so "showBanner" counts the call whatever its arguments, while
// "setTestMode(true)" also pins the argument. An answer recorded after the call, as in
// "isInterstitialReady() -> false", does not get in the way.
int count(const HouseAds& ads, std::string_view call) {
    return static_cast<int>(std::count_if(ads.calls().begin(), ads.calls().end(),
                                          [&](const std::string& c) { return c.starts_with(call); }));
}

TEST(Ads, BannerFromStartPressToSceneTwo) {
    FlowRig t;
    t.startAtTheMenu();
    EXPECT_TRUE(t.ads().bannersShown().empty()) << "no banner in the menu";
    t.press("UI/MenuPanel/Start Button");
    EXPECT_EQ(t.ads().bannersShown(), std::vector<std::string>{"defaultBanner"});
    // The whole recorded call is compared here, so a change of size, position or name fails even
    // though the banner list above would still match.
    EXPECT_NE(std::find(t.ads().calls().begin(), t.ads().calls().end(), "showBanner(320x50, top centre, 0, defaultBanner)"),
              t.ads().calls().end());
    ASSERT_TRUE(t.stepUntilScene(1));
    // A few more frames in the arena choice give a late removal the chance to show itself before
    // the list is read again.
    t.run.step(3);
    EXPECT_EQ(t.ads().bannersShown(), std::vector<std::string>{"defaultBanner"}) << "the arena choice keeps it";
    t.loader().Load2();
    ASSERT_TRUE(t.stepUntilScene(2));
    EXPECT_TRUE(t.ads().bannersShown().empty()) << "the garage has loaded: gone";
    // The service's own list is already empty; this looks for the scene object too, which could be
    // left behind on its own.
    engine::GameObject* banner = t.e.scene().find("Adverts/defaultBanner");
    EXPECT_EQ(banner, nullptr);
}

TEST(Ads, RemovalWithoutBannerIsHarmless) {
    FlowRig t;
    t.startAtTheMenu();
    // Jumps to the garage without pressing start, so the removal made there finds no banner to
    // remove.
    ASSERT_TRUE(t.e.loadSceneNow(2));
    t.run.step(2);
    EXPECT_EQ(count(t.ads(), "removeBanner(defaultBanner)"), 1);
    EXPECT_TRUE(t.ads().bannersShown().empty());
    EXPECT_EQ(t.log.count(engine::LogLevel::error), 0);
    // Same-named banners never stack: shown twice, removed once, none left.
    AdManager& m = *AdManager::Instance(t.e);
    m.ShowBannerAd();
    m.ShowBannerAd();
    EXPECT_EQ(t.ads().bannersShown().size(), 1u);
    m.DestroyBannerAd();
    // Destroyed objects go at the end of the frame, so one step is needed before the scene is
    // searched for leftovers.
    t.run.step(1);
    EXPECT_TRUE(t.ads().bannersShown().empty());
    EXPECT_EQ(t.e.scene().findAllNamed("defaultBanner", false).size(), 0u);
}

TEST(Ads, NoInterstitialAtFirstStart) {
    FlowRig t;
    t.startAtTheMenu();
    t.run.step(10);
    EXPECT_EQ(count(t.ads(), "showInterstitial"), 0);
    EXPECT_EQ(t.ads().interstitialObject(), nullptr);
    // The menu's load came before the manager started: its question was answered "not ready".
    ASSERT_GE(t.ads().calls().size(), 2u);
    EXPECT_EQ(t.ads().calls()[0], "isInterstitialReady() -> false");
    EXPECT_EQ(t.ads().calls()[1], "initialise(b, v)");
}

TEST(Ads, TestModeOnlyWhenSet) {
    for (bool testing : {false, true}) {
        FlowRig t;
        // The manager is made by hand before the menu loads, so that its flag is set before any
        // frame runs, and it is kept across the load so that this one is the manager tested.
        engine::GameObject& o = t.e.scene().createObject("AdManager");
        o.keepAcrossSceneLoads();
        o.addComponent<AdManager>().testingAds = testing;
        ASSERT_TRUE(t.e.loadSceneNow(0));
        t.run.step(2);
        EXPECT_EQ(count(t.ads(), "setTestMode(true)"), testing ? 1 : 0);
        EXPECT_EQ(count(t.ads(), "setTestMode(false)"), 0) << "never touched when not set";
        EXPECT_EQ(t.ads().testMode(), testing);
    }
}

TEST(Ads, NotReadyIsNotRetried) {
    FlowRig t;
    // The advert takes ten seconds. The menu comes back after three, when it cannot be ready, and
    // nine more bring the total to twelve, past the delay.
    t.ads().behaviour = *AdsBehaviour::parse("10");
    t.startAtTheMenu();
    AdManager::Instance(t.e)->LoadVideoAd();  // as at game over
    t.run.runSeconds(3);
    ASSERT_TRUE(t.e.loadSceneNow(0));  // the menu is back before the advert is ready
    t.run.runSeconds(9);
    EXPECT_EQ(t.ads().interstitial(), HouseAds::Interstitial::ready) << "it became ready later";
    // One question comes from the first menu load and one from the reload; a third would mean
    // something polls for the advert.
    EXPECT_EQ(count(t.ads(), "isInterstitialReady"), 2) << "asked at each menu load, never again";
    EXPECT_EQ(count(t.ads(), "showInterstitial"), 0);
    EXPECT_EQ(t.ads().interstitialObject(), nullptr);
}

TEST(Ads, AFailedLoadIsNeverReadyAndTheNextRequestLoadsAnew) {
    FlowRig t;
    t.ads().behaviour = *AdsBehaviour::parse("fail");
    t.startAtTheMenu();
    AdManager& m = *AdManager::Instance(t.e);
    m.LoadVideoAd();
    t.run.runSeconds(5);
    EXPECT_EQ(t.ads().interstitial(), HouseAds::Interstitial::failed);
    m.ShowVideoAd();
    EXPECT_EQ(t.ads().interstitialObject(), nullptr);
    // The changed behaviour applies to the next load. No frame runs between loading and showing,
    // so the advert has to be ready at once.
    t.ads().behaviour = *AdsBehaviour::parse("ready");
    m.LoadVideoAd();
    m.ShowVideoAd();
    EXPECT_NE(t.ads().interstitialObject(), nullptr);
    // A random service, seeded: over many loads some fail and some come through, at delays in range.
    HouseAds& seeded = t.ads();
    // The interstitial shown just above is still up and has to be closed before the loop starts
    // loading.
    seeded.closeInterstitial();
    seeded.behaviour = AdsBehaviour{};
    int failed = 0, ready = 0;
    for (int i = 0; i < 40; ++i) {
        seeded.loadInterstitial();
        // The small margin only absorbs floating-point rounding at the two ends of the range.
        EXPECT_GE(seeded.secondsToReady(), seeded.behaviour.minDelay - 1e-6);
        EXPECT_LE(seeded.secondsToReady(), seeded.behaviour.maxDelay + 1e-6);
        // Waits past the longest possible delay, so each load has settled. The next line counts
        // everything that has not failed as ready, and would miscount a load still in progress.
        t.run.runSeconds(seeded.behaviour.maxDelay + 0.1);
        (seeded.interstitial() == HouseAds::Interstitial::failed ? failed : ready)++;
        // A ready advert is shown and closed, so that the next round starts without one waiting.
        if (seeded.interstitial() == HouseAds::Interstitial::ready) {
            seeded.showInterstitial();
            seeded.closeInterstitial();
        }
    }
    EXPECT_GT(failed, 0);
    // With 40 loads in all, this asks for at least 21 that came through; 20 of each would fail.
    EXPECT_GT(ready, failed);
}

TEST(AdManager, SecondInstanceNeverTouchesTheSdk) {
    FlowRig t;
    t.startAtTheMenu();
    AdManager* first = AdManager::Instance(t.e);
    ASSERT_NE(first, nullptr);
    // Taken after the first manager has made its start-up calls, so whatever is added later comes
    // from the garage load or from the second manager.
    std::size_t calls = t.ads().calls().size();
    // A second manager, as if the menu made one at every visit.
    engine::GameObject& o = t.e.scene().createObject("Another AdManager");
    o.addComponent<AdManager>();
    t.run.step(2);
    ASSERT_TRUE(t.e.loadSceneNow(2));
    t.run.step(2);
    // Only the first one's garage call: the banner removal.
    EXPECT_EQ(t.ads().calls().size(), calls + 1);
    EXPECT_EQ(t.ads().calls().back(), "removeBanner(defaultBanner)");
    EXPECT_EQ(AdManager::Instance(t.e), first);
    // The second manager must be gone by now, not merely idle.
    EXPECT_EQ(t.e.scene().findAllOfType<AdManager>().size(), 1u);
    EXPECT_EQ(count(t.ads(), "initialise"), 1);
}

TEST(Ads, NoManagerMeansNoBannerAndTheStartStillWorks) {
    FlowRig t;
    // Loads the menu scene directly instead of through startAtTheMenu, which leaves the scene
    // without an ad manager.
    ASSERT_TRUE(t.e.loadSceneNow(0));
    t.run.step(1);
    t.press("UI/MenuPanel/Start Button");
    EXPECT_TRUE(t.stepUntilScene(1));
    EXPECT_TRUE(t.ads().calls().empty());
}

// The start button's middle on the screen.
engine::Vec2 startButtonPixel(FlowRig& t) {
    // The middle is found in the button's own rectangle (x 100 and width 40 give 120), then taken
    // to canvas units and from there to screen pixels, the space in which touches are given. The
    // button must exist, as neither lookup is checked.
    auto node = engine::ui::locate(*t.e.scene().find("UI/MenuPanel/Start Button"));
    engine::Vec2 mid{node->rect.x + node->rect.width / 2, node->rect.y + node->rect.height / 2};
    return node->canvas->canvasToScreen().apply(node->toCanvas.apply(mid));
}

TEST(Ads, InterstitialSwallowsItsClosingTap) {
    FlowRig t;
    t.startAtTheMenu();
    AdManager& m = *AdManager::Instance(t.e);
    m.LoadVideoAd();
    m.ShowVideoAd();
    ASSERT_NE(t.ads().interstitialObject(), nullptr);
    double before = t.e.clock().time();
    // Thirty frames also show that the advert stays up by itself until it is tapped.
    t.run.step(30);
    EXPECT_GT(t.e.clock().time(), before) << "frames run on beneath it";
    // Worked out once and used for both taps, so the only difference between them is whether the
    // advert is in the way.
    engine::Vec2 at = startButtonPixel(t);
    t.run.touch(at, 2);
    EXPECT_EQ(t.ads().interstitialObject(), nullptr) << "a tap closes it";
    EXPECT_EQ(count(t.ads(), "showBanner"), 0) << "the tap never reached the start button";
    // Leaves time for a delayed reaction to the first tap, which would have left the main menu by
    // now.
    t.run.step(40);
    EXPECT_TRUE(t.start().inMainMenu);
    t.run.touch(at, 2);
    EXPECT_EQ(count(t.ads(), "showBanner"), 1) << "the next tap does";
}

TEST(Ads, BackKeyClosesTheInterstitial) {
    FlowRig t;
    t.startAtTheMenu();
    AdManager& m = *AdManager::Instance(t.e);
    m.LoadVideoAd();
    m.ShowVideoAd();
    ASSERT_NE(t.ads().interstitialObject(), nullptr);
    t.run.input().holdKey("escape", 1);
    t.run.step(2);
    EXPECT_EQ(t.ads().interstitialObject(), nullptr);
    EXPECT_EQ(t.ads().interstitial(), HouseAds::Interstitial::none);
    // The same key press must not pass through to the pause menu as well.
    EXPECT_FALSE(t.ui().getComponent<Pause>()->isPaused);
}

TEST(Ads, CallsBeforeInitialiseAnswerNotReady) {
    // Uses a bare engine instead of the flow rig, so no manager initialises the service before the
    // test does.
    engine::HeadlessRunner run;
    HouseAds& ads = installHouseAds(run.engine(), 1);
    // Adverts are set to be ready at once, so the "not ready" answer below can only come from the
    // missing initialise and not from a delay.
    ads.behaviour.kind = AdsBehaviour::Kind::ready;
    ads.loadInterstitial();
    ads.showBanner({}, BannerPosition::topCentre, 0, "early");
    EXPECT_FALSE(ads.isInterstitialReady());
    EXPECT_TRUE(ads.bannersShown().empty());
    // The three are the load, the banner and the readiness question; reading the list of banners
    // is not recorded.
    EXPECT_EQ(ads.calls().size(), 3u) << "every call is recorded, answered or not";
    ads.initialise("b", "v");
    // The load is asked for again with the same behaviour, which leaves initialise as the only
    // difference between the two answers.
    ads.loadInterstitial();
    EXPECT_TRUE(ads.isInterstitialReady());
}

}  // namespace
}  // namespace gearbrawl::tests
