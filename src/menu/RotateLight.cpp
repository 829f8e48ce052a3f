// The slider's value, taken as is, is the light's tilt about x.
#include "menu/RotateLight.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace gearbrawl {

void RotateLight::start() {
    engine::GameObject* o = scene().find(sliderPath);
    slider = engine::Ref<engine::ui::Slider>(o ? o->getComponent<engine::ui::Slider>() : nullptr);
    if (!slider) engine::log::warning(std::string("RotateLight: no slider at \"") + sliderPath + "\"");
}

void RotateLight::RotateAround() {
    engine::ui::Slider* s = slider.get();
    if (!s) return;
    angle = s->value;
    object().setLocalEulerAngles({angle, 0, 0});
}

}  // namespace gearbrawl
