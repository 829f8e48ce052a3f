// The paint shop's pictures and the paintable hull, drawn here and registered under their
// resource paths: brush stamp, decal, cursors, the colour wheel, the presets of the texture switcher.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace gearbrawl::content::paintArt {

// The canvas's side in pixels: fits the hull's six faces and the bake's budget.
inline constexpr int canvasSize = 512;
// Stamp pictures are drawn at this many pixels per canvas unit, so the default brush size 3 gives
// a medium brush (about a sixteenth of the canvas) and the slider runs from fine to broad.
inline constexpr float stampPixelsPerUnit = 1600;
inline constexpr float minBrushSize = 0.5f, maxBrushSize = 10;

// A box with each face on its own island of the texture (a 3 x 2 atlas, none mirrored), shared
// by the garage model, its mesh collider and the arena robot's painted part.
std::shared_ptr<engine::Mesh> paintHullMesh(engine::Engine& engine);
// The hull's designed look on that atlas: the robot's panels in the player's colour.
std::shared_ptr<engine::Texture> hullLook(engine::Engine& engine, int player);

// Registers "TexturePainter-Instances/BrushEntity" and ".../DecalEntity" (once).
void registerStampTemplates(engine::Engine& engine);
std::shared_ptr<engine::Sprite> cursorPaint(engine::Engine& engine);
std::shared_ptr<engine::Sprite> cursorDecal(engine::Engine& engine);
// The hue ring, drawn by the wheel's own conversion, spanning the wheel's local -0.25 ... 0.25.
std::shared_ptr<engine::Sprite> hueRing(engine::Engine& engine);
// The triangle as two meshes whose sum is the wheel's mix: the hue layer (white at the hue corner,
// tinted by the material's colour) and the white layer (added on top).
std::shared_ptr<engine::Mesh> triangleHueLayer(engine::Engine& engine);
std::shared_ptr<engine::Mesh> triangleWhiteLayer(engine::Engine& engine);
std::shared_ptr<engine::Sprite> marker(engine::Engine& engine);
// The texture switcher's presets.
std::vector<std::shared_ptr<engine::Texture>> presets(engine::Engine& engine);

}  // namespace gearbrawl::content::paintArt
