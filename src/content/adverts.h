// The house adverts the game shows of itself, and the advert object the app makes at start-up.
#pragma once
#include <cstdint>

#include "ads/HouseAds.h"
#include "engine/core/engine.h"

namespace gearbrawl::content {

// Adds the house advertising service with the game's own adverts.
HouseAds& installAdverts(engine::Engine& engine, std::uint64_t seed, const AdsBehaviour& behaviour);
// The advert object with AdManager, kept across scene loads; made once, before the first scene.
engine::GameObject& createAdvertObject(engine::Scene& scene);

}  // namespace gearbrawl::content
