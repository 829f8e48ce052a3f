// Panel switching; the order (panel, then tint) is what the menu's look relies on.
#include "menu/ShowPanels.h"

namespace gearbrawl {

// A reference that yields no object is passed over, so a menu lacking one panel still gets its
// tint switched.
void ShowPanels::set(const engine::ObjectRef& panel, bool on) {
    if (engine::GameObject* o = panel.get()) o->setActive(on);
}

void ShowPanels::ShowOptionsPanel() {
    set(optionsPanel, true);
    set(optionsTint, true);
}

void ShowPanels::HideOptionsPanel() {
    set(optionsPanel, false);
    set(optionsTint, false);
}

void ShowPanels::ShowCreditsPanel() {
    set(creditsPanel, true);
    set(optionsTint, true);
}

// The tint is one object shared with the options and pause panels and nothing counts its users, so
// this clears it even if one of those is still shown.
void ShowPanels::HideCreditsPanel() {
    set(creditsPanel, false);
    set(optionsTint, false);
}

void ShowPanels::ShowMenu() { set(menuPanel, true); }
void ShowPanels::HideMenu() { set(menuPanel, false); }

void ShowPanels::ShowPausePanel() {
    set(pausePanel, true);
    set(optionsTint, true);
}

void ShowPanels::HidePausePanel() {
    set(pausePanel, false);
    set(optionsTint, false);
}

}  // namespace gearbrawl
