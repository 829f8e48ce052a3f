// Between the thresholds the picture keeps the way it was last turned, so it does not flicker.
#include "menu/FlipImage.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace gearbrawl {

void FlipImage::update() {
    const float y = engine::inputOf(engine()).acceleration().y;
    if (y > threshold) object().setRotation(engine::Quat::euler(0, 0, 180));
    if (y < -threshold) object().setRotation(engine::Quat::euler(0, 0, 0));
}

}  // namespace gearbrawl
