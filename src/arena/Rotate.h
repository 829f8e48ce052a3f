// A constant spinner: 30 degrees a second about one of its own axes (fans, blade pillars, valves).
#pragma once
#include "engine/core/behaviour.h"

namespace gearbrawl {

class Rotate final : public engine::Behaviour {
public:
    static constexpr float degreesPerSecond = 30;

    // Which local axis to spin about; only the first set one counts, in the order x, y, z.
    bool x = false;
    bool y = false;
    bool z = false;

    GB_FIELDS(Rotate, x, y, z);

    void update() override;
};

}  // namespace gearbrawl
