// The shake runs in game time and holds the camera at rest between shakes.
#include "match/CameraShake.h"

#include "engine/core/random.h"

namespace gearbrawl {

void CameraShake::start() {
    if (!camTransform) camTransform = engine::ObjectRef(object());
    originalPos = camTransform->localPosition();
}

void CameraShake::update() {
    engine::GameObject* cam = camTransform.get();
    if (!cam) return;
    if (shake > 0) {
        isShaking = true;
        cam->setLocalPosition(originalPos + random().insideUnitSphere() * shakeAmount);
        shake -= deltaTime() * decreaseFactor;
    } else {
        isShaking = false;
        shake = 0;
        cam->setLocalPosition(originalPos);
    }
}

}  // namespace gearbrawl
