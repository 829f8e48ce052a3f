// Switches the start menu's panels on and off; the dimming layer goes with the options, credits
// and pause panels.
#pragma once
#include "engine/core/behaviour.h"

namespace gearbrawl {

class ShowPanels final : public engine::Behaviour {
public:
    engine::ObjectRef optionsPanel;
    engine::ObjectRef optionsTint;  // dims what lies behind the options, credits and pause panels
    engine::ObjectRef menuPanel;
    engine::ObjectRef pausePanel;
    engine::ObjectRef creditsPanel;

    // Each show switches its panel on, then the tint; each hide its panel off, then the tint.
    void ShowOptionsPanel();
    void HideOptionsPanel();
    void ShowCreditsPanel();
    void HideCreditsPanel();
    void ShowMenu();
    void HideMenu();
    void ShowPausePanel();
    void HidePausePanel();

    GB_FIELDS(ShowPanels, optionsPanel, optionsTint, menuPanel, pausePanel, creditsPanel, ShowOptionsPanel,
              HideOptionsPanel, ShowCreditsPanel, HideCreditsPanel, ShowMenu, HideMenu, ShowPausePanel, HidePausePanel);

private:
    static void set(const engine::ObjectRef& panel, bool on);
};

}  // namespace gearbrawl
