// Between the two thresholds nothing flips, so a device held flat does not make the picture flicker.
#include "camera/cameraPivot.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace gearbrawl {

void cameraPivot::start() {
    if (engine::GameObject* t = target.get()) point = t->position();
    object().lookAt(point);
}

void cameraPivot::update() {
    object().rotateAround(point, engine::Vec3::up(), deltaTime() * degreesPerSecond * speedMod);
    const float y = engine::inputOf(engine()).acceleration().y;
    if (y > flipThreshold && !isUp) {
        isUp = true;
        object().rotate(engine::Vec3::forward(), 180, engine::Space::self);
    }
    if (y < -flipThreshold && isUp) {
        isUp = false;
        object().rotate(engine::Vec3::forward(), -180, engine::Space::self);
    }
}

}  // namespace gearbrawl
