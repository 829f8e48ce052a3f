// The loading indicator's image and visibility, for the loading routines.
#include "menu/Loading.h"

#include "engine/core/object.h"
#include "engine/ui/widgets.h"

namespace gearbrawl::loading {

void setFill(const engine::ObjectRef& indicator, float fill) {
    if (engine::GameObject* o = indicator.get())
        if (auto* image = o->getComponent<engine::ui::Image>()) image->fillAmount = fill;
}

void show(const engine::ObjectRef& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->setActive(shown);
}

}  // namespace gearbrawl::loading
