// One stick axis both drives and brakes: the same value goes to throttle and brake.
#include "control/Robo2Controller.h"

#include "engine/input/input.h"

namespace gearbrawl {

void Robo2Controller::fixedUpdate() {
    float h = engine::inputOf(engine()).axis("Horizontal2");
    float v = engine::inputOf(engine()).axis("Vertical2");
    if (auto* car = m_Car.get()) car->move(h, v, v, 0);
}

}  // namespace gearbrawl
