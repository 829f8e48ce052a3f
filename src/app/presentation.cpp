// Chooses the presentation backends: each engine layer adds its subsystem here.
#include "app/presentation.h"

namespace gearbrawl::app {

bool installPresentation(engine::Engine& engine, Options& options) {
    (void)engine;
    (void)options;
    return true;
}

}  // namespace gearbrawl::app
