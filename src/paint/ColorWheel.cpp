// Touches on the wheel: the ring picks the hue, the triangle mixes it with white and black.
#include "paint/ColorWheel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"

namespace gearbrawl {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

// Turns touches into the colour that a player's painter reads. Each frame with a touch, update
// sends the touches through the camera and physics into the wheel's local plane, where the
// distance from the centre picks ring or triangle. Both paths end in SelectInnerColor, which mixes
// selectedColor with the triangle point and writes finalColor. SelectorRegistry holds one wheel
// per player, and colorOf serves that wheel's finalColor.
constexpr float degreesPerRadian = 57.29578f;

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

}  // namespace

void ColorWheel::registerAs(int player) {
    // Players 1 and 2 map to slots 0 and 1, with no range check; a later registration for the same
    // player replaces the earlier one.
    auto& registry = engine().ensureSubsystem<SelectorRegistry>();
    registry.selectors[player - 1] = engine::Ref<ColorWheel>(this);
}

bool ColorWheel::registered() const {
    auto* registry = engine().subsystem<SelectorRegistry>();
    if (!registry) return false;
    for (const auto& s : registry->selectors)
        if (s.get() == this) return true;
    return false;
}

Color SelectorRegistry::colorOf(engine::Engine& engine, int player) {
    auto* registry = engine.subsystem<SelectorRegistry>();
    ColorWheel* live = registry ? registry->selectors[player - 1].get() : nullptr;
    // A wheel already marked as removed can still be reachable through its handle, so it counts as
    // absent too.
    return live && !live->isRemoved() ? live->finalColor : ColorWheel::startColor();
}

void ColorWheel::start() {
    if (!refCamera) refCamera = engine::Ref<engine::Camera>(engine::Camera::main(scene()));
    selectedColor = Color{1, 0, 0, 1};
    SelectInnerColor({0, 0});
    if (auto* swatch = finalColorSprite.get()) swatch->color = finalColor;
}

void ColorWheel::update() {
    if (engine::inputOf(engine()).touchCount() > 0) UserInputUpdate();
}

void ColorWheel::UserInputUpdate() {
    auto* physics = engine().subsystem<engine::Physics>();
    engine::Camera* cam = refCamera.get();
    if (!physics || !cam) return;
    for (const engine::Touch& touch : engine::inputOf(engine()).touches()) {
        // A touch outside this wheel's camera belongs to the other half (or another control).
        auto ray = cam->screenPointToRay(touch.position);
        if (!ray) continue;
        auto hit = physics->raycast(*ray);
        if (!hit) continue;
        Vec3 p = object().inverseTransformPoint(hit->point);
        Vec2 d{p.x, p.y};
        // The triangle's lower corners lie about 0.205 from the centre, inside the 0.22 threshold,
        // so the whole triangle stays selectable.
        if (std::sqrt(dot(d, d)) > ringThreshold)
            SelectOuterColor(d);
        else
            SelectInnerColor(d);
    }
}

void ColorWheel::SelectOuterColor(Vec2 delta) {
    // With x passed first, the angle starts at the top and grows towards +x: a touch at (0.23, 0)
    // gives 90 degrees, selectorAngle 0.25 and the hue (0.5, 1, 0).
    float theta = std::atan2(delta.x, delta.y) * degreesPerRadian;
    if (theta < 0) theta += 360;
    selectorAngle = theta / 360;
    selectedColor = HSVToRGB(selectorAngle, 1, 1);
    if (auto* image = selectorImage.get())
        if (auto* r = image->getComponent<engine::MeshRenderer>()) r->material().setColor("_Color", selectedColor);
    if (auto* marker = outerCursor.get()) marker->setLocalPosition(ClampPosToCircle({delta.x, delta.y, 0}));
    // Mixes the last accepted triangle point again, as finalColor would otherwise keep the old hue
    // until the triangle is touched.
    SelectInnerColor(innerDelta);
}

Vec3 ColorWheel::ClampPosToCircle(Vec3 pos) {
    float phi = std::atan2(pos.x, pos.y);
    return {ringRadius * std::sin(phi), ringRadius * std::cos(phi), pos.z};
}

TriangleWeights ColorWheel::Barycentric(Vec2 p) {
    Vec2 e0{whiteCorner.x - hueCorner.x, whiteCorner.y - hueCorner.y};
    Vec2 e1{blackCorner.x - hueCorner.x, blackCorner.y - hueCorner.y};
    Vec2 e2{p.x - hueCorner.x, p.y - hueCorner.y};
    float d00 = dot(e0, e0), d01 = dot(e0, e1), d11 = dot(e1, e1), d20 = dot(e2, e0), d21 = dot(e2, e1);
    float den = d00 * d11 - d01 * d01;
    TriangleWeights t;
    t.v = (d11 * d20 - d01 * d21) / den;
    t.w = (d00 * d21 - d01 * d20) / den;
    // The weights sum to 1. The centre (0, 0) gives u about 0.537 and v and w about 0.231 each, so
    // red starts as roughly (0.77, 0.23, 0.23).
    t.u = 1 - t.v - t.w;
    return t;
}

// Negative v and w let a touch land slightly outside the triangle's sides, which is how mix can
// leave the range 0 to 1.
bool ColorWheel::accepts(TriangleWeights t) { return t.u >= 0.15f && t.v >= -0.15f && t.w >= -0.15f; }

Color ColorWheel::mix(Color hue, TriangleWeights t) {
    // White adds v to every channel, black adds nothing; left unclamped on purpose.
    return {t.u * hue.r + t.v, t.u * hue.g + t.v, t.u * hue.b + t.v, 1};
}

Color ColorWheel::startColor() { return mix(Color{1, 0, 0, 1}, Barycentric({0, 0})); }

void ColorWheel::SelectInnerColor(Vec2 delta) {
    TriangleWeights t = Barycentric(delta);
    // A refused point changes nothing, so colour, marker and innerDelta stay in step.
    if (!accepts(t)) return;
    finalColor = mix(selectedColor, t);
    if (auto* swatch = finalColorSprite.get()) swatch->color = finalColor;
    if (auto* marker = innerCursor.get()) marker->setLocalPosition({delta.x, delta.y, 0});
    innerDelta = delta;
}

Color ColorWheel::HSVToRGB(float H, float S, float V) {
    if (S == 0) return {V, V, V, 1};
    if (V == 0) return {0, 0, 0, 1};
    float h = H * 6;
    int i = static_cast<int>(std::floor(h));
    float f = h - static_cast<float>(i);
    float p = (1 - S) * V, q = (1 - f * S) * V, t = (1 - (1 - f) * S) * V;
    Color c{0, 0, 0, 1};
    // Sector 6 is reached when H is exactly 1 and gives the same red as 0; sector -1 takes an H
    // just below zero.
    switch (i) {
        case 0: case 6: c = {V, t, p, 1}; break;
        case 1: c = {q, V, p, 1}; break;
        case 2: c = {p, V, t, 1}; break;
        case 3: c = {p, q, V, 1}; break;
        case 4: c = {t, p, V, 1}; break;
        case 5: case -1: c = {V, p, q, 1}; break;
        default: break;
    }
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f), 1};
}

}  // namespace gearbrawl
