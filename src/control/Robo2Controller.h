// Drives Player 1's robot from the stick axes "Horizontal2" and "Vertical2", as they are.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/physics/vehicle.h"

namespace gearbrawl {

class Robo2Controller final : public engine::Behaviour {
public:
    engine::Ref<engine::WheeledVehicle> m_Car;

    void awake() override { m_Car = engine::Ref<engine::WheeledVehicle>(object().getComponent<engine::WheeledVehicle>()); }
    void fixedUpdate() override;

    GB_FIELDS(Robo2Controller, m_Car);
};

}  // namespace gearbrawl
