// The shrink of a hazard whose owner is gone.
#include "weapons/area/hazard_shrink.h"

#include "engine/core/scene.h"

namespace gearbrawl::hazards {

engine::Routine shrinkAway(engine::Behaviour& hazard) {
    engine::GameObject& o = hazard.object();
    const engine::Vec3 s0 = o.localScale();
    float p = 0;
    while (p <= 1) {
        o.setLocalScale(s0 * (1 - p));
        p += hazard.deltaTime();
        co_await engine::nextFrame();
    }
    o.setLocalScale({});
    hazard.scene().destroy(o);
}

}  // namespace gearbrawl::hazards
