// Each step closes a growing share of what is left, so the rig stands on its goal at the last one.
#include "camera/CameraBumper.h"

#include "common/tags.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"

namespace gearbrawl {

void CameraBumper::onTriggerEnter(engine::Collider& other) {
    if (other.object().hasTag(tags::hitable)) startRoutine(MoveAway());
}

void CameraBumper::onTriggerExit(engine::Collider& other) {
    if (other.object().hasTag(tags::hitable)) startRoutine(MoveBack());
}

engine::Routine CameraBumper::glide(engine::ObjectRef towards) {
    float t = 0;
    while (t <= 1) {
        // Frame time even when a contact hook in the physics step starts the move.
        t += clock().deltaTime() * speed;
        engine::GameObject* rig = cameraParent.get();
        engine::GameObject* goal = towards.get();
        if (!rig || !goal) co_return;
        rig->setPosition(engine::lerp(rig->position(), goal->position(), engine::clamp01(t)));
        co_await engine::endOfFrame();
    }
}

}  // namespace gearbrawl
