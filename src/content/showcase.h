// The engine's presentation showcase: split screen, lit and shadowed objects, particles, text and buttons.
#pragma once
#include "engine/core/scene.h"

namespace gearbrawl::content {

// Builds the "Showcase" scene: two robots in a walled yard, one camera each (Player 2's half
// turned by 180°), a sun with shadows, fog, sky, crates, sparks, a title and buttons.
void buildShowcase(engine::Scene& scene);

// Crates in the yard; the benchmark raises it to compare with a naive renderer.
inline constexpr int showcaseCrates = 160;

}  // namespace gearbrawl::content
