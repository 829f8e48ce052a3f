// What OpenSelection and OpenSelection2 share: a slot selector's press opens its player's
// selection panel for that slot. The twins differ only in the list of entries they lay out.
#pragma once
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/widgets.h"

namespace gearbrawl {

class SlotPanelOpener : public engine::Behaviour {
public:
    engine::ObjectRef panel;       // the player's selection panel
    engine::ObjectRef myCam;       // the player's garage camera
    engine::ObjectRef robo;        // the player's garage robot (carries EquiptInfo)
    engine::ObjectRef sellButton;  // the panel's sell button

    // Pixels between neighbouring entries of the row, which runs to the left of the first.
    static constexpr float entrySpacing = 200;

    void OpenPanel();
    // Shows only the entries flagged for `location` ("front", "back", "top", "utility"), in a row.
    void SetButtons(std::string_view location);

protected:
    // This player's list on "EquiptController"; nullptr when there is none.
    virtual const std::vector<engine::Ref<engine::ui::Button>>* entries() const = 0;
};

}  // namespace gearbrawl
