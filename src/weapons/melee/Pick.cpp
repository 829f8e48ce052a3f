// Strike, grip and release. A grip is a fixed joint on the gripped robot's root whose connected
// body is the pick's own, the robot's drive behaviour switched off, and a JointRemover that ends
// the grip if either robot goes first.
#include "weapons/melee/Pick.h"

#include "common/game_time.h"
#include "common/names.h"
#include "engine/core/scene.h"
#include "match/Health.h"
#include "weapons/melee/JointRemover.h"
#include "weapons/melee/contact_rules.h"

namespace gearbrawl {

using gametime::deadlineAfter;
using gametime::isPast;

void Pick::start() {
    audio = engine::Ref<engine::AudioSource>(object().getComponent<engine::AudioSource>());
    engine::GameObject* root = object().ancestor(melee::weaponRootDepth);
    anim = engine::Ref<engine::Animator>(root ? root->getComponent<engine::Animator>() : nullptr);
    if (auto* a = anim.get()) a->speed = swingSpeed;
    if (auto* joint = object().getComponent<engine::FixedJoint>()) joint->clearConnectedBody();
}

void Pick::setVolumeEnabled(bool on) {
    if (auto* volume = object().getComponent<engine::SphereCollider>()) volume->setEnabled(on);
}

void Pick::shoot(std::string_view) {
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

void Pick::SoundControl() {
    auto* source = melee::movementAudio(object());
    if (!source) return;
    source->setEnabled(true);
    if (finishSound) source->playOneShot(finishSound);
}

void Pick::update() {
    if (triggered && !melee::exists(other))
        if (auto* a = audio.get()) a->stop();
    if (isDown && isPast(time(), timeDown)) GoUp();
    if (!isDown)
        if (auto* a = audio.get()) a->stop();
}

void Pick::GoUp() {
    setVolumeEnabled(false);
    if (auto* a = anim.get()) a->speed = swingSpeed;
    isDown = false;
    timeTillMovement = deadlineAfter(time(), delayMovement);
    if (auto* a = anim.get()) {
        a->setBool("GoDown", false);
        a->setBool("GoUp", true);
    }
    SoundControl();
    if (melee::exists(other))
        release();
    else
        triggered = false;
}

void Pick::release() {
    engine::GameObject& hull = other->object();
    engine::GameObject* robot = hull.parent();
    if (engine::Behaviour* drive = melee::driveOf(robot, hull.tag())) drive->setEnabled(true);
    if (robot) {
        // The joint this pick made: the one holding on to its own body (the first one otherwise).
        auto* own = object().getComponent<engine::Rigidbody>();
        engine::FixedJoint* joint = nullptr;
        for (auto* j : robot->getComponents<engine::FixedJoint>())
            if (!j->isRemoved() && (!joint || j->connectedBody.get() == own)) joint = j;
        if (joint) {
            joint->clearConnectedBody();
            scene().destroy(*joint);
        }
        if (auto* remover = robot->getComponent<JointRemover>()) scene().destroy(*remover);
    }
    other.reset();
    triggered = false;
}

void Pick::onTriggerEnter(engine::Collider& entered) {
    // One grip per strike: a second hull (or a second look at the first) is not gripped again.
    if (triggered) return;
    if (!isPast(timeGoingDown, time())) return;  // only strictly inside the strike window
    engine::GameObject& hull = entered.object();
    if (!melee::isRobotTag(hull.tag())) return;
    // Only a robot's hull can be gripped: a tagged shot or part has no drive to cut.
    if (hull.name() != names::body) return;
    engine::GameObject* robot = hull.parent();
    engine::Behaviour* drive = melee::driveOf(robot, hull.tag());
    if (!drive) return;
    grip(entered, *robot, *drive);
}

void Pick::grip(engine::Collider& hull, engine::GameObject& robot, engine::Behaviour& drive) {
    if (auto* a = anim.get()) a->speed = 0;  // freezes in the struck pose
    if (engine::GameObject* effect = sparks.get())
        scene().instantiate(*effect, object().position(), engine::Quat::identity());
    drive.setEnabled(false);
    robot.addComponent<engine::FixedJoint>().setConnectedBody(object().getComponent<engine::Rigidbody>());
    robot.addComponent<JointRemover>();
    if (auto* health = hull.object().getComponent<Health>()) health->takeHealth(static_cast<float>(damage));
    if (auto* a = audio.get()) a->play();
    triggered = true;
    other = engine::Ref<engine::Collider>(&hull);
}

void Pick::onTriggerExit(engine::Collider& left) {
    if (!melee::isStrikeTag(left.object().tag())) return;
    if (auto* a = audio.get()) a->stop();
}

}  // namespace gearbrawl
