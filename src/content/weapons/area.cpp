// The flame thrower, the force field and the boost. Mounting offsets: the flame thrower sits low on
// the nose (or the tail: the back slot faces backwards), the force field's mast stands on the cabin
// roof from the top slot and pokes through it from the utility slot, and the boost's rocket pods
// ride the roll bar from the utility slot, their flames trailing behind the robot.
#include <string>

#include "content/textures.h"
#include "content/weapons/area_kit.h"
#include "content/weapons/area_sounds.h"
#include "content/weapons/area_tuning.h"
#include "content/weapons/builders.h"
#include "control/BotHint.h"
#include "control/ReloadTime.h"
#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "weapons/area/Boost.h"
#include "weapons/area/EmitterSound.h"
#include "weapons/area/FlameThrower.h"
#include "weapons/area/FlamethrowerFire.h"
#include "weapons/area/Forcefield.h"
#include "weapons/area/ForcefieldShield.h"

namespace gearbrawl::content::weapons {

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Vec3;
using namespace kit;
namespace tune = area_tuning;

namespace {

std::shared_ptr<engine::AudioClip> clip(engine::Engine& e, const char* path) {
    return e.resources().find<engine::AudioClip>(path);
}

std::shared_ptr<engine::Material> additive(engine::Engine& e, Color colour) {
    auto m = engine::Material::create(engine::Shader::find(e.resources(), "Additive"));
    m->setColor(colour);
    return m;
}

// The spray: fast, widening, rising dots that burn from yellow to a dark red and bounce off what
// they hit, reporting each hit to the flames' behaviour.
void flameEmitter(engine::Engine& e, GameObject& fire) {
    auto& ps = addEmitter(fire, {.rate = tune::flameRate, .coneAngle = tune::flameSpread, .radius = 0.06f,
                                 .speedMin = tune::flameSpeed * 0.85f, .speedMax = tune::flameSpeed,
                                 .lifeMin = tune::flameLife * 0.75f, .lifeMax = tune::flameLife, .sizeMin = 0.28f,
                                 .sizeMax = 0.42f, .drag = 1.4f, .gravity = -0.3f, .colour = Color{1, 0.42f, 0.08f, 0.8f},
                                 .fade = {Color{1, 1, 1, 1}, Color{0.7f, 0.12f, 0.02f, 0}}, .grow = {0.7f, 5.0f},
                                 .additive = true, .maxParticles = 140});
    ps.collision = true;
    ps.collisionRadius = 0.12f;
    ps.bounce = 0.1f;
    ps.dampen = 0.6f;
    ps.lifetimeLoss = 0.25f;
    ps.startRotationMax = 360;
    fire.addComponent<FlamethrowerFire>().damage = tune::flameDamage;
    auto& roar = fire.addComponent<engine::AudioSource>();
    roar.clip = clip(e, "Sounds/Flame");
    roar.loop = true;
    roar.spatialBlend = 0.5f;
    fire.addComponent<EmitterSound>();
}

}  // namespace

void buildFlameThrower(engine::Engine& e, GameObject& root) {
    registerAreaSounds(e);
    root.setLocalPosition({0, -0.12f, -0.1f});
    root.addComponent<ReloadTime>().reloadTime = tune::flameLock;
    root.addComponent<FlameThrower>().reloadSound = clip(e, "Sounds/FlameIgnite");
    addSource(root);
    auto& bot = root.addComponent<BotHint>();
    bot.use = "aimed";
    bot.range = tune::flameReach;
    bot.cone = tune::flameAimCone;

    auto dark = metal(Color{0.2f, 0.21f, 0.23f, 1}, 0.4f, textures::metalPlate(e));
    auto steel = metal(Color{0.7f, 0.72f, 0.75f, 1}, 0.75f);
    auto fuel = metal(Color{0.78f, 0.12f, 0.08f, 1}, 0.6f);
    auto sooty = metal(Color{0.12f, 0.11f, 0.1f, 1}, 0.2f);
    part(root, "Mount", Mesh::cube(), dark, {0, -0.13f, -0.05f}, {0.56f, 0.06f, 0.5f});
    // Twin fuel bottles either side of the barrel, strapped down.
    for (float side : {-1.0f, 1.0f}) {
        part(root, "Fuel Bottle", Mesh::capsule(14), fuel, {side * 0.2f, 0.0f, -0.1f}, {0.16f, 0.2f, 0.16f}, {90, 0, 0});
        part(root, "Strap", Mesh::cube(), dark, {side * 0.2f, 0.0f, -0.1f}, {0.18f, 0.18f, 0.04f});
    }
    part(root, "Barrel", Mesh::cylinder(14), steel, {0, 0.0f, 0.2f}, {0.11f, 0.33f, 0.11f}, {90, 0, 0});
    part(root, "Heat Shield", Mesh::cylinder(14), dark, {0, 0.0f, 0.18f}, {0.17f, 0.14f, 0.17f}, {90, 0, 0});
    part(root, "Muzzle", Mesh::cylinder(14), sooty, {0, 0.0f, 0.55f}, {0.2f, 0.04f, 0.2f}, {90, 0, 0});
    part(root, "Igniter", Mesh::cylinder(8), steel, {0, -0.08f, 0.5f}, {0.03f, 0.06f, 0.03f}, {90, 0, 0});
    part(root, "Pilot Light", Mesh::sphere(10, 8), glow(Color{0.4f, 0.7f, 1.0f, 1}), {0, -0.08f, 0.58f},
         {0.05f, 0.05f, 0.05f});

    // The emitter must be a direct child named "FlamethrowerFire" (the flame thrower looks it up).
    flameEmitter(e, child(root, "FlamethrowerFire", {0, 0.0f, 0.6f}));
}

void buildForceField(engine::Engine& e, GameObject& root) {
    registerAreaSounds(e);
    root.addComponent<ReloadTime>().reloadTime = tune::shieldLock;
    auto& field = root.addComponent<Forcefield>();
    field.sound = clip(e, "Sounds/ShieldRise");
    addSource(root);
    auto& bot = root.addComponent<BotHint>();
    bot.use = "shield";
    bot.range = tune::shieldWarning;

    auto dark = metal(Color{0.2f, 0.21f, 0.23f, 1}, 0.4f, textures::metalPlate(e));
    auto steel = metal(Color{0.7f, 0.72f, 0.75f, 1}, 0.75f);
    auto core = glow(tune::shieldColour);
    part(root, "Base", Mesh::cylinder(16), dark, {0, -0.27f, 0}, {0.34f, 0.03f, 0.34f});
    part(root, "Mast", Mesh::cylinder(10), steel, {0, -0.06f, 0}, {0.07f, 0.2f, 0.07f});
    for (float y : {0.02f, 0.12f})
        part(root, "Coil", Mesh::cylinder(16), dark, {0, y, 0}, {0.2f, 0.025f, 0.2f});
    part(root, "Emitter Orb", Mesh::sphere(16, 12), core, {0, 0.26f, 0}, {0.22f, 0.22f, 0.22f});

    // The shield: a sphere around the robot (its centre at the robot's middle from the top slot),
    // inactive until raised, named as the mortar shell knows it.
    GameObject& shield = child(root, "sheild", {0, -0.85f, 0});
    shield.setLocalScale(Vec3{1, 1, 1} * (2 * tune::shieldRadius));
    shield.addComponent<engine::MeshFilter>().mesh = Mesh::sphere(32, 20);
    auto glowShell = engine::Material::create(engine::Shader::find(e.resources(), "Shield"));
    glowShell->setColor(tune::shieldColour);
    glowShell->setVector("_Properties", {0, 1.5f, 0.5f, 5});
    auto& shell = shield.addComponent<engine::MeshRenderer>(glowShell);
    shell.castShadows = false;
    shell.receiveShadows = false;
    shield.addComponent<engine::SphereCollider>().isTrigger = true;
    auto& flicker = shield.addComponent<ForcefieldShield>();
    flicker.startTint = tune::shieldTintLow;
    flicker.EndTint = tune::shieldTintHigh;
    flicker.sound = clip(e, "Sounds/ShieldZap");
    addSource(shield);
    shield.setActive(false);
    field.field = engine::ObjectRef(shield);
}

void buildBoost(engine::Engine& e, GameObject& root) {
    registerAreaSounds(e);
    root.setLocalPosition({0, 0.42f, -0.2f});
    root.addComponent<ReloadTime>().reloadTime = tune::boostLock;
    auto& boost = root.addComponent<Boost>();
    boost.sound = clip(e, "Sounds/BoostIgnite");
    boost.crackle = clip(e, "Sounds/BoostCrackle");
    addSource(root);
    auto& bot = root.addComponent<BotHint>();
    bot.use = "boost";
    bot.range = tune::boostBeyond;
    bot.cone = tune::boostCone;

    auto dark = metal(Color{0.2f, 0.21f, 0.23f, 1}, 0.4f, textures::metalPlate(e));
    auto body = metal(Color{0.86f, 0.87f, 0.9f, 1}, 0.7f);
    auto stripes = metal(Color::white(), 0.3f, textures::hazardStripes(e));
    auto hot = glow(Color{1.0f, 0.55f, 0.2f, 1});
    part(root, "Saddle", Mesh::cube(), dark, {0, -0.09f, 0.05f}, {0.56f, 0.05f, 0.2f});
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * 0.19f;
        part(root, "Rocket", Mesh::cylinder(16), body, {x, 0, 0}, {0.2f, 0.25f, 0.2f}, {90, 0, 0});
        part(root, "Nose Cone", Mesh::cone(16), body, {x, 0, 0.25f}, {0.2f, 0.16f, 0.2f}, {90, 0, 0});
        part(root, "Band", Mesh::cylinder(16), stripes, {x, 0, 0.12f}, {0.21f, 0.03f, 0.21f}, {90, 0, 0});
        part(root, "Bell", Mesh::cone(16), dark, {x, 0, -0.36f}, {0.22f, 0.14f, 0.22f}, {90, 0, 0});
        part(root, "Bell Glow", Mesh::cylinder(12), hot, {x, 0, -0.365f}, {0.13f, 0.01f, 0.13f}, {90, 0, 0});
        part(root, "Fin", Mesh::cube(), dark, {x + side * 0.1f, 0, -0.18f}, {0.1f, 0.02f, 0.14f});
    }

