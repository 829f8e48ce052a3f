// The back key pauses and resumes the game outside the start menu, with the pause panel.
#pragma once
#include "engine/core/behaviour.h"
#include "menu/ShowPanels.h"
#include "menu/StartOptions.h"

namespace gearbrawl {

class Pause final : public engine::Behaviour {
public:
    engine::Ref<ShowPanels> showPanels;
    bool isPaused = false;
    engine::Ref<StartOptions> startScript;

    void awake() override;
    void update() override;

    void DoPause();
    void UnPause();

    GB_FIELDS(Pause, showPanels, isPaused, startScript, DoPause, UnPause);
};

}  // namespace gearbrawl
