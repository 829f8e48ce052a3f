// A plain loader for the arena choice: no fade, a loading picture with a bar that shows progress.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/ui/widgets.h"

namespace gearbrawl {

class LevelLoader final : public engine::Behaviour {
public:
    engine::ObjectRef LoadingScene;                // shown while loading
    engine::Ref<engine::ui::Image> LoadingBar;     // its fill fraction shows progress

    void LoadLevel();

    GB_FIELDS(LevelLoader, LoadingScene, LoadingBar, LoadLevel);

private:
    engine::Routine LevelCoroutine();
};

}  // namespace gearbrawl
