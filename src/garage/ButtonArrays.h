// Lists the buttons of the entries under `frontSelection` that are offered for the front slot.
#pragma once
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/widgets.h"

namespace gearbrawl {

class ButtonArrays final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ui::Button>> buttonsArray;
    engine::ObjectRef frontSelection;

    // The argument is taken for the binding's sake: the list is always the front slot's.
    std::vector<engine::Ref<engine::ui::Button>> GetArray(std::string_view Location);

    GB_FIELDS(ButtonArrays, buttonsArray, frontSelection, GetArray);
};

}  // namespace gearbrawl
