// The turntable's touch handling.
#include "arena/SpinObject.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"

namespace gearbrawl {

void SpinObject::update() {
    const auto& touches = engine::inputOf(engine()).touches();
    for (int i = 0; i < static_cast<int>(touches.size()); ++i) {
        const engine::Touch& t = touches[static_cast<std::size_t>(i)];
        if (t.phase == engine::TouchPhase::began) began(i, t.position);
        if (t.phase == engine::TouchPhase::ended && turning(i)) {
            touchedObject.reset();
            myID = noTouch;
        }
        if (t.phase == engine::TouchPhase::moved && turning(i)) moved(t.deltaPosition.x);
    }
}

void SpinObject::began(int index, engine::Vec2 position) {
    f_difX = 0;
    engine::Camera* cam = roboCam.get();
    // Leaving early here or below keeps the touch that was already turning the robot; only a hit
    // on a stand replaces it, so the latest finger on a stand takes over.
    if (!cam) return;
    auto ray = cam->screenPointToRay(position);
    if (!ray) return;
    auto hit = engine().ensureSubsystem<engine::Physics>().raycast(*ray);
    if (!hit || !hit->collider || hit->collider->object().name() != standName) return;
    // The stand is a part of the robot, so its root is kept; turning() compares that root with
    // robotObject, and a stand on any other robot turns nothing.
    touchedObject = engine::ObjectRef(&hit->collider->object().root());
    myID = index;
}

bool SpinObject::turning(int index) const {
    return index == myID && touchedObject && touchedObject.get() == robotObject.get();
}

void SpinObject::moved(float dx) {
    engine::GameObject* robot = robotObject.get();
    // f_lastX holds the previous movement negated, so the difference adds two frames of drag: 3
    // pixels and then 4 compares -3 with 4 and turns by -7 * speed. Reversing the drag makes the
    // two partly cancel.
    f_difX = std::abs(f_lastX - dx);
    const engine::Vec3 axis = reverse ? engine::Vec3{0, -1, 0} : engine::Vec3{0, 1, 0};
    if (f_lastX < dx) robot->rotate(axis, -f_difX * speed);
    if (f_lastX > dx) robot->rotate(axis, f_difX * speed);
    f_lastX = -dx;
}

}  // namespace gearbrawl
