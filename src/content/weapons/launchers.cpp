// Templates of the launchers: each root carries its launcher, its fire-button lock and its audio
// source, with the model below it; the projectile it copies is registered with it.
#include "content/sounds.h"
#include "content/weapons/builders.h"
#include "content/weapons/launcher_effects.h"
#include "content/weapons/launcher_models.h"
#include "content/weapons/launcher_projectiles.h"
#include "content/weapons/launcher_sounds.h"
#include "content/weapons/launcher_tuning.h"
#include "control/BotHint.h"
#include "control/ReloadTime.h"
#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "weapons/launchers/Cannon.h"
#include "weapons/launchers/Mortar.h"
#include "weapons/launchers/SawGun.h"
#include "weapons/launchers/SpikeGun.h"
#include "weapons/melee/SawGunHit.h"

namespace gearbrawl::content::weapons {

using engine::GameObject;
namespace tune = tuning::launchers;

namespace {

// The weapon's own audio source: heard from the robot, a little wider than a projectile's.
engine::AudioSource& weaponSource(GameObject& root) {
    auto& s = root.addComponent<engine::AudioSource>();
    s.spatialBlend = 0.5f;
    s.minDistance = 5;
    return s;
}

void lock(GameObject& root, float seconds) {
    root.addComponent<ReloadTime>().reloadTime = seconds;
}

void aim(GameObject& root, const tune::BotAim& a) {
    auto& hint = root.addComponent<BotHint>();
    hint.use = a.use;
    hint.range = a.range;
    hint.minRange = a.minRange;
    hint.cone = a.cone;
}

// A child shown while the launcher is loaded; hidden until its first frame loads it.
GameObject& loadedChild(GameObject& root, std::string name, std::shared_ptr<engine::Mesh> mesh,
                        std::shared_ptr<engine::Material> material, engine::Vec3 at) {
    GameObject& c = models::addModel(root, std::move(name), std::move(mesh), std::move(material), at);
    c.setActive(false);
    return c;
}

}  // namespace

void buildSawGun(engine::Engine& e, GameObject& root) {
    root.setLocalPosition(tune::sawGunMount);
    lock(root, tune::sawGunLock);
    aim(root, tune::sawGunAim);
    auto& gun = root.addComponent<SawGun>();
    gun.blade = engine::ObjectRef(projectiles::sawBlade(e));
    gun.reloadSound = launcherClip(e, "Sounds/SawGunReload");
    gun.shootSound = launcherClip(e, "Sounds/SawGunLaunch");
    // The source's own clip is the grind of the blade's edge against whatever touches the gun.
    weaponSource(root).clip = launcherClip(e, "Sounds/SawGunGrind");
    // The grinding volume round the exposed edge of the loaded blade (untagged, as every weapon
    // collider is); it touches only what reaches the front of the gun.
    auto& grind = root.addComponent<engine::BoxCollider>();
    grind.isTrigger = true;
    grind.center = {0, 0, 0.42f};
    grind.size = {0.95f, 0.3f, 0.36f};
    // The loaded blade's edge grinds what it touches: damage on entry and while it stays.
    root.addComponent<SawGunHit>().sparks = engine::ObjectRef(effects::sawGunSparks(e));
    models::sawGunBody(e, root);
    loadedChild(root, "Saw Blade", models::sawBlade(e), models::materials(e).steel, {0, 0, 0.12f});
}

void buildSpikeGun(engine::Engine& e, GameObject& root) {
    root.setLocalPosition(tune::spikeGunMount);
    lock(root, tune::spikeGunLock);
    aim(root, tune::spikeGunAim);
    auto& gun = root.addComponent<SpikeGun>();
    gun.spike = engine::ObjectRef(projectiles::spike(e));
    gun.reloadSound = launcherClip(e, "Sounds/SpikeGunReload");
    gun.shotSound = launcherClip(e, "Sounds/SpikeGunShot");
    weaponSource(root);
    models::spikeGunBody(e, root);
    loadedChild(root, "spikes", models::loadedSpikes(e), models::materials(e).steel, {});
}

void buildMissileCannon(engine::Engine& e, GameObject& root) {
    root.setLocalPosition(tune::cannonMount);
    lock(root, tune::cannonLock);
    aim(root, tune::cannonAim);
    auto& cannon = root.addComponent<Cannon>();
    cannon.missile = engine::ObjectRef(projectiles::missile(e));
    cannon.reloadSound = launcherClip(e, "Sounds/CannonReload");
    weaponSource(root).clip = launcherClip(e, "Sounds/MissileLaunch");
    models::cannonBody(e, root);
}

void buildMortar(engine::Engine& e, GameObject& root) {
    root.setLocalPosition(tune::mortarMount);
    lock(root, tune::mortarLock);
    aim(root, tune::mortarAim);
    auto& mortar = root.addComponent<Mortar>();
    mortar.shell = engine::ObjectRef(projectiles::mortarShell(e));
    mortar.reloadSound = launcherClip(e, "Sounds/MortarReload");
    // The game's own mortar thump is this weapon's firing sound.
    if (!e.resources().find<engine::AudioClip>("Sounds/MortarThump")) registerSounds(e);
    weaponSource(root).clip = e.resources().find<engine::AudioClip>("Sounds/MortarThump");
    models::mortarBody(e, root);
}

}  // namespace gearbrawl::content::weapons
