// The grass switch.
#include "arena/DisableGrass.h"

namespace gearbrawl {

void DisableGrass::press() {
    engine::GameObject* g = grass.get();
    if (!g) return;
    g->setActive(!g->activeSelf());
}

}  // namespace gearbrawl
