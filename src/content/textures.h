// Procedural textures for robots and arenas: made once per engine and kept in the resources.
#pragma once
#include <memory>

#include "engine/core/engine.h"
#include "engine/render/texture.h"

namespace gearbrawl::content::textures {

std::shared_ptr<engine::Texture> concrete(engine::Engine& engine);      // rooftop floor slabs
std::shared_ptr<engine::Texture> metalPlate(engine::Engine& engine);    // riveted panels
std::shared_ptr<engine::Texture> hazardStripes(engine::Engine& engine); // yellow and black
std::shared_ptr<engine::Texture> windows(engine::Engine& engine);       // lit office windows for the skyline
std::shared_ptr<engine::Texture> tyre(engine::Engine& engine);          // tread
std::shared_ptr<engine::Texture> robotPanels(engine::Engine& engine);   // white panels the player colour tints

// Interface shapes: white with soft alpha edges, tinted by the widget colour.
std::shared_ptr<engine::Texture> uiRounded(engine::Engine& engine);     // rounded rectangle
std::shared_ptr<engine::Texture> uiCircle(engine::Engine& engine);      // filled disc
std::shared_ptr<engine::Texture> uiRing(engine::Engine& engine);        // disc with a bright rim

}  // namespace gearbrawl::content::textures
