// Stores the chosen arena, hides the choice and asks the setup object's loading screen for the garage.
#include "garage/MapSelect.h"

#include <string>

#include "common/names.h"
#include "engine/core/binding.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "match/GameSetup.h"

namespace gearbrawl {

void MapSelect::setMap(std::string_view level) {
    if (engine::GameObject* o = GameSetup.get())
        if (auto* setup = o->getComponent<gearbrawl::GameSetup>()) setup->map = std::string(level);
    // Hidden first, so no second choice can be made while the garage loads.
    object().root().setActive(false);
    engine::GameObject* carrier = scene().find(names::gameSetup);
    if (!carrier) {
        engine::log::error("MapSelect: there is no \"" + std::string(names::gameSetup) +
                           "\" to load the garage");
        return;
    }
    // The loading screen is found by its class name, as a bound button would call it.
    engine::Binding{engine::ObjectRef(carrier), "levelLoadingScreen", "Load2", {}}.invoke();
}

}  // namespace gearbrawl
