#include "arena/Fall.h"

#include "arena/trap_rules.h"

namespace gearbrawl {

void Fall::onTriggerEnter(engine::Collider& other) {
    if (!traps::hasOwnerTag(other.object())) return;
    // A shot in flight has its body on itself or none at all: only a body on the root is freed.
    if (auto* body = other.object().root().getComponent<engine::Rigidbody>())
        body->constraints = engine::constraints::none;
}

}  // namespace gearbrawl
