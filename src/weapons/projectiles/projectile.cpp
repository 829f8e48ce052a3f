// Blasts by name, spent models and strays.
#include "weapons/projectiles/projectile.h"

#include "common/names.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "match/Health.h"

namespace gearbrawl::projectile {

std::vector<engine::GameObject*> bodiesWithin(engine::Scene& scene, engine::Vec3 at, float radius) {
    std::vector<engine::GameObject*> out;
    for (auto robotName : {names::robot1, names::robot2}) {
        // Both robots are looked up by name again on every call, so no pointer is kept to one that
        // has since been destroyed.
        engine::GameObject* robot = scene.find(robotName);
        engine::GameObject* body = robot ? robot->findChild(names::body) : nullptr;
        // The distance is measured to the body's position, not to the surface of its collider.
        if (body && engine::distance(at, body->position()) < radius) out.push_back(body);
    }
    return out;
}

void damageWithin(engine::Scene& scene, engine::Vec3 at, float radius, float damage) {
    // The bodies are collected before any health is taken, so hurting the first cannot change
    // whether the second is hit.
    for (engine::GameObject* body : bodiesWithin(scene, at, radius))
        if (auto* health = body->getComponent<Health>()) health->takeHealth(damage);
}

void hideModel(engine::GameObject& object) {
    for (auto* r : object.getComponentsInChildren<engine::MeshRenderer>()) r->setEnabled(false);
}

bool isStray(const engine::GameObject& object, float distance) {
    // Height counts as well as x and z, and squared lengths save a square root: at distance 500
    // the limit is 250000, so an object at (300, 0, 400) is exactly on it and not yet stray.
    return object.position().lengthSquared() > distance * distance;
}

}  // namespace gearbrawl::projectile
