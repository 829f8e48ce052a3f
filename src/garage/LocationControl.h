// On each weapon entry of a selection panel: the slots the entry is offered for.
#pragma once
#include "engine/core/behaviour.h"

namespace gearbrawl {

class LocationControl final : public engine::Behaviour {
public:
    bool front = false;
    bool back = false;
    bool top = false;
    bool utility = false;

    bool getFront() const { return front; }
    bool getBack() const { return back; }
    bool getTop() const { return top; }
    bool getUtility() const { return utility; }

    GB_FIELDS(LocationControl, front, back, top, utility, getFront, getBack, getTop, getUtility);
};

}  // namespace gearbrawl
