// The quick start: straight into an arena with a fresh setup object, past the menus.
#pragma once
#include "engine/core/scene.h"

namespace gearbrawl::content {

// Creates "UI" (its menu hidden) and "GameSetup" with the session's pre-filled weapons, and asks
// for the arena. The app opens it for --arena; game over returns to the menu as after any match.
// With --garage it asks for the garage instead, the setup object and its loading screen made as
// the arena choice makes them, so the ready buttons load the arena.
void beginQuickStart(engine::Scene& scene);

}  // namespace gearbrawl::content
