// A switch, bound to a button, that shows or hides a grass object.
#pragma once
#include "engine/core/behaviour.h"

namespace gearbrawl {

class DisableGrass final : public engine::Behaviour {
public:
    engine::ObjectRef grass;

    // Shown becomes hidden and hidden becomes shown, by the grass's own active flag.
    void press();

    GB_FIELDS(DisableGrass, grass, press);
};

}  // namespace gearbrawl
