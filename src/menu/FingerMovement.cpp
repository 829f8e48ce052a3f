// The hint: out to one side, across to the other, back to the start; then the finger removes itself.
#include "menu/FingerMovement.h"

#include "engine/core/engine.h"

namespace gearbrawl {

void FingerMovement::start() {
    fingerStartPos = object().position();
    leftPos = fingerStartPos + engine::Vec3{0, 0, 0.4f};
    rightPos = fingerStartPos + engine::Vec3{0, 0, -0.4f};
    startRoutine(move());
}

engine::Routine FingerMovement::move() {
    // Out to one side (arriving halfway through the phase, then resting), across to the other in a
    // whole phase, back to the start in half: the turntable turns one way, twice as fast the other
    // way, then the first way again.
    struct Phase {
        engine::Vec3 from, to;
        float arriveAfter;  // seconds into the phase
        float turnRate;     // degrees a second about the turntable's own up axis
    };
    const Phase phases[3] = {{fingerStartPos, leftPos, 0.5f * overTime, outwardTurnRate},
                             {leftPos, rightPos, overTime, -acrossTurnRate},
                             {rightPos, fingerStartPos, 0.5f * overTime, outwardTurnRate}};
    for (const Phase& p : phases) {
        const double s = time();
        while (time() < s + overTime) {
            float t =
                p.arriveAfter > 0 ? engine::clamp01(static_cast<float>((time() - s) / p.arriveAfter)) : 1.0f;
            object().setPosition(engine::lerp(p.from, p.to, t));
            if (engine::GameObject* table = platform.get())
                table->rotate(engine::Vec3::up(), p.turnRate * deltaTime());
            co_await engine::nextFrame();
        }
    }
    scene().destroy(object());
}

}  // namespace gearbrawl
