// The blade's flight, bounces, stop and hull hits.
#include "weapons/projectiles/SawBlade.h"

#include <cmath>
#include <string>

#include "common/names.h"
#include "common/tags.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "match/Health.h"
#include "weapons/projectiles/projectile.h"

namespace gearbrawl {

namespace {

bool isRobotRoot(const engine::GameObject& o) {
    return o.name() == names::robot1 || o.name() == names::robot2;
}

void removeBody(engine::GameObject& o) {
    if (auto* body = o.getComponent<engine::Rigidbody>()) o.scene()->destroy(*body);
}

}  // namespace

engine::Vec3 SawBlade::headingAlong(engine::Vec3 d) {
    return {0, 90 - std::atan2(d.z, d.x) * 57.29578f, 0};
}

void SawBlade::start() {
    setY = object().position().y;
    audioSource = engine::Ref<engine::AudioSource>(object().getComponent<engine::AudioSource>());
    startTime = time();
}

void SawBlade::update() {
    TimeInAir = static_cast<float>(time() - startTime);
    const float step = deltaTime() * static_cast<float>(speed);
    engine::GameObject& self = object();
    self.translate({0, 0, step});
    engine::Vec3 p = self.position();
    self.setPosition({p.x, setY, p.z});
    if (projectile::isStray(self, strayDistance)) {
        scene().destroy(self);
        return;
    }

    auto& physics = engine().ensureSubsystem<engine::Physics>();
    auto hit = physics.raycast(self.position(), self.forward(), step + 0.1f, collisionMask);
    if (!hit || !hit->object) return;
    const bool wall = hit->object->hasTag(tags::hitable);
    if (!wall && !isRobotRoot(*hit->object)) return;
    ++hitTimes;
    if (wall) bounceOff(hit->normal);
}

void SawBlade::bounceOff(engine::Vec3 normal) {
    engine::Vec3 d = object().forward();
    engine::Vec3 reflected = d - normal * (2 * engine::dot(d, normal));
    object().setEulerAngles(headingAlong(reflected));
    play(bounce);
    if (hitTimes < hitsToStop) return;
    // It lies where it stopped, trigger and all, for the rest of the match.
    setEnabled(false);
    removeBody(object());
}

void SawBlade::onTriggerEnter(engine::Collider& other) {
    if (!isActiveAndEnabled() || other.object().name() != names::body) return;
    if (other.object().tag() == object().tag() && TimeInAir < ownHullGrace) return;
    // A "body" without hit points is no robot hull.
    if (auto* health = other.object().getComponent<Health>()) stick(other.object(), *health);
}

void SawBlade::stick(engine::GameObject& body, Health& health) {
    health.takeHealth(static_cast<float>(damage));
    removeBody(object());
    object().setParent(&body, true);
    play(hitPlayer);
    setEnabled(false);
    // Stuck in the hull it must not go on hearing contacts as part of that robot, with the
    // shooter's tag.
    for (auto* c : object().getComponents<engine::Collider>()) c->setEnabled(false);
}

void SawBlade::play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (auto* s = audioSource.get(); s && clip) s->playOneShot(clip);
}

}  // namespace gearbrawl
