// On each garage robot: the slot whose selection panel is open and that slot's stat box, which the
// purchase and the sale read.
#pragma once
#include "engine/core/behaviour.h"

namespace gearbrawl {

class EquiptInfo final : public engine::Behaviour {
public:
    engine::ObjectRef equiptSpot;  // the slot child whose panel is open
    engine::ObjectRef statBox;     // the slot selector of that slot (carries StatBox)

    engine::ObjectRef GetEquiptSpot() const { return equiptSpot; }
    engine::ObjectRef GetStatBox() const { return statBox; }
    void SetEquiptSpot(engine::ObjectRef spot) { equiptSpot = spot; }
    void SetStatBox(engine::ObjectRef box) { statBox = box; }

    GB_FIELDS(EquiptInfo, equiptSpot, statBox, GetEquiptSpot, GetStatBox, SetEquiptSpot, SetStatBox);
};

}  // namespace gearbrawl
