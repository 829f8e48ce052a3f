// What the house adverts say: the game's own features, in its colours.
#include "content/adverts.h"

#include "ads/AdManager.h"
#include "content/menu_art.h"
#include "content/menu_tuning.h"
#include "content/tuning.h"

namespace gearbrawl::content {

namespace {

// Builds the advert list afresh on each call. The icon, backdrop and glow are fetched once and
// handed to all the entries, which differ in their words and accent colour.
std::vector<HouseCreative> creatives(engine::Engine& e) {
    auto icon = menuArt::gear(e);
    auto backdrop = menuArt::advertBackdrop(e);
    auto glow = menuArt::glow(e);
    // Runs only when an advert asks for a box of a given width, height and radius. It holds the
    // engine by reference, so the creatives must not be used after the engine is gone.
    auto box = [&e](int w, int h, int r) { return menuArt::roundedBox(e, w, h, r); };
    engine::Color night{0.07f, 0.08f, 0.12f, 1};
    return {
        {"PAINT YOUR ROBOT", "Brushes, decals and a colour wheel",
         {"A paint shop in every garage", "Your colours follow you into the arena", "Stamp decals on the hull"},
         menuTuning::accent, night, icon, backdrop, glow, box},
        {"FOUR ARENAS", "Rooftops, oil, pyramids, an island",
         {"Rooftop Rumble, high above the city", "Slide through the Oil Slick", "Survive Pyramid Panic and Stranded Island"},
         tuning::player2Colour, night, icon, backdrop, glow, box},
        {"ARM ALL FOUR SLOTS", "Saws, hammers, flames and more",
         {"Front, back, top and utility weapons", "Buy, swap and sell in the garage", "Find the loadout that wins"},
         engine::Color::rgb(235, 70, 60), night, icon, backdrop, glow, box},
    };
}

}  // namespace

// The service is installed first because the adverts and behaviour are written into the instance
// it returns; both assignments replace whatever was set there.
HouseAds& installAdverts(engine::Engine& engine, std::uint64_t seed, const AdsBehaviour& behaviour) {
    HouseAds& ads = installHouseAds(engine, seed);
    ads.creatives = creatives(engine);
    ads.behaviour = behaviour;
    return ads;
}

// The ids are filled in after addComponent returns, so anything AdManager does while being added
// cannot see them yet.
engine::GameObject& createAdvertObject(engine::Scene& scene) {
    engine::GameObject& o = scene.createObject("AdManager");
    o.keepAcrossSceneLoads();  // the first scene's load must not take it before it starts
    auto& m = o.addComponent<AdManager>();
    m.bannerId = menuTuning::bannerUnitId;
    m.videoId = menuTuning::videoUnitId;
    m.testingAds = menuTuning::testingAds;
    return o;
}

}  // namespace gearbrawl::content
