// Moves the anchored position only; the anchors and size stay as designed.
#include "garage/MoveButton.h"

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "garage/InstantiateThings.h"

namespace gearbrawl {

void MoveButton::start() {
    Holder = engine::ObjectRef(scene().find("Holder"));
    engine::GameObject* holder = Holder.get();
    auto* things = holder ? holder->getComponent<InstantiateThings>() : nullptr;
    if (!things || things->Things.size() != 1) return;
    if (auto* rect = object().getComponent<engine::ui::RectTransform>()) rect->anchoredPosition = aloneAt;
}

}  // namespace gearbrawl
