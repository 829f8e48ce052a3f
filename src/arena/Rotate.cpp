// The spinner's step.
#include "arena/Rotate.h"

namespace gearbrawl {

void Rotate::update() {
    // Scaling by the frame time keeps the speed independent of frame rate: a frame of 1/60 second
    // turns 0.5 degrees.
    float step = degreesPerSecond * deltaTime();
    if (x)
        object().rotate(engine::Vec3{1, 0, 0}, step);
    else if (y)
        object().rotate(engine::Vec3{0, 1, 0}, step);
    else if (z)
        object().rotate(engine::Vec3{0, 0, 1}, step);
}

}  // namespace gearbrawl
