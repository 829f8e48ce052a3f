// Templates of the launchers (being built: each builder leaves its template empty for now).
#include "content/weapons/builders.h"

namespace gearbrawl::content::weapons {

void buildSawGun(engine::Engine&, engine::GameObject&) {}
void buildSpikeGun(engine::Engine&, engine::GameObject&) {}
void buildMissileCannon(engine::Engine&, engine::GameObject&) {}
void buildMortar(engine::Engine&, engine::GameObject&) {}

}  // namespace gearbrawl::content::weapons
