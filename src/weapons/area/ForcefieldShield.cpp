// Flicker and removal of intruders. Only free objects are removed: a shot in flight has no parent,
// while a robot's parts, its mounted weapons and a blade stuck in a hull all do.
#include "weapons/area/ForcefieldShield.h"

#include "common/names.h"
#include "common/tags.h"
#include "engine/core/scene.h"

namespace gearbrawl {

void ForcefieldShield::start() {
    rend = object().getComponent<engine::MeshRenderer>();
    randomNum = 3;
    source = object().getComponent<engine::AudioSource>();
}

void ForcefieldShield::update() {
    if (t >= 0.3f) {
        t = 0;
        randomNum = random().range(startTint, EndTint);
    }
    t += deltaTime() * 0.6f;
    auto* r = rend.get();
    if (!r) return;
    engine::Material& m = r->material();
    curTint = engine::lerp(m.getVector("_Properties").x, randomNum, engine::clamp01(t));
    m.setVector("_Properties", {curTint, 1.5f, 0.5f, 5});
}

void ForcefieldShield::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& intruder = other.object();
    if (!intruder.hasTag(tags::player1) && !intruder.hasTag(tags::player2)) return;
    if (intruder.name() == names::body) return;
    if (intruder.hasTag(object().root().tag())) return;
    if (intruder.parent() || intruder.isBeingRemoved()) return;
    if (auto* s = source.get()) s->playOneShot(sound);
    scene().destroy(intruder);
}

}  // namespace gearbrawl
