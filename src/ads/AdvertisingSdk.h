// The advertising service as the game uses it: seven operations on one shared instance.
#pragma once
#include <string_view>

namespace gearbrawl {

namespace engine {
class Engine;
}

// A banner's size in the service's points; 320 x 50 is its standard banner.
struct BannerSize {
    int width = 320, height = 50;
    constexpr bool operator==(const BannerSize&) const = default;
};

enum class BannerPosition { topCentre, bottomCentre };

class AdvertisingSdk {
public:
    virtual ~AdvertisingSdk() = default;

    virtual void initialise(std::string_view bannerId, std::string_view videoId) = 0;
    virtual void setTestMode(bool on) = 0;
    // Shows a banner relative to the screen until it is removed; a banner already shown under
    // the same name is replaced.
    virtual void showBanner(BannerSize size, BannerPosition position, float verticalOffset, std::string_view name) = 0;
    virtual void removeBanner(std::string_view name) = 0;
    // Starts loading a full-screen advert in the background; nothing waits for it.
    virtual void loadInterstitial() = 0;
    virtual bool isInterstitialReady() = 0;
    // Shows the loaded full-screen advert over the game.
    virtual void showInterstitial() = 0;
};

// The engine's advertising service (installed by the app), or nullptr when it has none.
AdvertisingSdk* advertisingOf(engine::Engine& engine);

}  // namespace gearbrawl
