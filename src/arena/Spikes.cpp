// The entry hit ignores the interval; the stay hits share one next-hit time.
#include "arena/Spikes.h"

#include "arena/trap_rules.h"
#include "common/game_time.h"
#include "engine/audio/audio.h"
#include "match/Health.h"

namespace gearbrawl {

bool Spikes::hurts(const engine::GameObject& o) const {
    if (!traps::hasOwnerTag(o)) return false;
    const engine::GameObject* owner = object().parent();
    if (owner && o.tag() == owner->tag()) return false;
    // A shot or a mounted weapon carries an owner tag too, but no hit points.
    return traps::healthOf(o) != nullptr;
}

void Spikes::onTriggerEnter(engine::Collider& other) {
    if (!hurts(other.object())) return;
    traps::healthOf(other.object())->takeHealth(hitDamage);
    if (auto* s = object().getComponent<engine::AudioSource>()) s->play();
}

void Spikes::onTriggerStay(engine::Collider& other) {
    if (!hurts(other.object()) || !gametime::isPast(time(), timeTillHit)) return;
    traps::healthOf(other.object())->takeHealth(stayDamage);
    timeTillHit = gametime::deadlineAfter(time(), damageTime);
}

}  // namespace gearbrawl
