// The slider's value, taken as is, is the robot's heading.
#include "menu/RotateCar.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace gearbrawl {

void RotateCar::start() {
    engine::GameObject* o = scene().find(sliderPath);
    slider = engine::Ref<engine::ui::Slider>(o ? o->getComponent<engine::ui::Slider>() : nullptr);
    if (!slider) engine::log::warning(std::string("RotateCar: no slider at \"") + sliderPath + "\"");
}

void RotateCar::RotateAround() {
    engine::ui::Slider* s = slider.get();
    if (!s) return;
    angle = s->value;
    object().setLocalEulerAngles({0, angle, 0});
}

}  // namespace gearbrawl
