// The line's two points follow their objects.
#include "arena/LineRendered.h"

namespace gearbrawl {

void LineRendered::lateUpdate() {
    engine::LineRenderer* line = lineRenderer.get();
    engine::GameObject* from = equiptSpot.get();
    engine::GameObject* to = endPoint.get();
    if (!line || !from || !to) return;
    line->useWorldSpace = true;
    line->setPositions(from->position(), to->position());
}

}  // namespace gearbrawl
