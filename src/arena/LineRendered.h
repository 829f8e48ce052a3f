// Keeps a two-point line between two objects (a crane's cable from its jib to its hook).
#pragma once
#include "engine/core/behaviour.h"
#include "engine/render/renderer.h"

namespace gearbrawl {

class LineRendered final : public engine::Behaviour {
public:
    engine::ObjectRef equiptSpot;  // point 0
    engine::ObjectRef endPoint;    // point 1
    engine::Ref<engine::LineRenderer> lineRenderer;

    GB_FIELDS(LineRendered, equiptSpot, endPoint, lineRenderer);

    // Late, so that ends moved in this frame's updates are drawn where they are now.
    void lateUpdate() override;
};

}  // namespace gearbrawl
