// The disturbance's copy of the effect, its fade and its end.
#include "weapons/projectiles/EmpEffect.h"

#include <algorithm>

#include "common/game_time.h"
#include "engine/core/scene.h"

namespace gearbrawl {

void EmpEffect::Impact(engine::ObjectRef missile) {
    const Ascii* look = missile ? missile->getComponent<Ascii>() : nullptr;
    blur = look ? engine::Ref<Ascii>(&CopyComponent(*look, object())) : engine::Ref<Ascii>();
    startTime = time();
    if (Ascii* b = blur.get(); b && isDarkArena(scene().currentIndex())) b->brightness = darkBrightness;
}

void EmpEffect::update() {
    Ascii* b = blur.get();
    // Without its copy (none was made, or something removed it) there is nothing left to end.
    if (!b || b->isRemoved()) {
        scene().destroy(*this);
        return;
    }
    const double now = time();
    if (gametime::isPast(now, gametime::deadlineAfter(startTime, fullSeconds)))
        b->amount = engine::lerp(b->amount, 0.0f, std::min(1.0f, deltaTime() * fadePerSecond));
    if (gametime::isPast(now, gametime::deadlineAfter(startTime, duration))) {
        scene().destroy(*b);
        scene().destroy(*this);
    }
}

}  // namespace gearbrawl
