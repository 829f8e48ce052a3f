// The spike's flight and the one contact that stops it.
#include "weapons/projectiles/SpikeMissile.h"

#include "common/tags.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "match/Health.h"
#include "weapons/projectiles/projectile.h"

namespace gearbrawl {

void SpikeMissile::start() {
    setY = object().position().y;
}

void SpikeMissile::update() {
    engine::GameObject& self = object();
    self.translate({0, 0, static_cast<float>(speed) * deltaTime()});
    engine::Vec3 p = self.position();
    self.setPosition({p.x, setY, p.z});
    if (projectile::isStray(self, strayDistance)) scene().destroy(self);
}

void SpikeMissile::onTriggerEnter(engine::Collider& other) {
    // Stopped, it has had its one contact: a second one in the same step must not hurt again.
    if (!isActiveAndEnabled()) return;
    const std::string& tag = other.object().tag();
    const bool robot = tag == tags::player1 || tag == tags::player2;
    if ((!robot && tag != tags::hitable) || tag == object().tag()) return;

    std::shared_ptr<engine::AudioClip> clip = wallHit;
    if (robot) {
        // Other tagged things (the other player's shots, parts of its weapons) have no hit points.
        auto* health = other.object().getComponent<Health>();
        if (!health) return;
        health->takeHealth(static_cast<float>(damage));
        object().setParent(&other.object(), true);
        clip = botHit;
    }
    if (auto* s = object().getComponent<engine::AudioSource>(); s && clip) s->playOneShot(clip);
    setEnabled(false);
    // Off at once (removal waits for the end of the frame, and a long frame has more steps).
    if (auto* c = object().getComponent<engine::CapsuleCollider>()) {
        c->setEnabled(false);
        scene().destroy(*c);
    }
    if (auto* b = object().getComponent<engine::Rigidbody>()) {
        b->setEnabled(false);
        scene().destroy(*b);
    }
}

}  // namespace gearbrawl