    // The exhaust, shown while boosting: a hot jet from each bell streaming behind the robot, and
    // the roar that plays with it.
    GameObject& exhaust = child(root, "Exhaust", {0, 0, -0.4f}, {0, 180, 0});
    auto& roar = exhaust.addComponent<engine::AudioSource>();
    roar.clip = clip(e, "Sounds/BoostRoar");
    roar.loop = true;
    roar.playOnAwake = true;
    roar.spatialBlend = 0.5f;
    auto cone = additive(e, Color{0.3f, 0.5f, 1.0f, 1});
    for (float side : {-1.0f, 1.0f}) {
        GameObject& jet = child(exhaust, "Jet", {side * 0.19f, 0, 0});
        addEmitter(jet, {.rate = 130, .playOnAwake = true, .coneAngle = 6, .radius = 0.06f, .speedMin = 8,
                         .speedMax = 12, .lifeMin = 0.28f, .lifeMax = 0.42f, .sizeMin = 0.3f, .sizeMax = 0.42f,
                         .colour = Color{0.45f, 0.65f, 1.0f, 0.6f}, .fade = {Color::white(), Color{1.0f, 0.45f, 0.1f, 0}},
                         .grow = {0.8f, 1.8f}, .maxParticles = 80});
        part(jet, "Flame Cone", Mesh::cone(12), cone, {0, 0, 0.02f}, {0.17f, 0.75f, 0.17f}, {90, 0, 0})
            .getComponent<engine::MeshRenderer>()
            ->castShadows = false;
    }
    exhaust.setActive(false);
    boost.fireChild = engine::ObjectRef(exhaust);
}

}  // namespace gearbrawl::content::weapons
