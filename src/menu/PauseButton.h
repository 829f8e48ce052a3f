// The match screen's pause button: a touch pauses as the back key does. The pause itself lives on
// the menu interface, which comes with the players from the menu into the arena.
#pragma once
#include "engine/core/behaviour.h"

namespace gearbrawl {

class PauseButton final : public engine::Behaviour {
public:
    void Press();

    GB_FIELDS(PauseButton, Press);
};

}  // namespace gearbrawl
