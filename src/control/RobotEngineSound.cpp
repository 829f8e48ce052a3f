// The hum loops on the robot's own audio source; pitch and level rise with speed.
#include "control/RobotEngineSound.h"

namespace gearbrawl {

void RobotEngineSound::start() {
    auto* car = object().getComponent<engine::WheeledVehicle>();
    auto* source = object().getComponent<engine::AudioSource>();
    if (!car || !source) return;
    source->loop = true;
    source->volume = idleVolume;
    source->play();
    // The vehicle keeps this callback, so it holds the source through a reference that can turn
    // null, and does nothing once the source is gone.
    engine::Ref<engine::AudioSource> weak(source);
    float lowPitch = car->minPitch, span = car->maxPitch - car->minPitch;
    float quiet = idleVolume, loud = fullVolume;
    car->engineSound = [weak, lowPitch, span, quiet, loud](float pitch) {
        auto* s = weak.get();
        if (!s) return;
        s->pitch = pitch;
        // Halfway through the pitch span t is 0.5, so the default volumes 0.25 and 0.55 give 0.40.
        // An empty span keeps the idle volume instead of dividing by zero.
        float t = span > 0 ? engine::clamp01((pitch - lowPitch) / span) : 0;
        s->volume = engine::lerp(quiet, loud, t);
    };
}

void RobotEngineSound::onDisable() {
    if (auto* car = object().getComponent<engine::WheeledVehicle>()) car->engineSound = nullptr;
}

}  // namespace gearbrawl
