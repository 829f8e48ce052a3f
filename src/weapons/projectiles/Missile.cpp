// The missile's flight and its one blast.
#include "weapons/projectiles/Missile.h"

#include "common/tags.h"
#include "engine/core/scene.h"
#include "engine/particles/particles.h"
#include "engine/physics/physics.h"
#include "weapons/projectiles/projectile.h"

namespace gearbrawl {

// The step scales with frame time: at speed 40, a frame of 0.02 s moves it 0.8 units.
void Missile::update() {
    object().translate({0, 0, static_cast<float>(speed) * deltaTime()});
    if (projectile::isStray(object(), strayDistance)) scene().destroy(object());
}

void Missile::onTriggerEnter(engine::Collider& other) {
    if (exploded) return;
    const std::string& tag = other.object().tag();
    if (tag != tags::hitable && tag != tags::player1 && tag != tags::player2) return;
    // The missile's own tag marks its owner, so it passes through that player's robot and shots
    // without going off.
    if (tag == object().tag()) return;
    blast();
}

void Missile::blast() {
    exploded = true;
    // No owner tag is handed over here, only the centre, radius and damage.
    projectile::damageWithin(scene(), object().position(), radius, static_cast<float>(damage));
    if (auto* effect = object().getComponentInChildren<engine::ParticleSystem>()) effect->play();
    auto* source = object().getComponent<engine::AudioSource>();
    if (source && explode) source->playOneShot(explode);
    // The model and collider are switched off instead of destroying the object at once, because
    // the particles and the audio source belong to it and would vanish with it.
    projectile::hideModel(object());
    if (auto* c = object().getComponent<engine::CapsuleCollider>()) c->setEnabled(false);
    // It flies on, unseen, until its own clip (not the blast's) has had time to play out.
    float linger = source && source->clip ? source->clip->length() : (explode ? explode->length() : 0.0f);
    scene().destroy(object(), linger);
}

}  // namespace gearbrawl
