// The robots' trails: a ribbon lying flat just above the floor, fading out toward its old end.
#include "content/trails.h"

#include <algorithm>

#include "arena/TrailColliders.h"
#include "content/tuning.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace gearbrawl::content {

namespace {

// --- designer values of the trails ---
constexpr float trailAbove = 0.04f;         // over the floor, so the ribbon never flickers into it
constexpr float rootAtRest = 0.6f;          // a robot's root above the floor on its settled springs
constexpr float trailBehind = 0.85f;        // from the robot's middle to where the ribbon starts
constexpr float trailLife = 1.6f;           // seconds a pair lasts
constexpr float trailNarrowsAfter = 0.6f;   // seconds, then it tapers
constexpr float trailWidth = 1.1f, trailTip = 0.15f;
constexpr float trailStep = 0.35f;          // world units between pairs
constexpr float trailOpacity = 0.55f;

// Opaque along the new end, clear at the old (u runs from new to old).
std::shared_ptr<engine::Texture> fadeTexture() {
    engine::Image image(32, 2, 4, engine::Color::white());
    for (int x = 0; x < image.width; ++x)
        for (int y = 0; y < image.height; ++y) {
            float u = static_cast<float>(x) / (image.width - 1);
            image.at(x, y)[3] = engine::toByte(std::clamp(1.0f - u, 0.0f, 1.0f));
        }
    auto texture = std::make_shared<engine::Texture>(std::move(image));
    texture->mipmaps = false;
    return texture;
}

}  // namespace

void addTrail(engine::GameObject& robotRoot, int player) {
    auto emitter = engine::GameObject::createTemplate("Trail Emitter");
    engine::GameObject& o = *emitter;
    emitter->setParent(&robotRoot, false);
    o.setLocalPosition({0, trailAbove - rootAtRest, -trailBehind});
    auto& trail = o.addComponent<TrailColliders>();
    engine::Color c = player == 1 ? tuning::player1Colour : tuning::player2Colour;
    c.a = trailOpacity;
    auto material = engine::Material::create(engine::Shader::builtin("Sprite"));
    material->name = player == 1 ? "Trail (Player 1)" : "Trail (Player 2)";
    material->setColor(c);
    material->setMainTexture(fadeTexture());
    trail.trailMaterial = material;
    trail.renderDirection = {0, 1, 0};  // facing up: the ribbon lies flat on the floor
    trail.lifeTime = trailLife;
    trail.changeTime = trailNarrowsAfter;
    trail.widthStart = trailWidth;
    trail.widthEnd = trailTip;
    trail.vertexDistanceMin = trailStep;
}

}  // namespace gearbrawl::content
