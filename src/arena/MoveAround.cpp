// The tilt mover's two routines.
#include "arena/MoveAround.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace gearbrawl {

void MoveAround::start() {
    if (engine::GameObject* end = endMarker.get()) object().setPosition(end->position());
}

void MoveAround::update() {
    float tilt = engine::inputOf(engine()).acceleration().y;
    // The going flags latch, so holding the tilt starts one move only. The same direction can
    // start again only after a tilt the other way has cleared its flag.
    if (tilt > tiltThreshold && !goingUp) {
        goingUp = true;
        goingDown = false;
        startRoutine(move(endMarker, startMarker, 180));
    }
    if (tilt < -tiltThreshold && !goingDown) {
        goingUp = false;
        goingDown = true;
        startRoutine(move(startMarker, endMarker, 0));
    }
}

engine::Routine MoveAround::move(engine::ObjectRef from, engine::ObjectRef to, float endRoll) {
    const double began = time();
    for (;;) {
        double elapsed = time() - began;
        // Testing before the division means an overTime of zero skips the loop and goes straight
        // to the end position.
        if (!(elapsed < overTime)) break;
        engine::GameObject* a = from.get();
        engine::GameObject* b = to.get();
        if (a && b) object().setPosition(engine::lerp(a->position(), b->position(), static_cast<float>(elapsed / overTime)));
        co_await engine::nextFrame();
    }
    // The last frame of the loop stops short of the marker (at 0.48 of 0.5 seconds, 96% of the
    // way), so the end is set exactly here.
    if (engine::GameObject* b = to.get()) object().setPosition(b->position());
    object().setRotation(engine::Quat::euler(0, 0, endRoll));
}

}  // namespace gearbrawl
