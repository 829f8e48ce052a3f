// The garage's own pictures and surfaces, drawn once per engine: the coin, the ready pictures, the
// workshop's walls and floor, and the builder arm's paint.
#pragma once
#include <memory>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace gearbrawl::content::garageArt {

// A gold coin stamped with a cog: the purse's icon and, as a texture, the burst's particles.
std::shared_ptr<engine::Sprite> coin(engine::Engine& engine);
// The ready button's two faces: a lit green plate with a tick, and a dark plate with an empty ring.
std::shared_ptr<engine::Sprite> readyPressed(engine::Engine& engine);
std::shared_ptr<engine::Sprite> readyNotPressed(engine::Engine& engine);
// A card with a soft top light and a thin bright rim, white, tinted by the widget colour.
std::shared_ptr<engine::Sprite> card(engine::Engine& engine);

// Repeating surfaces of the workshop.
std::shared_ptr<engine::Texture> pegboard(engine::Engine& engine);    // tool wall: board with a grid of holes
std::shared_ptr<engine::Texture> shopFloor(engine::Engine& engine);   // worn epoxy floor with oil spots
std::shared_ptr<engine::Texture> brickWall(engine::Engine& engine);   // painted block wall
std::shared_ptr<engine::Texture> armPaint(engine::Engine& engine);    // chipped industrial yellow
std::shared_ptr<engine::Texture> bayMarking(engine::Engine& engine);  // a painted ring for the robot's pad

}  // namespace gearbrawl::content::garageArt
