// Advert placement over the scene flow, through the engine's advertising service.
#include "ads/AdManager.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace gearbrawl {

namespace {

constexpr int garageScene = 2;  // the garage: the banner goes once it has loaded
constexpr int menuScene = 0;    // the start menu: a loaded full-screen advert shows

// Where an engine keeps its current advert manager.
struct InstanceSlot {
    engine::Ref<AdManager> current;
};

// Makes the slot on first use and keeps it among the engine's resources, so each engine has a
// current manager of its own.
InstanceSlot& slotOf(engine::Engine& e) {
    auto slot = e.resources().find<InstanceSlot>("Adverts/Instance");
    if (!slot) {
        slot = std::make_shared<InstanceSlot>();
        e.resources().add<InstanceSlot>("Adverts/Instance", slot);
    }
    return *slot;
}

}  // namespace

AdManager* AdManager::Instance(engine::Engine& engine) {
    AdManager* m = slotOf(engine).current.get();
    // A manager already marked as removed counts as none, so a new one can take its place.
    return m && !m->isRemoved() ? m : nullptr;
}

bool AdManager::leaveIfSecond() {
    // start() asks again after awake(); this repeats the answer without a second warning or
    // destroy call.
    if (left_) return true;
    AdManager* current = Instance(engine());
    if (!current || current == this) return false;
    engine::log::warning("a second advert manager on \"" + object().path() + "\" leaves: one is current already");
    left_ = true;
    scene().destroy(*this);
    return true;
}

void AdManager::awake() { leaveIfSecond(); }

// A manager becomes current only here, so two that awaken before either starts both pass the check
// in awake(). The later one to start is caught by this second check.
void AdManager::start() {
    if (leaveIfSecond()) return;
    slotOf(engine()).current = engine::Ref<AdManager>(this);
    object().keepAcrossSceneLoads();
    AdvertisingSdk* sdk = advertisingOf(engine());
    if (!sdk) return;
    sdk->initialise(bannerId, videoId);
    if (testingAds) sdk->setTestMode(true);
}

void AdManager::onSceneLoaded(int sceneIndex) {
    // Keeps a manager that has left from acting on the current one's adverts, should it still hear
    // of a scene.
    if (left_) return;
    if (sceneIndex == garageScene) DestroyBannerAd();
    else if (sceneIndex == menuScene) ShowVideoAd();
}

void AdManager::ShowBannerAd() {
    if (AdvertisingSdk* sdk = advertisingOf(engine()))
        sdk->showBanner(bannerSize, BannerPosition::topCentre, 0, bannerName);
}

void AdManager::DestroyBannerAd() {
    if (AdvertisingSdk* sdk = advertisingOf(engine())) sdk->removeBanner(bannerName);
}

void AdManager::LoadVideoAd() {
    if (AdvertisingSdk* sdk = advertisingOf(engine())) sdk->loadInterstitial();
}

void AdManager::ShowVideoAd() {
    AdvertisingSdk* sdk = advertisingOf(engine());
    // An advert that is not ready is passed over, not waited for; the next load of the menu scene
    // asks again.
    if (sdk && sdk->isInterstitialReady()) sdk->showInterstitial();
}

}  // namespace gearbrawl
