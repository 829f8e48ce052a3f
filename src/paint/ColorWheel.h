// The colour wheel shared by both players' selectors: a hue ring round a triangle that mixes the
// hue with white and black. ColorSelector and ColorSelector2 are its two registered classes.
#pragma once
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/subsystem.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace gearbrawl {

// Barycentric weights of a point in the wheel's triangle.
struct TriangleWeights {
    float u = 0, v = 0, w = 0;  // hue corner, white corner, black corner
};

class ColorWheel : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> refCamera;  // empty: the main camera
    engine::ObjectRef selectorImage;        // its material's "_Color" shows the chosen hue
    engine::ObjectRef outerCursor;
    engine::ObjectRef innerCursor;
    engine::Ref<engine::SpriteRenderer> finalColorSprite;
    engine::Color finalColor = startColor();
    engine::Color selectedColor{1, 0, 0, 1};
    float selectorAngle = 0;
    engine::Vec2 innerDelta;

    // Wheel geometry, in the selector's local x-y plane.
    static constexpr float ringThreshold = 0.22f;
    static constexpr float ringRadius = 0.225f;
    static constexpr engine::Vec2 hueCorner{0, 0.125f}, whiteCorner{-0.145f, -0.145f}, blackCorner{0.145f, -0.145f};

    void start() override;
    void update() override;

    void UserInputUpdate();
    void SelectOuterColor(engine::Vec2 delta);
    void SelectInnerColor(engine::Vec2 delta);
    static TriangleWeights Barycentric(engine::Vec2 point);
    static engine::Vec3 ClampPosToCircle(engine::Vec3 pos);
    static engine::Color HSVToRGB(float H, float S, float V);
    // What a fresh selector gives before any touch: red mixed at the triangle's centre.
    static engine::Color startColor();
    // The mix of a hue with a triangle point, as the triangle shows it (not clamped).
    static engine::Color mix(engine::Color hue, TriangleWeights weights);
    // Whether the triangle accepts a point with these weights (the hue weight needs +0.15).
    static bool accepts(TriangleWeights weights);
    // Whether this selector is its class's registered instance (for the console).
    bool registered() const;

protected:
    // Registers this selector as its class's instance (`player` 1 or 2).
    void registerAs(int player);
};

// The class-wide registrations of the two selector classes, one per engine: weak handles, so a
// removed selector is never read.
class SelectorRegistry final : public engine::Subsystem {
public:
    engine::Ref<ColorWheel> selectors[2];
    static engine::Color colorOf(engine::Engine& engine, int player);
};

}  // namespace gearbrawl
