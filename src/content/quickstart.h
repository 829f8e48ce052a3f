// The quick start: straight into an arena with a fresh setup object, before the menus exist.
#pragma once
#include "engine/core/scene.h"

namespace gearbrawl::content {

// Creates "GameSetup" with the session's pre-filled weapons and asks for the arena. Used by the
// app for --arena, and by the start-menu scene until the menus are built (so game over, which
// returns to "Menu", comes back here).
void beginQuickStart(engine::Scene& scene);

}  // namespace gearbrawl::content
