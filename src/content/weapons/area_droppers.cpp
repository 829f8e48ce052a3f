// The glue gun and the spike dropper, and the hazards they drop: a glue patch and a spike strip.
// Both droppers hang on a hitch behind the robot (the back slot faces backwards), so what they
// drop lands just behind it.
#include <string>

#include "content/textures.h"
#include "content/weapons/area_kit.h"
#include "content/weapons/area_meshes.h"
#include "content/weapons/area_sounds.h"
#include "content/weapons/area_tuning.h"
#include "content/weapons/builders.h"
#include "control/BotHint.h"
#include "control/ReloadTime.h"
#include "engine/physics/physics.h"
#include "weapons/area/Glue.h"
#include "weapons/area/GlueGun.h"
#include "weapons/area/SpikeDropper.h"
#include "weapons/area/SpikeTrapWeapon.h"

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

// The glue patch. Its root stands 1.02 above the floor turned 90 degrees about x, so its local -z
// is up: the splat and the trigger hang below the root down to the floor.
GameObject& gluePatch(engine::Engine& e) {
    const std::string path = "Hazards/GluePatch";
    if (GameObject* t = e.resources().findTemplate(path)) return *t;
    GameObject& root = e.resources().createTemplate(path, "Glue Patch");
    root.addComponent<Glue>();
    auto& trigger = root.addComponent<engine::BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = {2 * tune::glueRadius, 2 * tune::glueRadius, 0.6f};
    trigger.center = {0, 0, 1.02f - 0.3f};  // the floor up to 0.6 above it

    auto glue = metal(tune::glueColour, 0.92f);
    glue->setFloat("_Emission", 0.08f);
    auto& splat = part(root, "Splat", meshes::glueSplat(e), glue, {0, 0, 1.0f},
                       {2 * tune::glueRadius, 2 * tune::glueRadius, 1.4f});
    splat.getComponent<engine::MeshRenderer>()->castShadows = false;

    // Blobs thrown up as it lands; the burst removes itself when its last blob has fallen.
    GameObject& splash = child(root, "Splash", {0, 0, 0.95f}, {180, 0, 0});
    auto& burst = addEmitter(splash, {.burst = 40, .duration = 0.1f, .looping = false, .playOnAwake = true,
                                      .coneAngle = 55, .radius = 0.4f, .speedMin = 2.5f, .speedMax = 5.5f,
                                      .lifeMin = 0.45f, .lifeMax = 0.8f, .sizeMin = 0.1f, .sizeMax = 0.24f,
                                      .gravity = 1.3f, .colour = tune::glueColour,
                                      .fade = {Color::white(), Color{0.8f, 0.6f, 0.2f, 0.6f}},
                                      .grow = {1, 0.6f}, .additive = false, .maxParticles = 40});
    burst.stopAction = engine::StopAction::destroyObject;
    return root;
}

// The spike strip. Its root lies on the floor turned as the dropper was; the strip itself lies
// a little further back, clear of the dropping robot's hull.
GameObject& spikeStrip(engine::Engine& e) {
    const std::string path = "Hazards/SpikeStrip";
    if (GameObject* t = e.resources().findTemplate(path)) return *t;
    GameObject& root = e.resources().createTemplate(path, "Spike Strip");
    auto& trap = root.addComponent<SpikeTrapWeapon>();
    trap.hitSound = clip(e, "Sounds/SpikeHit");
    trap.damage = tune::spikeDamage;
    addSource(root);
    auto& trigger = root.addComponent<engine::BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = {tune::stripWidth, 0.7f, 0.9f};
    trigger.center = {0, 0.35f, tune::stripBehind};
    part(root, "Strip", meshes::spikeStrip(e), metal(Color::white(), 0.65f), {0, 0, tune::stripBehind}, {1, 1, 1});
    return root;
}

// The hitch bracket both droppers hang from, reaching forward to the bumper.
void hitch(GameObject& root, const std::shared_ptr<engine::Material>& dark) {
    part(root, "Hitch Arm", Mesh::cube(), dark, {0, -0.02f, -0.17f}, {0.12f, 0.07f, 0.3f});
    part(root, "Hitch Plate", Mesh::cube(), dark, {0, -0.02f, -0.32f}, {0.4f, 0.16f, 0.04f});
}

}  // namespace

void buildGlueGun(engine::Engine& e, GameObject& root) {
    registerAreaSounds(e);
    root.setLocalPosition({0, -0.05f, 0.22f});
    root.addComponent<ReloadTime>().reloadTime = tune::dropperLock;
    auto& gun = root.addComponent<GlueGun>();
    gun.splatSound = clip(e, "Sounds/GlueSplat");
    gun.glue = engine::ObjectRef(gluePatch(e));
    addSource(root);
    auto& bot = root.addComponent<BotHint>();
    bot.use = "behind";
    bot.range = tune::dropperChase;
    bot.cone = tune::dropperCone;

    auto dark = metal(Color{0.2f, 0.21f, 0.23f, 1}, 0.4f, textures::metalPlate(e));
    auto amber = metal(tune::glueColour, 0.85f);
    auto bands = metal(Color::white(), 0.3f, textures::hazardStripes(e));
    hitch(root, dark);
    // An upright glue tank with banded ends and a drip nozzle underneath.
    part(root, "Tank", Mesh::capsule(16), amber, {0, 0.02f, 0}, {0.34f, 0.2f, 0.34f});
    part(root, "Band Top", Mesh::cylinder(16), bands, {0, 0.14f, 0}, {0.36f, 0.03f, 0.36f});
    part(root, "Band Low", Mesh::cylinder(16), bands, {0, -0.1f, 0}, {0.36f, 0.03f, 0.36f});
    part(root, "Cap", Mesh::cylinder(12), dark, {0, 0.25f, 0}, {0.14f, 0.03f, 0.14f});
    part(root, "Nozzle", Mesh::cone(12), dark, {0, -0.2f, 0}, {0.14f, 0.12f, 0.14f}, {180, 0, 0});
    part(root, "Drip", Mesh::sphere(10, 8), amber, {0, -0.34f, 0}, {0.06f, 0.08f, 0.06f});
}

void buildSpikeDropper(engine::Engine& e, GameObject& root) {
    registerAreaSounds(e);
    root.setLocalPosition({0, -0.08f, 0.2f});
    root.addComponent<ReloadTime>().reloadTime = tune::dropperLock;
    auto& dropper = root.addComponent<SpikeDropper>();
    dropper.dropSound = clip(e, "Sounds/SpikeDrop");
    dropper.spikes = engine::ObjectRef(spikeStrip(e));
    addSource(root);
    auto& bot = root.addComponent<BotHint>();
    bot.use = "behind";
    bot.range = tune::dropperChase;
    bot.cone = tune::dropperCone;

    auto dark = metal(Color{0.2f, 0.21f, 0.23f, 1}, 0.4f, textures::metalPlate(e));
    auto stripes = metal(Color::white(), 0.3f, textures::hazardStripes(e));
    hitch(root, dark);
    // A magazine of folded strips, a striped drop chute at the back, spikes showing on top.
    part(root, "Magazine", Mesh::cube(), dark, {0, 0.04f, 0}, {0.8f, 0.26f, 0.26f});
    part(root, "Chute", Mesh::cube(), stripes, {0, -0.12f, 0.1f}, {0.84f, 0.08f, 0.12f}, {-20, 0, 0});
    part(root, "Loaded Spikes", meshes::spikeStrip(e), metal(Color::white(), 0.65f), {0, 0.17f, 0},
         {0.3f, 0.6f, 0.5f});
}

}  // namespace gearbrawl::content::weapons
