// Templates of the melee (being built: each builder leaves its template empty for now).
#include "content/weapons/builders.h"

namespace gearbrawl::content::weapons {

void buildHammer(engine::Engine&, engine::GameObject&) {}
void buildPick(engine::Engine&, engine::GameObject&) {}
void buildTopSaw(engine::Engine&, engine::GameObject&) {}

}  // namespace gearbrawl::content::weapons
