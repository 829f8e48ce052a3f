// The EMP's disturbance on one robot camera: a copy of the EMP missile's character-art effect,
// full for ten seconds, then fading, removed with its copy after `duration`.
#pragma once
#include "effects/Ascii.h"
#include "engine/core/behaviour.h"

namespace gearbrawl {

class EmpEffect final : public engine::Behaviour {
public:
    float duration = 14;   // seconds from the hit until the disturbance is gone
    double startTime = 0;  // game time of the hit, set by Impact
    engine::Ref<Ascii> blur;  // the effect copy this disturbance controls

    // Puts the missile's character-art settings on this camera and starts the clock.
    void Impact(engine::ObjectRef missile);

    // Adds to `destination` a new behaviour of the source's class and copies every public field
    // of the source onto it, one by one.
    template <class T>
    static T& CopyComponent(const T& source, engine::GameObject& destination) {
        T& made = destination.addComponent<T>();
        made.copyFieldsFrom(source);
        return made;
    }

    void update() override;

    GB_FIELDS(EmpEffect, duration, startTime, blur, Impact);

private:
    static constexpr double fullSeconds = 10;    // the effect holds full strength this long
    static constexpr float fadePerSecond = 0.6f;  // then keeps (1 - 0.6 x frame time) of its amount a frame
    static constexpr float darkBrightness = -0.6f;  // in the darker arenas
    static bool isDarkArena(int sceneIndex) { return sceneIndex >= 4 && sceneIndex <= 6; }
};

}  // namespace gearbrawl
