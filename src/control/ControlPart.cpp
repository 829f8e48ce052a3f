// Mirrors the parent's image on/off flag onto this object's own graphic (text or image).
#include "control/ControlPart.h"

#include "common/widgets.h"
#include "engine/ui/widgets.h"

namespace gearbrawl {

void ControlPart::lateUpdate() {
    engine::GameObject* control = object().parent();
    if (!control) return;
    bool shown = widgets::imageOn(*control);
    for (auto* graphic : object().getComponents<engine::ui::Graphic>()) graphic->setEnabled(shown);
}

}  // namespace gearbrawl
