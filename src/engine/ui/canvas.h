// Canvases and anchored rectangles. A canvas maps its widget tree onto a camera's viewport (or the
// whole screen) at a scale that follows the screen size; a camera drawn turned by 180° turns its
// canvas too. Widgets are scene objects: each one's rectangle comes from its RectTransform
// (anchors in the parent's rectangle, a size, a pivot) and its object's local position, z
// rotation and scale about the pivot, so moving or scaling an object moves or scales what is
// drawn and what can be pressed alike.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/overlay.h"

namespace gearbrawl::engine::ui {

// A 2D affine map: p' = (a x + c y + tx, b x + d y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    std::optional<Affine2> inverse() const;
    // How much the map scales lengths (the square root of its area scale).
    float scale() const;
};

// An anchored rectangle. anchorMin/anchorMax are fractions of the parent's rectangle; when they
// differ the rectangle stretches with the parent (sizeDelta is then added to the stretched
// size). The pivot (fractions of this rectangle) sits at the anchor point plus anchoredPosition
// plus the object's local position; rotation and scale turn and scale about the pivot.
// An object below a canvas without a RectTransform fills its parent's rectangle.
class RectTransform final : public Behaviour {
public:
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};

    GB_FIELDS(RectTransform, anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot);

    // Fixed size at an anchor point (the everyday case).
    void place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotFraction = {0.5f, 0.5f}) {
        anchorMin = anchorMax = anchor;
        anchoredPosition = position;
        sizeDelta = size;
        pivot = pivotFraction;
    }
    // Stretches over the parent's rectangle, inset by the given margins.
    void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0) {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
        sizeDelta = {-(left + right), -(bottom + top)};
        pivot = {0.5f, 0.5f};
    }
    void setSize(Vec2 size) { sizeDelta = size; }
};

// The root of a widget tree. With a camera, widgets are drawn in (and take touches from) that
// camera's viewport, turned with it; without one they cover the whole screen. Layout units:
// referenceResolution describes the canvas at scale 1; the scale follows the viewport's width,
// its height, or a blend (matchWidthOrHeight 0 = width, 1 = height).
class Canvas final : public Behaviour, public OverlaySource {
public:
    Ref<Camera> camera;
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    bool scaleWithScreen = true;  // false: one layout unit is one pixel
    int sortingOrder = 0;         // higher canvases draw on top and take touches first

    GB_FIELDS(Canvas, camera, referenceResolution, matchWidthOrHeight, scaleWithScreen, sortingOrder);

    Canvas() = default;
    Canvas(const Canvas& other);
    ~Canvas() override;

    // False while its camera is set but gone, disabled or drawing into a texture.
    bool isShown() const;
    // The screen pixels the canvas covers.
    Rect pixelRect() const;
    bool turned() const;
    // Screen pixels per layout unit.
    float scaleFactor() const;
    // The canvas rectangle in layout units (origin at its bottom left).
    Vec2 size() const;
    // Layout units to screen pixels (includes the turn).
    Affine2 canvasToScreen() const;
    // A screen pixel in layout units; none when it lies outside the canvas's viewport.
    std::optional<Vec2> screenToCanvas(Vec2 pixel) const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    int overlayOrder() const override { return sortingOrder; }
    void collectOverlay(std::vector<OverlayList>& out) override;

private:
    float scaleFor(const Rect& pixels) const;  // scaleFactor() for a pixel rectangle already found
    RenderSources* registeredWith_ = nullptr;
};

// One widget object as laid out: its map into canvas units and its rectangle in its own units.
struct UiNode {
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;
    Affine2 toCanvas;
    Rect rect;  // own units, origin at the pivot
    bool contains(Vec2 canvasPoint) const;
    std::optional<Vec2> toLocal(Vec2 canvasPoint) const;
};

// Lays out a canvas's tree in drawing order (parents before children, children in order) and
// calls `visit` for every active object; nested canvases are skipped (they draw themselves).
void walkCanvas(Canvas& canvas, const std::function<void(const UiNode&)>& visit);
// The layout of one object below a canvas; none when it is not under an active canvas.
std::optional<UiNode> locate(GameObject& object);

}  // namespace gearbrawl::engine::ui
