// On each selection panel's close button: hides the panel, turns the camera back and switches the
// interface back, once.
#pragma once
#include "engine/core/behaviour.h"

namespace gearbrawl {

class ClosePanel final : public engine::Behaviour {
public:
    engine::ObjectRef panel;  // the player's selection panel
    engine::ObjectRef myCam;  // the player's garage camera

    void close();

    GB_FIELDS(ClosePanel, panel, myCam, close);
};

}  // namespace gearbrawl
