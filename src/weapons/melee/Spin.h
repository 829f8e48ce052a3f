// Turns its object about the object's own up axis while enabled: the top saw's blade.
#pragma once
#include "engine/core/behaviour.h"

namespace gearbrawl {

class Spin final : public engine::Behaviour {
public:
    float speed = 10;  // degrees per second

    void update() override;
    GB_FIELDS(Spin, speed);
};

}  // namespace gearbrawl
