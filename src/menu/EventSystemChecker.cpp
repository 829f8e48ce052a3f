// One dispatcher per scene: the engine's own check does exactly this.
#include "menu/EventSystemChecker.h"

#include "engine/ui/event_system.h"

namespace gearbrawl {

void EventSystemChecker::onSceneLoaded(int) { engine::ui::ensureEventSystem(scene()); }

}  // namespace gearbrawl
