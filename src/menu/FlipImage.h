// A picture that stays upright for the player: it turns over when the device is turned over.
#pragma once
#include "engine/core/behaviour.h"

namespace gearbrawl {

class FlipImage final : public engine::Behaviour {
public:
    // Device acceleration along y (in g) beyond which the device counts as turned one way or the other.
    static constexpr float threshold = 0.3f;

    void update() override;
};

}  // namespace gearbrawl
