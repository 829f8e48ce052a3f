// A slot's price record and the removal of replaced copies.
#include "garage/WeaponController.h"

#include "engine/core/scene.h"

namespace gearbrawl {

int mountedCopies(const engine::GameObject& slot) {
    int n = 0;
    for (const auto& c : slot.children())
        if (!c->isBeingRemoved()) ++n;
    return n;
}

engine::GameObject* firstMountedCopy(const engine::GameObject& slot) {
    for (const auto& c : slot.children())
        if (!c->isBeingRemoved()) return c.get();
    return nullptr;
}

void WeaponController::NewWeapon(int price) {
    lastWeaponPrice = price;
    // The new copy was attached last. Every other one goes, not just the first: two purchases in
    // one frame would otherwise leave the middle copy, whose removal was never asked for.
    const auto& children = object().children();
    for (std::size_t i = 0; i + 1 < children.size(); ++i)
        if (!children[i]->isBeingRemoved()) scene().destroy(*children[i]);
}

}  // namespace gearbrawl
