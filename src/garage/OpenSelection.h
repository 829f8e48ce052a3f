// On Player 1's slot selector buttons: opens Player 1's panel with the entries of MenuScroll1.
#pragma once
#include "garage/SlotPanelOpener.h"

namespace gearbrawl {

class OpenSelection final : public SlotPanelOpener {
public:
    GB_FIELDS(OpenSelection, panel, myCam, robo, sellButton, OpenPanel, SetButtons);

protected:
    const std::vector<engine::Ref<engine::ui::Button>>* entries() const override;
};

}  // namespace gearbrawl
