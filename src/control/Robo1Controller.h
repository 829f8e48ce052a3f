// Drives Player 2's robot from the stick axes "Horizontal" and "Vertical", negated: Player 2's
// stick publishes in Player 2's turned frame.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/physics/vehicle.h"

namespace gearbrawl {

class Robo1Controller final : public engine::Behaviour {
public:
    engine::Ref<engine::WheeledVehicle> m_Car;

    void awake() override { m_Car = engine::Ref<engine::WheeledVehicle>(object().getComponent<engine::WheeledVehicle>()); }
    void fixedUpdate() override;

    GB_FIELDS(Robo1Controller, m_Car);
};

}  // namespace gearbrawl
