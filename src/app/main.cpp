// Gearbrawl's entry point.
#include "engine/core/engine.h"
#include "engine/core/log.h"

int main() {
    gearbrawl::engine::Engine engine;
    gearbrawl::engine::log::message("Gearbrawl");
    return 0;
}
