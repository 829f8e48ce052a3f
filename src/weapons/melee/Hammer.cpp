// One strike per firing: down at once, up again by itself after `downDuration`.
#include "weapons/melee/Hammer.h"

#include "common/game_time.h"
#include "engine/core/scene.h"
#include "match/Health.h"
#include "weapons/melee/contact_rules.h"

namespace gearbrawl {

using gametime::deadlineAfter;
using gametime::isPast;

void Hammer::start() {
    audio = engine::Ref<engine::AudioSource>(object().getComponent<engine::AudioSource>());
    // With no ancestor at that depth anim stays empty; each use tests for that, so the strike and
    // its damage work without the animation.
    engine::GameObject* root = object().ancestor(melee::weaponRootDepth);
    anim = engine::Ref<engine::Animator>(root ? root->getComponent<engine::Animator>() : nullptr);
    if (auto* a = anim.get()) a->speed = 8;
}

void Hammer::setVolumeEnabled(bool on) {
    if (auto* volume = object().getComponent<engine::SphereCollider>()) volume->setEnabled(on);
}

// Starts a strike, or raises a hammer that is still down, but only after the movement delay. With
// the default times a strike at 10 s sets timeTillMovement to 12.5 and timeDown to 10.5, so
// update() normally raises it first.
void Hammer::shoot(std::string_view) {
    const double now = time();
    if (!isPast(now, timeTillMovement)) return;
    if (isDown) {
        GoUp();
        return;
    }
    isDown = true;
    timeTillMovement = deadlineAfter(now, delayMovement);
    timeDown = deadlineAfter(now, downDuration);
    timeGoingDown = deadlineAfter(now, timeToGoDown);
    setVolumeEnabled(true);
    if (auto* a = anim.get()) {
        a->setBool("GoDown", true);
        a->setBool("GoUp", false);
    }
    SoundControl();
}

void Hammer::SoundControl() {
    auto* source = melee::movementAudio(object());
    if (!source) return;
    source->setEnabled(true);
    if (finishSound) source->playOneShot(finishSound);
}

void Hammer::update() {
    if (isDown && isPast(time(), timeDown)) GoUp();
    // Runs in every frame the hammer is up, so a hit sound still playing is cut off when it rises.
    if (!isDown)
        if (auto* a = audio.get()) a->stop();
}

void Hammer::GoUp() {
    isDown = false;
    // Restarts the delay from the rise, replacing the one set by the strike: rising at about 10.5
    // s puts the next strike after about 13 s, not 12.5.
    timeTillMovement = deadlineAfter(time(), delayMovement);
    if (auto* a = anim.get()) {
        a->setBool("GoDown", false);
        a->setBool("GoUp", true);
    }
    SoundControl();
    setVolumeEnabled(false);
}

void Hammer::onTriggerEnter(engine::Collider& other) {
    // The arguments are swapped compared with the other checks: this asks whether the window's end
    // is still ahead. The volume may stay enabled longer than the window, so later contacts must
    // be turned away here.
    if (!isPast(timeGoingDown, time())) return;  // only strictly inside the strike window
    engine::GameObject& struck = other.object();
    if (!melee::isStrikeTag(struck.tag())) return;
    if (engine::GameObject* effect = sparks.get())
        scene().instantiate(*effect, object().position(), engine::Quat::identity());
    // A tag alone does not make a robot: shots and walls carry tags too. Only a hit point holder
    // takes damage; anything else still sparks and rings.
    if (auto* health = struck.getComponent<Health>()) health->takeHealth(static_cast<float>(damage));
    if (auto* a = audio.get()) a->play();
}

void Hammer::onTriggerExit(engine::Collider& other) {
    if (!melee::isStrikeTag(other.object().tag())) return;
    if (auto* a = audio.get()) a->stop();
}

}  // namespace gearbrawl
