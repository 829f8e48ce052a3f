// The arena choice's choose buttons: stores the chosen arena and goes on to the garage.
#pragma once
#include <string_view>

#include "engine/core/behaviour.h"

namespace gearbrawl {

class MapSelect final : public engine::Behaviour {
public:
    engine::ObjectRef GameSetup;  // the setup object that carries GameSetup

    // `level`: the arena's scene name, the argument of its choose button.
    void setMap(std::string_view level);

    GB_FIELDS(MapSelect, GameSetup, setMap);
};

}  // namespace gearbrawl
