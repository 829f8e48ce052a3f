// Pausing is the game time scale: 0 stops every game-time wait, fixed step and match clock.
#include "menu/Pause.h"

#include "engine/core/engine.h"
#include "engine/input/devices.h"
#include "engine/input/input.h"
#include "menu/ShowPanels.h"
#include "menu/StartOptions.h"

namespace gearbrawl {

// awake finds the panels and start options on its own object; update then watches the cancel
// button and toggles through DoPause and UnPause, which keep isPaused, the time scale and the
// panel in step.
void Pause::awake() {
    showPanels = engine::Ref<ShowPanels>(object().getComponent<ShowPanels>());
    startScript = engine::Ref<StartOptions>(object().getComponent<StartOptions>());
}

void Pause::update() {
    StartOptions* start = startScript.get();
    // In the main menu, or without StartOptions, the cancel button does nothing here.
    if (!start || start->inMainMenu) return;
    if (!engine::inputOf(engine()).buttonDown(engine::cancelButton)) return;
    if (!isPaused)
        DoPause();
    else
        UnPause();
}

void Pause::DoPause() {
    isPaused = true;
    engine().clock().setTimeScale(0);
    if (ShowPanels* panels = showPanels.get()) panels->ShowPausePanel();
}

void Pause::UnPause() {
    isPaused = false;
    engine().clock().setTimeScale(1);
    if (ShowPanels* panels = showPanels.get()) panels->HidePausePanel();
}

}  // namespace gearbrawl
