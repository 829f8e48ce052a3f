// The entry hit takes no notice of the stay timer; stay hits share one timer, which runs on even
// when what stays has no hit points.
#include "weapons/melee/SawGunHit.h"

#include "common/game_time.h"
#include "common/names.h"
#include "common/tags.h"
#include "engine/core/scene.h"
#include "match/Health.h"
#include "weapons/melee/contact_rules.h"

namespace gearbrawl {

void SawGunHit::start() { audio = engine::Ref<engine::AudioSource>(object().getComponent<engine::AudioSource>()); }

// If the collider that started the sound is removed while inside, the sound stops here, without
// depending on an exit contact for it.
void SawGunHit::update() {
    if (triggered && !melee::exists(other))
        if (auto* a = audio.get()) a->stop();
}

// Ownership is read from the parent at each contact. With no parent there is no owner tag to
// compare, so either robot tag counts as an enemy.
bool SawGunHit::isEnemy(const engine::GameObject& touched) const {
    if (!melee::isRobotTag(touched.tag())) return false;
    const engine::GameObject* owner = object().parent();
    return !owner || touched.tag() != owner->tag();
}

// Sound and damage are decided separately: the owner's own hull starts the grinding but fails
// isEnemy and loses nothing, and a wall only makes noise.
void SawGunHit::onTriggerEnter(engine::Collider& entered) {
    engine::GameObject& touched = entered.object();
    if (touched.name() == names::body || touched.hasTag(tags::hitable)) {
        if (auto* a = audio.get()) a->play();
        triggered = true;
        other = engine::Ref<engine::Collider>(&entered);
    }
    if (isEnemy(touched))
        if (auto* health = touched.getComponent<Health>()) health->takeHealth(static_cast<float>(hitDamage));
}

void SawGunHit::onTriggerStay(engine::Collider& staying) {
    engine::GameObject& touched = staying.object();
    if (!melee::isStrikeTag(touched.tag())) return;
    if (engine::GameObject* effect = sparks.get())
        scene().instantiate(*effect, object().position(), engine::Quat::identity());
    // timeTillHit starts at 0, so the first stay hit can add its 5 right after the entry's 10. A
    // stay hit at 12.0 then sets 13.0, and contacts until that time only spark.
    const double now = time();
    if (!isEnemy(touched) || !gametime::isPast(now, timeTillHit)) return;
    if (auto* health = touched.getComponent<Health>()) health->takeHealth(static_cast<float>(stayDamage));
    timeTillHit = gametime::deadlineAfter(now, damageTime);
}

void SawGunHit::onTriggerExit(engine::Collider& left) {
    if (!melee::isStrikeTag(left.object().tag())) return;
    if (auto* a = audio.get()) a->stop();
}

}  // namespace gearbrawl
