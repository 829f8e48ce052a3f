// The shell's launch push and its one blast.
#include "weapons/projectiles/MortarShell.h"

#include "common/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "weapons/projectiles/projectile.h"

namespace gearbrawl {

void MortarShell::start() {
    engine::GameObject& self = object();
    // Level, this is a lob at 45 degrees: as much up as forward.
    engine::Vec3 push{self.forward().x, self.up().y, self.forward().z};
    if (auto* body = self.getComponent<engine::Rigidbody>())
        body->addForce(push * static_cast<float>(force), engine::ForceMode::force);
}

void MortarShell::update() {
    if (projectile::isStray(object(), strayDistance)) scene().destroy(object());
}

void MortarShell::onTriggerEnter(engine::Collider& other) {
    if (hit || other.object().tag() == object().tag() || other.object().name() == shieldName) return;
    if (other.layer() == layers::cameraRig) return;  // a camera's trigger is nothing to hit
    blast();
}

void MortarShell::blast() {
    hit = true;
    engine::GameObject& self = object();
    projectile::damageWithin(scene(), self.position(), radius, damage);
    if (engine::GameObject* effect = explosion.get())
        scene().instantiate(*effect, self.position(), self.rotation());
    if (auto* s = self.getComponent<engine::AudioSource>(); s && sound) s->playOneShot(sound);
    if (auto* c = self.getComponent<engine::SphereCollider>()) c->setEnabled(false);
    projectile::hideModel(self);
    scene().destroy(self, lingerSeconds);
}

}  // namespace gearbrawl
