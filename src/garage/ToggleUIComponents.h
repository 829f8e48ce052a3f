// On each garage camera: switches the garage interface between its normal state (group1 shown)
// and its panel state (group2 shown).
#pragma once
#include <vector>

#include "engine/core/behaviour.h"

namespace gearbrawl {

class ToggleUIComponents final : public engine::Behaviour {
public:
    std::vector<engine::ObjectRef> group1;  // shown while toggle is false
    std::vector<engine::ObjectRef> group2;  // shown while toggle is true
    bool toggle = false;

    void ToggleUI();

    GB_FIELDS(ToggleUIComponents, group1, group2, toggle, ToggleUI);
};

}  // namespace gearbrawl
