// Start pose kept, goal read afresh each step; t grows by twice the frame time.
#include "camera/MoveCamera.h"

#include "match/CameraShake.h"

namespace gearbrawl {

void MoveCamera::moveCamUp() {
    target = upTarget;
    startRoutine(Move());
}

void MoveCamera::moveCamDown() {
    target = downTarget;
    startRoutine(Move());
}

engine::Routine MoveCamera::Move() {
    engine::GameObject* c = cam.get();
    if (!c) co_return;
    const engine::Vec3 fromPosition = c->position();
    const engine::Quat fromRotation = c->rotation();
    float t = 0;
    while (t <= 1) {
        t += deltaTime() * 2;
        c = cam.get();
        engine::GameObject* goal = target.get();
        if (!c || !goal) co_return;
        const float k = engine::clamp01(t);
        c->setPositionAndRotation(engine::lerp(fromPosition, goal->position(), k),
                                  engine::slerp(fromRotation, goal->rotation(), k));
        // A shaken camera is held at its rest position between hits: the rest moves with it.
        if (auto* shake = c->getComponent<CameraShake>(); shake && shake->camTransform.get() == c)
            shake->originalPos = c->localPosition();
        co_await engine::endOfFrame();
    }
}

}  // namespace gearbrawl
