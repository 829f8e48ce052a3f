// Our own advertising service: house adverts for the game itself, no network. A banner strip and
// a full-screen interstitial drawn on a canvas above everything; the interstitial loads in the
// background, is ready after a seeded random delay (or as set) and sometimes fails, like a real
// service; every call is recorded, in order, for the console.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdvertisingSdk.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"

namespace gearbrawl {

// What one house advert says and shows (the content layer writes them).
struct HouseCreative {
    std::string headline;                 // the banner's line and the interstitial's title
    std::string tagline;                  // the banner's second line
    std::vector<std::string> points;      // the interstitial's selling points
    engine::Color accent{0.98f, 0.72f, 0.18f, 1};
    engine::Color background{0.07f, 0.08f, 0.11f, 1};
    std::shared_ptr<engine::Sprite> icon;      // emblem, tinted with the accent
    std::shared_ptr<engine::Sprite> backdrop;  // behind the interstitial, tinted with the background
    std::shared_ptr<engine::Sprite> glow;      // soft light behind the emblem
    // A rounded box of the size it is shown at (width, height, corner radius); none: square.
    std::function<std::shared_ptr<engine::Sprite>(int, int, int)> box;
};

// How interstitial loads end: after a random delay, some failing; ready at once; after a fixed
// delay; or always failing.
struct AdsBehaviour {
    enum class Kind { random, ready, delay, fail };
    Kind kind = Kind::random;
    double delaySeconds = 0;                       // for Kind::delay
    double minDelay = 1.5, maxDelay = 6;           // for Kind::random, wall seconds
    float failChance = 0.25f;                      // for Kind::random

    // "random", "ready", "fail" or a number of seconds; none for anything else.
    static std::optional<AdsBehaviour> parse(std::string_view text);
    std::string describe() const;
};

class HouseAds final : public engine::Subsystem, public AdvertisingSdk {
public:
    enum class Interstitial { none, loading, ready, failed, showing };

    HouseAds(engine::Engine& engine, std::uint64_t seed);
    ~HouseAds() override;
    HouseAds(const HouseAds&) = delete;
    HouseAds& operator=(const HouseAds&) = delete;

    std::vector<HouseCreative> creatives;  // at least one is made up when empty
    AdsBehaviour behaviour;

    // --- AdvertisingSdk ---
    void initialise(std::string_view bannerId, std::string_view videoId) override;
    void setTestMode(bool on) override;
    void showBanner(BannerSize size, BannerPosition position, float verticalOffset, std::string_view name) override;
    void removeBanner(std::string_view name) override;
    void loadInterstitial() override;
    bool isInterstitialReady() override;
    void showInterstitial() override;

    // --- what a player sees, for tests and the console ---
    bool initialised() const { return initialised_; }
    bool testMode() const { return testMode_; }
    Interstitial interstitial() const { return state_; }
    // Wall seconds until a loading interstitial ends (0 when none loads).
    double secondsToReady() const { return state_ == Interstitial::loading ? remaining_ : 0; }
    // The banner objects now shown, by name.
    std::vector<std::string> bannersShown() const;
    engine::GameObject* bannerObject(std::string_view name) const;
    engine::GameObject* interstitialObject() const;
    // Closes a shown interstitial (its tap, the back key, or the console).
    void closeInterstitial();
    // Every call so far, in order, with its arguments and (for the query) its answer.
    const std::vector<std::string>& calls() const { return calls_; }
    std::string status() const;

    // --- Subsystem ---
    void afterUpdate(float dt) override;
    void registerConsoleCommands(engine::Console& console) override;

private:
    engine::GameObject& overlay();
    const HouseCreative& creative(std::size_t i);
    void record(std::string call) { calls_.push_back(std::move(call)); }
    void finishLoad();
    void dropBanner(std::string_view name);

    engine::Engine& engine_;
    engine::Random random_;
    std::vector<std::string> calls_;
    bool initialised_ = false, testMode_ = false;
    Interstitial state_ = Interstitial::none;
    double remaining_ = 0;
    bool willFail_ = false;
    std::size_t nextCreative_ = 0;
    engine::ObjectRef overlay_;
    std::vector<engine::ObjectRef> banners_;
    engine::ObjectRef interstitial_;
};

// Adds the house advertising service to the engine (one per engine).
HouseAds& installHouseAds(engine::Engine& engine, std::uint64_t seed);

}  // namespace gearbrawl
