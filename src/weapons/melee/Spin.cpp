// One turn step per frame, by the frame's game time.
#include "weapons/melee/Spin.h"

namespace gearbrawl {

void Spin::update() { object().rotate(engine::Vec3{0, speed * deltaTime(), 0}, engine::Space::self); }

}  // namespace gearbrawl
