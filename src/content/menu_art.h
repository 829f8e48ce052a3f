// Pictures of the start menu, the loading indicator and the house adverts, drawn once per engine.
#pragma once
#include <memory>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace gearbrawl::content::menuArt {

// White with soft alpha edges, tinted by the widget colour.
std::shared_ptr<engine::Sprite> gear(engine::Engine& engine);         // a toothed wheel with a hub hole
std::shared_ptr<engine::Sprite> gearOutline(engine::Engine& engine);  // only the wheel's edge
std::shared_ptr<engine::Sprite> glow(engine::Engine& engine);         // a round soft light
// A rounded rectangle drawn at the size it is shown (a stretched one would bend its corners).
std::shared_ptr<engine::Sprite> roundedBox(engine::Engine& engine, int width, int height, int radius);
std::shared_ptr<engine::Sprite> stripes(engine::Engine& engine);      // diagonal hazard stripes, tiled by width
// A full picture: a dark diagonal sheen for the adverts' backdrop.
std::shared_ptr<engine::Sprite> advertBackdrop(engine::Engine& engine);

}  // namespace gearbrawl::content::menuArt
