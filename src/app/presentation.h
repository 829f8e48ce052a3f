// Adds the window, renderer, audio, UI and input subsystems the options ask for (null ones headless).
#pragma once
#include "app/options.h"
#include "engine/core/engine.h"

namespace gearbrawl::app {

// Returns false when a window was asked for but none could be opened (the game then runs headless).
bool installPresentation(engine::Engine& engine, Options& options);

}  // namespace gearbrawl::app
