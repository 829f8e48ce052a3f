// Found by name on creation: "Holder" and its InstantiateThings.
#include "garage/DisableButton.h"

#include "engine/core/scene.h"
#include "garage/InstantiateThings.h"

namespace gearbrawl {

void DisableButton::awake() {
    Holder = engine::ObjectRef(scene().find("Holder"));
    engine::GameObject* holder = Holder.get();
    auto* things = holder ? holder->getComponent<InstantiateThings>() : nullptr;
    if (things && things->Things.size() == 1) object().setActive(false);
}

}  // namespace gearbrawl
