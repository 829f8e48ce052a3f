// The EMP missile's flight and its one blast.
#include "weapons/projectiles/EmpMissile.h"

#include "common/names.h"
#include "common/tags.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "weapons/projectiles/EmpEffect.h"

namespace gearbrawl {

void EmpMissile::start() { source = engine::Ref<engine::AudioSource>(object().getComponent<engine::AudioSource>()); }

void EmpMissile::update() {
    object().translate({0, 0, static_cast<float>(speed) * deltaTime()});
    if (object().position().lengthSquared() > strayDistance * strayDistance) scene().destroy(object());
}

void EmpMissile::onTriggerEnter(engine::Collider& other) {
    if (exploded) return;
    const std::string& tag = other.object().tag();
    if (tag != tags::hitable && tag != tags::player1 && tag != tags::player2) return;
    if (tag == object().tag()) return;
    blast();
}

void EmpMissile::blast() {
    exploded = true;
    // Each robot is looked up on its own: one that is absent (waiting to respawn, or gone at the
    // end of the match) is skipped and the other still disturbed.
    const engine::Vec3 at = object().position();
    for (auto robotName : {names::robot1, names::robot2}) {
        engine::GameObject* robot = scene().find(robotName);
        engine::GameObject* body = robot ? robot->findChild(names::body) : nullptr;
        if (body && engine::distance(at, body->position()) < radius) disturb(*body);
    }
    if (source.unset()) start();
    if (engine::AudioSource* s = source.get(); s && explode) s->playOneShot(explode);
    for (auto* r : object().getComponentsInChildren<engine::MeshRenderer>()) r->setEnabled(false);
    if (auto* c = object().getComponent<engine::CapsuleCollider>()) c->setEnabled(false);
    scene().destroy(object(), explode ? explode->length() : 0.0f);
}

void EmpMissile::disturb(engine::GameObject& body) {
    engine::GameObject* robot = body.parent();
    engine::GameObject* rig = robot ? robot->findChild(names::cameraParent) : nullptr;
    engine::GameObject* camera = rig ? rig->child(0) : nullptr;
    if (!camera) return;
    camera->addComponent<EmpEffect>().Impact(engine::ObjectRef(object()));
}

}  // namespace gearbrawl
