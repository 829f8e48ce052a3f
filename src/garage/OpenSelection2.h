// On Player 2's slot selector buttons: opens Player 2's panel with the entries of MenuScroll2.
#pragma once
#include "garage/SlotPanelOpener.h"

namespace gearbrawl {

class OpenSelection2 final : public SlotPanelOpener {
public:
    GB_FIELDS(OpenSelection2, panel, myCam, robo, sellButton, OpenPanel, SetButtons);

protected:
    const std::vector<engine::Ref<engine::ui::Button>>* entries() const override;
};

}  // namespace gearbrawl
