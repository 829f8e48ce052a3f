// A picture sized to cover the whole screen at any angle: a square as wide as the screen's diagonal.
#pragma once
#include "engine/core/behaviour.h"

namespace gearbrawl {

class imageScaler final : public engine::Behaviour {
public:
    float width = 0;  // screen pixels
    float height = 0;

    void start() override;

    GB_FIELDS(imageScaler, width, height);
};

}  // namespace gearbrawl
