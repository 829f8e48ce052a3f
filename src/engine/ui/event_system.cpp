// The dispatcher components: which dispatcher and which of its modules deliver.
#include "engine/ui/event_system.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_system.h"

namespace gearbrawl::engine::ui {

// Chooses who delivers UI input. The UI system tracks the enabled dispatchers and knows the
// current one, and that dispatcher picks one module from its own object. ensureEventSystem builds
// a working set only when there is no current dispatcher.
EventSystem* EventSystem::current(const Scene& scene) { return uiSystemOf(scene.engine()).currentEventSystem(); }

BaseInputModule* EventSystem::activeModule() const {
    BaseInputModule* first = nullptr;
    for (auto* m : object().getComponents<BaseInputModule>()) {
        if (!m->enabled()) continue;
        // A forced module wins at once, even over an enabled one listed earlier.
        if (m->forcedActive()) return m;
        if (!first) first = m;
    }
    return first;
}

void EventSystem::onEnable() { uiSystemOf(engine()).addEventSystem(*this); }
void EventSystem::onDisable() { uiSystemOf(engine()).removeEventSystem(*this); }

EventSystem& ensureEventSystem(Scene& scene) {
    if (EventSystem* es = EventSystem::current(scene)) return *es;
    GameObject& o = scene.createObject("EventSystem");
    auto& es = o.addComponent<EventSystem>();
    o.addComponent<StandaloneInputModule>().forceModuleActive = true;
    o.addComponent<TouchInputModule>();
    return es;
}

}  // namespace gearbrawl::engine::ui
