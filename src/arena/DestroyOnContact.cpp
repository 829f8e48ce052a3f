// Robots die only by their hull and only once; their other parts are never torn off, so a robot
// root, its camera rig and its weapons stay whole until the death removes them together.
#include "arena/DestroyOnContact.h"

#include "arena/trap_rules.h"
#include "common/names.h"
#include "match/Health.h"

namespace gearbrawl {

namespace {

// The robot root above `o`: the top object with a hull among its children.
engine::GameObject* robotAbove(engine::GameObject& o) {
    engine::GameObject& root = o.root();
    return root.findChild(names::body) ? &root : nullptr;
}

}  // namespace

void DestroyOnContact::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& o = other.object();
    if (engine::GameObject* robot = robotAbove(o)) {
        if (!traps::isHull(o) || o.parent() != robot) return;
        // Already dying (another kill volume this frame, a weapon a step ago): one death only.
        if (robot->isBeingRemoved()) return;
        if (Health* health = traps::healthOf(o)) health->takeHealth(health->health);
        return;
    }
    if (traps::isHull(o)) {
        // A hull on its own: it still dies the normal way when it has hit points.
        if (Health* health = traps::healthOf(o)) {
            if (!o.isBeingRemoved()) health->takeHealth(health->health);
            return;
        }
    }
    scene().destroy(o);
}

}  // namespace gearbrawl
