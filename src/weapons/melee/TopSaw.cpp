// Lowered, the saw grinds one hit per `damageTime` into whatever robot of the other player stays
// in it; every contact throws sparks, the saw's own robot's included.
#include "weapons/melee/TopSaw.h"

#include "common/game_time.h"
#include "engine/core/scene.h"
#include "match/Health.h"
#include "weapons/melee/Spin.h"
#include "weapons/melee/contact_rules.h"

namespace gearbrawl {

using gametime::deadlineAfter;
using gametime::isPast;

// The animator is sought seven levels up. If that ancestor or its animator is absent, anim stays
// empty and each use checks it, so the saw still lowers, grinds and rises, only without the swing.
void TopSaw::start() {
    audio = engine::Ref<engine::AudioSource>(object().getComponent<engine::AudioSource>());
    engine::GameObject* root = object().ancestor(melee::weaponRootDepth);
    anim = engine::Ref<engine::Animator>(root ? root->getComponent<engine::Animator>() : nullptr);
}

void TopSaw::setVolumeEnabled(bool on) {
    if (auto* volume = object().getComponent<engine::SphereCollider>()) volume->setEnabled(on);
}

void TopSaw::setSpinning(bool on) {
    engine::GameObject* blade = object().child(0);
    if (auto* spin = blade ? blade->getComponent<Spin>() : nullptr) spin->setEnabled(on);
}

// Each accepted shot toggles the saw, and one deadline gates both directions. Fired at 20, it may
// move again after 22.5 and rises by itself after 26; a shot at 23 raises it early and blocks the
// next lowering until 25.5.
void TopSaw::shoot(std::string_view) {
    const double now = time();
    if (!isPast(now, timeTillMovement)) return;
    if (isDown) {
        GoUp();
        return;
    }
    isDown = true;
    timeTillMovement = deadlineAfter(now, delayMovement);
    timeDown = deadlineAfter(now, downDuration);
    setVolumeEnabled(true);
    setSpinning(true);
    if (auto* a = anim.get()) {
        a->setBool("GoDown", true);
        a->setBool("GoUp", false);
    }
    startRoutine(SoundControl());
}

engine::Routine TopSaw::SoundControl() {
    auto* source = melee::movementAudio(object());
    if (!source) co_return;
    // The routine is suspended while the start sound plays, and the source may be removed in that
    // time. It is therefore kept as a Ref and fetched again after the wait, where a raw pointer
    // could dangle.
    engine::Ref<engine::AudioSource> held(source);
    source->setEnabled(true);
    if (startSound) source->playOneShot(startSound);
    co_await engine::waitSeconds(startSound ? startSound->length() : 0.0f);
    if (auto* s = held.get(); s && finishSound) s->playOneShot(finishSound);
}

void TopSaw::update() {
    if (triggered && !melee::exists(other))
        if (auto* a = audio.get()) a->stop();
    // The timed rise does not consult timeTillMovement. GoUp clears isDown, so this fires once per
    // lowering, and the check below then silences the grinding in the same frame.
    if (isDown && isPast(time(), timeDown)) GoUp();
    if (!isDown)
        if (auto* a = audio.get()) a->stop();
}

// Reached from shoot and from update, this undoes what lowering set up. timeDown keeps its old
// value, which has no effect while isDown is false because shoot writes a new one before it is
// read again.
void TopSaw::GoUp() {
    isDown = false;
    timeTillMovement = deadlineAfter(time(), delayMovement);
    if (auto* a = anim.get()) {
        a->setBool("GoDown", false);
        a->setBool("GoUp", true);
    }
    startRoutine(SoundControl());
    setSpinning(false);
    setVolumeEnabled(false);
}

void TopSaw::onTriggerEnter(engine::Collider& entered) {
    if (!melee::isStrikeTag(entered.object().tag())) return;
    if (auto* a = audio.get()) a->play();
    triggered = true;
    other = engine::Ref<engine::Collider>(&entered);
}

// Sparks come before every filter and outside the hit timer, so they appear at each stay contact,
// not once per damageTime.
void TopSaw::onTriggerStay(engine::Collider& staying) {
    if (engine::GameObject* effect = sparks.get())
        scene().instantiate(*effect, object().position(), engine::Quat::identity());
    engine::GameObject& touched = staying.object();
    if (!melee::isRobotTag(touched.tag())) return;
    // The owner is found by climbing nine levels. If nothing is there, no robot is exempt and
    // either tag can be ground.
    engine::GameObject* robot = object().ancestor(melee::robotRootDepth);
    if (robot && touched.tag() == robot->tag()) return;
    // Shots carry owner tags too: only a hit point holder is ground, and only it uses up the hit.
    auto* health = touched.getComponent<Health>();
    if (!health) return;
    const double now = time();
    if (!isPast(now, timeTillHit)) return;
    health->takeHealth(static_cast<float>(damage));
    // The deadline moves only when a hit lands: one at 30.0 holds off the next until 31.0 with
    // damageTime at 1.
    timeTillHit = deadlineAfter(now, damageTime);
}

void TopSaw::onTriggerExit(engine::Collider& left) {
    if (!melee::isStrikeTag(left.object().tag())) return;
    if (auto* a = audio.get()) a->stop();
}

}  // namespace gearbrawl
