// The weapon entries of one player's selection panel, in layout order, on "EquiptController":
// MenuScroll1 feeds Player 1's panel and MenuScroll2 Player 2's.
#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/widgets.h"

namespace gearbrawl {

// What both lists share; each player's list is its own class so a panel finds its own by type.
class PanelEntries : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ui::Button>> button;

    std::vector<engine::Ref<engine::ui::Button>> GetButtons() const { return button; }
};

class MenuScroll1 final : public PanelEntries {
public:
    GB_FIELDS(MenuScroll1, button, GetButtons);
};

class MenuScroll2 final : public PanelEntries {
public:
    GB_FIELDS(MenuScroll2, button, GetButtons);
};

}  // namespace gearbrawl
