// Particle looks of the launchers' blasts and sparks.
#include "content/weapons/launcher_effects.h"

#include <string>

namespace gearbrawl::content::weapons::effects {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;

namespace {

// One burst of one look.
struct Burst {
    // Both the number fired at once and, through addBurst, the system's particle limit, so the
    // whole burst fits.
    int count;
    float radius, speedMin, speedMax, lifeMin, lifeMax, sizeMin, sizeMax;
    float drag = 0, gravity = 0;
    Color colour;
    // A look that names no fade keeps its hue and loses only alpha, from 1 down to 0 over a
    // particle's life.
    engine::OverLife<Color> fade{Color::white(), Color{1, 1, 1, 0}};
    engine::OverLife<float> grow{1, 1};
    bool additive = false;
};

// Turns a look into a new one-shot system on the object: no steady emission, one burst at time
// zero. What happens on waking or at the end is left at the engine's defaults, and the reference
// is returned so that callers can set playOnAwake or stopAction themselves.
ParticleSystem& addBurst(GameObject& o, const Burst& b) {
    auto& ps = o.addComponent<ParticleSystem>();
    ps.looping = false;
    ps.duration = 0.1f;
    ps.rateOverTime = 0;
    ps.bursts = {{0, b.count}};
    ps.maxParticles = b.count;
    ps.shape = engine::EmitterShape::sphere;
    ps.radius = b.radius;
    ps.startSpeedMin = b.speedMin;
    ps.startSpeedMax = b.speedMax;
    ps.startLifetimeMin = b.lifeMin;
    ps.startLifetimeMax = b.lifeMax;
    ps.startSizeMin = b.sizeMin;
    ps.startSizeMax = b.sizeMax;
    ps.startRotationMax = 360;
    ps.drag = b.drag;
    ps.gravityModifier = b.gravity;
    ps.startColor = b.colour;
    ps.colorOverLife = b.fade;
    ps.sizeOverLife = b.grow;
    ps.additive = b.additive;
    // Puffs already thrown out stay where they are when the emitter moves, which matters for the
    // blast that rides on a missile.
    ps.simulationSpace = engine::SimulationSpace::world;
    return ps;
}

// Passing false keeps the child's own local transform, so a fresh child sits at its parent's
// origin and the emitters of one effect share a centre.
GameObject& child(GameObject& parent, std::string name) {
    auto o = GameObject::createTemplate(std::move(name));
    o->setParent(&parent, false);
    return *o;
}

}  // namespace

// Builds the template on the first call and returns the registered one afterwards, so the path
// looked up and the path created must stay the same string. All four systems fire at time zero, so
// their longest lives compare directly: smoke 2.2 s, debris 1.3, fireball 0.8, sparks 0.7. A child
// made to outlive the smoke would be cut off when the root goes.
GameObject& shellBlast(engine::Engine& e) {
    if (GameObject* t = e.resources().findTemplate("Effects/ShellBlast")) return *t;
    GameObject& root = e.resources().createTemplate("Effects/ShellBlast", "Shell Blast");
    // The smoke lives longest, so it sits on the root: its end removes the whole effect.
    addBurst(root, {.count = 20, .radius = 1.0f, .speedMin = 0.6f, .speedMax = 2.2f, .lifeMin = 1.2f, .lifeMax = 2.2f,
                    .sizeMin = 1.3f, .sizeMax = 2.2f, .drag = 0.8f, .gravity = -0.08f,
                    .colour = {0.26f, 0.23f, 0.2f, 0.55f}, .grow = {0.7f, 2.4f}})
        .stopAction = engine::StopAction::destroyObject;
    // Start size and grow multiply: a puff of 1.0 to 2.0 begins at half that and ends at double,
    // 2.0 to 4.0. Slightly negative gravity lets fire and smoke rise, while the debris uses 1.6 to
    // drop.
    addBurst(child(root, "Fireball"), {.count = 30, .radius = 0.5f, .speedMin = 2, .speedMax = 8, .lifeMin = 0.35f,
                                        .lifeMax = 0.8f, .sizeMin = 1.0f, .sizeMax = 2.0f, .drag = 3, .gravity = -0.1f,
                                        .colour = {1.0f, 0.56f, 0.18f, 0.6f},
                                        .fade = {Color::white(), Color{0.3f, 0.1f, 0.05f, 0}}, .grow = {0.5f, 2.0f},
                                        .additive = true});
    // Flung earth and grit, falling back.
    addBurst(child(root, "Debris"), {.count = 30, .radius = 0.3f, .speedMin = 5, .speedMax = 11, .lifeMin = 0.7f,
                                      .lifeMax = 1.3f, .sizeMin = 0.1f, .sizeMax = 0.22f, .gravity = 1.6f,
                                      .colour = {0.2f, 0.17f, 0.13f, 1}, .fade = {Color::white(), Color{1, 1, 1, 0.2f}}});
    addBurst(child(root, "Sparks"), {.count = 24, .radius = 0.2f, .speedMin = 7, .speedMax = 15, .lifeMin = 0.3f,
                                      .lifeMax = 0.7f, .sizeMin = 0.06f, .sizeMax = 0.14f, .gravity = 1.0f,
                                      .colour = {1.0f, 0.86f, 0.5f, 1}, .fade = {Color::white(), Color{1, 0.4f, 0.1f, 0}},
                                      .additive = true});
    return root;
}

GameObject& sawGunSparks(engine::Engine& e) {
    if (GameObject* t = e.resources().findTemplate("Effects/SawGunSparks")) return *t;
    GameObject& root = e.resources().createTemplate("Effects/SawGunSparks", "Saw Gun Sparks");
    auto& ps = addBurst(root, {.count = 6, .radius = 0.15f, .speedMin = 3, .speedMax = 7, .lifeMin = 0.15f,
                               .lifeMax = 0.35f, .sizeMin = 0.04f, .sizeMax = 0.09f, .gravity = 1.0f,
                               .colour = {1.0f, 0.8f, 0.4f, 1}, .fade = {Color::white(), Color{1, 0.35f, 0.1f, 0}},
                               .additive = true});
    // One system is the whole effect, so its end can remove the object; the last spark is gone
    // about 0.35 s after the burst.
    ps.stopAction = engine::StopAction::destroyObject;
    return root;
}

// Not registered under a path: each call hangs one more blast on the object it is given, so it
// belongs in the code that builds the missile's template, which runs once.
ParticleSystem& addMissileBlast(GameObject& missile) {
    GameObject& o = child(missile, "Blast");
    // A fireball that swells white-hot and cools to a dull red as it thins away; every particle
    // is gone well inside the spent missile's linger.
    // Added light: overlapping puffs sum towards white at the heart and stay orange at the rim.
    auto& ps = addBurst(o, {.count = 44, .radius = 0.35f, .speedMin = 2, .speedMax = 8, .lifeMin = 0.45f,
                            .lifeMax = 1.1f, .sizeMin = 0.6f, .sizeMax = 1.3f, .drag = 3, .gravity = -0.15f,
                            .colour = {1.0f, 0.55f, 0.18f, 0.55f},
                            .fade = {Color{1, 0.95f, 0.8f, 1}, Color{0.6f, 0.1f, 0.03f, 0}}, .grow = {0.6f, 2.2f},
                            .additive = true});
    // Otherwise the burst would go off as the missile appears. No stop action is set, because
    // removal is left to the missile that carries it.
    ps.playOnAwake = false;
    return ps;
}

}  // namespace gearbrawl::content::weapons::effects
