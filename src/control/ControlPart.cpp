// Mirrors the parent's image on/off flag onto this object's own graphic (text or image).
#include "control/ControlPart.h"

#include "common/widgets.h"
#include "engine/ui/widgets.h"

namespace gearbrawl {

void ControlPart::lateUpdate() {
    engine::GameObject* control = object().parent();
    if (!control) return;
    bool shown = widgets::imageOn(*control);
    object().forEachComponent<engine::ui::Graphic>([shown](engine::ui::Graphic& g) { g.setEnabled(shown); });
}

}  // namespace gearbrawl
