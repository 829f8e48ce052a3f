// Procedural textures of the oil yard, the desert temple and the island: made once per engine and
// kept in the resources, like the others in textures.h.
#pragma once
#include <memory>

#include "engine/core/engine.h"
#include "engine/render/texture.h"

namespace gearbrawl::content::textures {

std::shared_ptr<engine::Texture> treadPlate(engine::Engine& engine);   // worn steel deck with raised diamonds
std::shared_ptr<engine::Texture> oilSheen(engine::Engine& engine);     // black crude with a rainbow film
std::shared_ptr<engine::Texture> corrugated(engine::Engine& engine);   // rusty corrugated sheet
std::shared_ptr<engine::Texture> sand(engine::Engine& engine);         // wind ripples
std::shared_ptr<engine::Texture> sandstone(engine::Engine& engine);    // laid blocks with worn joints
std::shared_ptr<engine::Texture> hieroglyphs(engine::Engine& engine);  // carved bands for the obelisks
std::shared_ptr<engine::Texture> water(engine::Engine& engine);        // sea with wave crests
std::shared_ptr<engine::Texture> foam(engine::Engine& engine);         // white crests on clear (alpha)
std::shared_ptr<engine::Texture> planks(engine::Engine& engine);       // weathered boards
std::shared_ptr<engine::Texture> bark(engine::Engine& engine);         // palm trunk rings
std::shared_ptr<engine::Texture> rock(engine::Engine& engine);         // grey stone
std::shared_ptr<engine::Texture> grass(engine::Engine& engine);        // tufts

}  // namespace gearbrawl::content::textures
