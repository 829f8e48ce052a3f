// Canvas scaling and placement on its camera's viewport, and the layout of anchored rectangles.
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

namespace gearbrawl::engine::ui {

// Places canvases on the screen and turns their object trees into anchored rectangles, which
// drawing and hit tests share. A canvas finds its pixel rectangle, derives its scale from that,
// and builds from both the map between layout units and pixels. Layout starts at a root node
// covering the canvas and works downwards, each child computed from its parent's finished node.
// While the canvas is shown, collectOverlay walks that layout and gathers quads in drawing order.
// Enabling registers a canvas with the UI system and the render sources; disabling undoes both.
std::optional<Affine2> Affine2::inverse() const {
    float det = a * d - b * c;
    // A map that flattens area to almost nothing has no usable inverse, and dividing by its
    // determinant would give huge or infinite values.
    if (std::abs(det) < 1e-12f) return std::nullopt;
    float inv = 1 / det;
    Affine2 r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    // The inverse's shift is the old one negated and run through the inverted matrix: scale 2 with
    // tx = 10 gives a = 0.5 and tx = -5.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

float Affine2::scale() const { return std::sqrt(std::abs(a * d - b * c)); }

// --- Canvas ---

Canvas::Canvas(const Canvas& other)
    : Behaviour(other),
      OverlaySource(),
      camera(other.camera),
      referenceResolution(other.referenceResolution),
      matchWidthOrHeight(other.matchWidthOrHeight),
      scaleWithScreen(other.scaleWithScreen),
      sortingOrder(other.sortingOrder) {}

// Covers a canvas destroyed while still registered, so the render sources keep no dangling pointer
// to it.
Canvas::~Canvas() {
    if (registeredWith_) registeredWith_->remove(this);
}

void Canvas::onEnable() {
    uiSystemOf(engine()).addCanvas(*this);
    if (!registeredWith_) {
        registeredWith_ = &engine().ensureSubsystem<RenderSources>();
        registeredWith_->add(this);
    }
}

void Canvas::onDisable() {
    uiSystemOf(engine()).removeCanvas(*this);
    if (registeredWith_) registeredWith_->remove(this);
    // Clearing the pointer lets onDestroy, which runs this again, and the destructor skip a second
    // removal.
    registeredWith_ = nullptr;
}

void Canvas::onDestroy() { onDisable(); }

bool Canvas::isShown() const {
    if (!isActiveAndEnabled()) return false;
    if (camera.unset()) return true;  // the whole screen
    // A camera that was set but no longer exists gives null here and hides the canvas, unlike one
    // never set.
    Camera* cam = camera.get();
    return cam && cam->isActiveAndEnabled() && !cam->targetTexture;
}

Rect Canvas::pixelRect() const {
    if (Camera* cam = camera.get()) return cam->pixelRect();
    // An object outside a scene does not ask the input for a screen size; a fixed 1280 by 720 is
    // used.
    Vec2 screen = object().scene() ? inputOf(engine()).screenSize() : Vec2{1280, 720};
    return {0, 0, screen.x, screen.y};
}

bool Canvas::turned() const {
    Camera* cam = camera.get();
    return cam && cam->turned;
}

float Canvas::scaleFactor() const { return scaleFor(pixelRect()); }

float Canvas::scaleFor(const Rect& r) const {
    if (!scaleWithScreen) return 1;
    // An empty viewport or reference would put zero or a negative number into the logarithms, so
    // the scale stays 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || r.width <= 0 || r.height <= 0) return 1;
    // Blending logarithms makes doubling one side and halving the other cancel out at 0.5. A
    // 2560x720 viewport against 1280x720 gives w = 1 and h = 0, so a half blend scales by about
    // 1.41.
    float w = std::log2(r.width / referenceResolution.x), h = std::log2(r.height / referenceResolution.y);
    return std::exp2(lerp(w, h, clamp01(matchWidthOrHeight)));
}

Vec2 Canvas::size() const {
    Rect r = pixelRect();
    float s = scaleFor(r);
    return {r.width / s, r.height / s};
}

Affine2 Canvas::canvasToScreen() const {
    Rect r = pixelRect();
    float s = scaleFor(r);
    // Half a turn negates both axes, so the layout origin moves to the viewport's top right corner
    // and the far corner lands on r.x, r.y.
    if (turned()) return {-s, 0, 0, -s, r.x + r.width, r.y + r.height};
    return {s, 0, 0, s, r.x, r.y};
}

std::optional<Vec2> Canvas::screenToCanvas(Vec2 pixel) const {
    if (!pixelRect().contains(pixel)) return std::nullopt;
    auto inv = canvasToScreen().inverse();
    if (!inv) return std::nullopt;
    return inv->apply(pixel);
}

// --- layout ---

bool UiNode::contains(Vec2 canvasPoint) const {
    // The inverse map takes out rotation and scale, leaving a plain rectangle test in the node's
    // own units.
    auto local = toLocal(canvasPoint);
    return local && rect.contains(*local);
}

std::optional<Vec2> UiNode::toLocal(Vec2 canvasPoint) const {
    auto inv = toCanvas.inverse();
    if (!inv) return std::nullopt;  // scaled to nothing: nothing to press
    return inv->apply(canvasPoint);
}

namespace {

// The child's node from its parent's.
UiNode childNode(const UiNode& parent, GameObject& child) {
    UiNode n;
    n.object = &child;
    n.canvas = parent.canvas;
    Vec2 pw{parent.rect.width, parent.rect.height};
    Vec2 pivotPos, size, pivot{0.5f, 0.5f};
    if (auto* rt = child.getComponent<RectTransform>()) {
        pivot = rt->pivot;
        // With anchors 0 and 1, a parent 1280 wide and sizeDelta.x = -40, the width is 1240.
        size = {(rt->anchorMax.x - rt->anchorMin.x) * pw.x + rt->sizeDelta.x,
                (rt->anchorMax.y - rt->anchorMin.y) * pw.y + rt->sizeDelta.y};
        // The reference point lies between the anchors at the pivot's fraction. Continuing that
        // example with pivot 0.5 and anchoredPosition.x = 10, the pivot is at 650 and the
        // rectangle spans 30 to 1270.
        Vec2 anchorRef{parent.rect.x + pw.x * lerp(rt->anchorMin.x, rt->anchorMax.x, pivot.x),
                       parent.rect.y + pw.y * lerp(rt->anchorMin.y, rt->anchorMax.y, pivot.y)};
        pivotPos = anchorRef + rt->anchoredPosition;
    } else {
        // Fills the parent: its pivot is the parent's rectangle's centre.
        size = pw;
        pivotPos = {parent.rect.x + pw.x * 0.5f, parent.rect.y + pw.y * 0.5f};
    }
    Vec3 lp = child.localPosition(), ls = child.localScale();
    pivotPos += Vec2{lp.x, lp.y};
    float angle = child.localEulerAngles().z * degToRad;
    float cs = std::cos(angle), sn = std::sin(angle);
    // Scales first, then rotates, then moves the pivot into place, all in the parent's units.
    Affine2 local{cs * ls.x, sn * ls.x, -sn * ls.y, cs * ls.y, pivotPos.x, pivotPos.y};
    n.toCanvas = parent.toCanvas * local;
    // Puts the pivot at the origin, which is what makes the map above turn and scale about it.
    n.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    return n;
}

UiNode rootNode(Canvas& canvas) {
    UiNode n;
    n.object = &canvas.object();
    n.canvas = &canvas;
    Vec2 s = canvas.size();
    n.rect = {0, 0, s.x, s.y};
    return n;
}

void walk(const UiNode& node, const std::function<void(const UiNode&)>& visit) {
    visit(node);
    for (const auto& child : node.object->children()) {
        // Skipping a child here drops its whole subtree, as the recursion never reaches it.
        if (!child->activeSelf()) continue;
        if (child->getComponent<Canvas>()) continue;
        walk(childNode(node, *child), visit);
    }
}

}  // namespace

void walkCanvas(Canvas& canvas, const std::function<void(const UiNode&)>& visit) {
    if (!canvas.object().activeInHierarchy()) return;
    walk(rootNode(canvas), visit);
}

std::optional<UiNode> locate(GameObject& object) {
    std::vector<GameObject*> chain;
    Canvas* canvas = nullptr;
    for (GameObject* o = &object; o; o = o->parent()) {
        if (auto* c = o->getComponent<Canvas>(); c && c->isActiveAndEnabled()) {
            canvas = c;
            break;
        }
        chain.push_back(o);
    }
    if (!canvas || !object.activeInHierarchy()) return std::nullopt;
    UiNode n = rootNode(*canvas);
    // The chain was collected from the object upwards, so it is read backwards: each node needs
    // its parent's rectangle and map first. For the canvas's own object it is empty and the root
    // node is returned.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) n = childNode(n, **it);
    return n;
}

// --- drawing ---

void Canvas::collectOverlay(std::vector<OverlayList>& out) {
    if (!isShown()) return;
    OverlayList list;
    Rect r = pixelRect();
    list.viewport[0] = r.x;
    list.viewport[1] = r.y;
    list.viewport[2] = r.width;
    list.viewport[3] = r.height;
    Affine2 toScreen = canvasToScreen();
    // Nodes are kept by value, because the ones passed to the visitor are temporaries of the walk.
    std::vector<std::pair<Dropdown*, UiNode>> openLists;
    walkCanvas(*this, [&](const UiNode& node) {
        for (const auto& c : node.object->components()) {
            // Syncing runs before this object's graphics are drawn and before its children are
            // laid out, since parents are visited first.
            if (auto* slider = dynamic_cast<Slider*>(c.get())) slider->syncVisuals();
            if (auto* dropdown = dynamic_cast<Dropdown*>(c.get())) {
                dropdown->syncCaption();
                if (dropdown->expanded() && dropdown->isActiveAndEnabled()) openLists.emplace_back(dropdown, node);
            }
        }
        auto* selectable = node.object->getComponent<Selectable>();
        for (const auto& c : node.object->components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->enabled()) continue;
            Color tint = Color::white();
            // Only the graphic the selectable names takes its tint; others on the same object stay
            // white.
            if (selectable && selectable->graphic() == g) tint = selectable->tint();
            g->draw(node, toScreen, tint, list.quads);
        }
    });
    // Open dropdown lists lie above everything else on their canvas.
    for (auto& [dropdown, node] : openLists) dropdown->drawList(node, toScreen, uiSystemOf(engine()).font(), list.quads);
    if (!list.quads.empty()) out.push_back(std::move(list));
}

}  // namespace gearbrawl::engine::ui
