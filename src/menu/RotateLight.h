// Tilts the menu's light about its x axis to the angle of the slider "Canvas/Light".
#pragma once
#include "engine/core/behaviour.h"
#include "engine/ui/widgets.h"

namespace gearbrawl {

class RotateLight final : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Slider> slider;
    float angle = 0;  // degrees, the slider's last value

    static constexpr const char* sliderPath = "Canvas/Light";

    void start() override;
    void RotateAround();

    GB_FIELDS(RotateLight, slider, angle, RotateAround);
};

}  // namespace gearbrawl
