// What other engine parts hand the renderer to draw: screen-space quads (UI canvases, text) and
// camera-facing billboards (particles). The renderer asks its sources every frame.
#pragma once
#include <memory>
#include <vector>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace gearbrawl::engine {

class Camera;

// One quad in screen pixels (origin bottom left), corners counter-clockwise from bottom left.
struct OverlayQuad {
    Vec2 corners[4];
    Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Color color = Color::white();
    std::shared_ptr<Texture> texture;  // nullptr draws plain colour
    bool alphaMask = false;            // texture's red channel is coverage (font atlases)
};

struct OverlayList {
    std::vector<OverlayQuad> quads;
    // Quads are clipped to this viewport in pixels (the canvas camera's).
    float viewport[4] = {0, 0, 0, 0};
};

// A source of screen-space quads, drawn after the 3D pass in ascending `overlayOrder`.
class OverlaySource {
public:
    virtual ~OverlaySource() = default;
    virtual int overlayOrder() const { return 0; }
    virtual void collectOverlay(std::vector<OverlayList>& out) = 0;
};

struct Billboard {
    Vec3 position;
    float size = 1;
    float rotationDegrees = 0;
    Color color = Color::white();
};

// A source of camera-facing billboards in world space, drawn in the 3D pass with blending.
class BillboardSource {
public:
    virtual ~BillboardSource() = default;
    virtual void collectBillboards(std::vector<Billboard>& out, std::shared_ptr<Texture>& texture,
                                   bool& additive) = 0;
};

// Where the renderer finds its sources each frame. Sources add themselves (engine.ensureSubsystem
// <RenderSources>()) and remove themselves before they go; the registry owns none of them.
class RenderSources : public Subsystem {
public:
    void add(OverlaySource* s) { overlays_.push_back(s); }
    void remove(OverlaySource* s) { overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), s), overlays_.end()); }
    void add(BillboardSource* s) { billboards_.push_back(s); }
    void remove(BillboardSource* s) {
        billboards_.erase(std::remove(billboards_.begin(), billboards_.end(), s), billboards_.end());
    }
    const std::vector<OverlaySource*>& overlays() const { return overlays_; }
    const std::vector<BillboardSource*>& billboards() const { return billboards_; }

private:
    std::vector<OverlaySource*> overlays_;
    std::vector<BillboardSource*> billboards_;
};

}  // namespace gearbrawl::engine
