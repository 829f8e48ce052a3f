// Lets a robot's engine hum follow its speed: the vehicle reports a pitch every physics step.
#pragma once
#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"
#include "engine/physics/vehicle.h"

namespace gearbrawl {

class RobotEngineSound final : public engine::Behaviour {
public:
    float idleVolume = 0.25f;
    float fullVolume = 0.55f;

    void start() override;
    void onDisable() override;

    GB_FIELDS(RobotEngineSound, idleVolume, fullVolume);
};

}  // namespace gearbrawl
