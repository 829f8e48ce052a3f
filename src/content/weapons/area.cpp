// Templates of the area (being built: each builder leaves its template empty for now).
#include "content/weapons/builders.h"

namespace gearbrawl::content::weapons {

void buildFlameThrower(engine::Engine&, engine::GameObject&) {}
void buildForceField(engine::Engine&, engine::GameObject&) {}
void buildBoost(engine::Engine&, engine::GameObject&) {}
void buildGlueGun(engine::Engine&, engine::GameObject&) {}
void buildSpikeDropper(engine::Engine&, engine::GameObject&) {}

}  // namespace gearbrawl::content::weapons
