// A new turn starts from where the camera stands now but keeps the running `point`, so a turn asked
// for midway ends early.
#include "garage/RotateCamera.h"

#include <algorithm>

namespace gearbrawl {

namespace {
// Normalised linear blend, the shorter way round.
engine::Quat blend(engine::Quat a, engine::Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (engine::dot(a, b) < 0) b = engine::Quat{-b.x, -b.y, -b.z, -b.w};
    engine::Quat q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return q.normalized();
}
}  // namespace

void RotateCamera::turnTo(float heading) {
    startRotation = object().rotation();
    engine::Vec3 e = startRotation.eulerAngles();
    rotation = engine::Quat::euler(e.x, heading, e.z);
    shouldRotate = true;
}

void RotateCamera::RotateCam() { turnTo(panelHeading); }
void RotateCamera::RotateCamBack() { turnTo(bayHeading); }

void RotateCamera::fixedUpdate() {
    if (shouldRotate) {
        point += stepFraction;
        object().setRotation(blend(startRotation, rotation, point));
    }
    if (point >= 1) {
        shouldRotate = false;
        point = 0;
    }
}

}  // namespace gearbrawl
