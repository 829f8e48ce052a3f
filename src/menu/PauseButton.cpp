// Finds the pause when pressed: the menu interface may arrive after the match screen is built.
#include "menu/PauseButton.h"

#include "common/names.h"
#include "engine/core/log.h"
#include "menu/Pause.h"

namespace gearbrawl {

void PauseButton::Press() {
    engine::GameObject* ui = scene().find(names::menuInterface);
    Pause* pause = ui ? ui->getComponent<Pause>() : nullptr;
    if (!pause) {
        engine::log::warning("the pause button finds no pause (no menu interface in this scene)");
        return;
    }
    if (!pause->isPaused) pause->DoPause();
}

}  // namespace gearbrawl
