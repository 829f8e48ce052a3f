// The pattern helpers the procedural textures are drawn with, shared by the texture files.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/image.h"
#include "engine/render/texture.h"

namespace gearbrawl::content::textures {

// Deterministic hash of a cell, 0 ... 1, so every run looks the same.
float hash(int x, int y, int seed);
float smooth(float t);
// Tileable value noise with `cells` cells across the image (u, v in 0 ... 1).
float noise(float u, float v, int cells, int seed);
// Three octaves of noise, 0 ... 1.
float fractal(float u, float v, int seed);
engine::Color shade(engine::Color c, float k);
// The texture kept under `path` in the resources, drawn (repeating) on first use.
std::shared_ptr<engine::Texture> cached(engine::Engine& engine, const std::string& path,
                                        const std::function<engine::Image()>& draw);

}  // namespace gearbrawl::content::textures
