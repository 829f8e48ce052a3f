// Turns the menu's robot about its vertical axis to the angle of the slider "Canvas/CarRotation".
#pragma once
#include "engine/core/behaviour.h"
#include "engine/ui/widgets.h"

namespace gearbrawl {

class RotateCar final : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Slider> slider;
    float angle = 0;  // degrees, the slider's last value

    static constexpr const char* sliderPath = "Canvas/CarRotation";

    void start() override;
    void RotateAround();

    GB_FIELDS(RotateCar, slider, angle, RotateAround);
};

}  // namespace gearbrawl
