// Flips the flag, then sets both groups from it.
#include "garage/ToggleUIComponents.h"

namespace gearbrawl {

void ToggleUIComponents::ToggleUI() {
    toggle = !toggle;
    for (const auto& ref : group1)
        if (engine::GameObject* o = ref.get()) o->setActive(!toggle);
    for (const auto& ref : group2)
        if (engine::GameObject* o = ref.get()) o->setActive(toggle);
}

}  // namespace gearbrawl
