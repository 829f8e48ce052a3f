// The hull test and the shared once-per-interval sting of the needle trap and the fire pipe.
#include "arena/trap_rules.h"

#include "common/game_time.h"
#include "common/names.h"
#include "common/tags.h"
#include "match/Health.h"

namespace gearbrawl::traps {

bool isHull(const engine::GameObject& o) { return o.name() == names::body; }

bool hasOwnerTag(const engine::GameObject& o) { return o.hasTag(tags::player1) || o.hasTag(tags::player2); }

Health* healthOf(const engine::GameObject& o) { return o.getComponent<Health>(); }

void stingOncePerInterval(engine::GameObject& o, double now, double& nextHit, float interval, float damage) {
    if (!isHull(o) || !gametime::isPast(now, nextHit)) return;
    Health* health = healthOf(o);
    if (!health) return;
    nextHit = gametime::deadlineAfter(now, interval);
    health->takeHealth(damage);
}

}  // namespace gearbrawl::traps
