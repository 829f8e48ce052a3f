// When adverts appear: the banner from the start press until the garage has loaded, and the
// full-screen advert requested at game over and shown when the start menu is back, if ready.
#pragma once
#include <string>

#include "ads/AdvertisingSdk.h"
#include "engine/core/behaviour.h"

namespace gearbrawl {

class AdManager final : public engine::Behaviour {
public:
    std::string bannerId;  // the service's unit identifiers
    std::string videoId;
    bool testingAds = false;

    // The banner is always this one, at the top centre, not offset.
    static constexpr BannerSize bannerSize{320, 50};
    static constexpr std::string_view bannerName = "defaultBanner";

    // The current advert manager of an engine (the one that started last); nullptr when none has.
    static AdManager* Instance(engine::Engine& engine);

    void awake() override;
    void start() override;
    void onSceneLoaded(int sceneIndex) override;

    void ShowBannerAd();
    void DestroyBannerAd();
    void LoadVideoAd();
    void ShowVideoAd();

    GB_FIELDS(AdManager, bannerId, videoId, testingAds, ShowBannerAd, DestroyBannerAd, LoadVideoAd, ShowVideoAd);

private:
    // A second manager, made while one is current, leaves before it makes any call.
    bool leaveIfSecond();
    bool left_ = false;
};

}  // namespace gearbrawl
