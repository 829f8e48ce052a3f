// Saw blade, spike, missile and mortar shell templates.
#include "content/weapons/launcher_projectiles.h"

#include "content/weapons/launcher_effects.h"
#include "content/weapons/launcher_models.h"
#include "content/weapons/launcher_sounds.h"
#include "content/weapons/launcher_tuning.h"
#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "weapons/projectiles/Missile.h"
#include "weapons/projectiles/MortarShell.h"
#include "weapons/projectiles/SawBlade.h"
#include "weapons/projectiles/SpikeMissile.h"

namespace gearbrawl::content::weapons::projectiles {

using engine::GameObject;
namespace tune = tuning::launchers;

namespace {

// The common voice of the four projectiles: mostly placed in space, partly heard evenly. No clip
// is set here; the reference is returned so that the missile can give its source one.
engine::AudioSource& ownSource(GameObject& o) {
    auto& s = o.addComponent<engine::AudioSource>();
    s.spatialBlend = 0.7f;
    s.minDistance = 4;
    return s;
}

// A body moved by code: it carries the trigger into contact with static walls too.
void kinematicBody(GameObject& o) {
    auto& body = o.addComponent<engine::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
}

}  // namespace

// The template is registered before its parts are added and is returned as it stands on later
// calls, so changes to the tuning values do not reach a template already built.
GameObject& sawBlade(engine::Engine& e) {
    if (GameObject* t = e.resources().findTemplate("Projectiles/SawBlade")) return *t;
    GameObject& o = e.resources().createTemplate("Projectiles/SawBlade", "SawBlade");
    auto& blade = o.addComponent<SawBlade>();
    // launcherClip registers the whole set of launcher sounds on its first use, so no separate
    // call has to come before the templates are built.
    blade.bounce = launcherClip(e, "Sounds/SawBladeBounce");
    blade.hitPlayer = launcherClip(e, "Sounds/SawBladeBite");
    blade.strayDistance = tune::strayDistance;
    auto& trigger = o.addComponent<engine::SphereCollider>();
    trigger.isTrigger = true;
    // The trigger's size comes from the tuning values, not from the mesh, so a reshaped blade
    // keeps its old reach until this is changed too.
    trigger.radius = tune::bladeTrigger;
    ownSource(o);
    kinematicBody(o);
    models::drawOn(o, models::sawBlade(e), models::materials(e).steel);
    return o;
}

GameObject& spike(engine::Engine& e) {
    if (GameObject* t = e.resources().findTemplate("Projectiles/Spike")) return *t;
    GameObject& o = e.resources().createTemplate("Projectiles/Spike", "Spike");
    auto& spike = o.addComponent<SpikeMissile>();
    spike.wallHit = launcherClip(e, "Sounds/SpikeWallHit");
    spike.botHit = launcherClip(e, "Sounds/SpikeBotHit");
    spike.strayDistance = tune::strayDistance;
    auto& trigger = o.addComponent<engine::CapsuleCollider>();
    trigger.isTrigger = true;
    // Axis 2 is z, the way the spike points and flies, so the height set below runs along its
    // shaft.
    trigger.direction = 2;
    trigger.radius = tune::spikeTriggerRadius;
    trigger.height = tune::spikeTriggerLength;
    ownSource(o);
    kinematicBody(o);
    models::spikeModel(e, o);
    return o;
}

GameObject& missile(engine::Engine& e) {
    if (GameObject* t = e.resources().findTemplate("Projectiles/Missile")) return *t;
    GameObject& o = e.resources().createTemplate("Projectiles/Missile", "Missile");
    auto& missile = o.addComponent<Missile>();
    missile.speed = tune::missileSpeed;
    missile.radius = tune::missileRadius;
    missile.explode = launcherClip(e, "Sounds/MissileBlast");
    missile.strayDistance = tune::strayDistance;
    auto& fuse = o.addComponent<engine::CapsuleCollider>();
    fuse.isTrigger = true;
    fuse.direction = 2;
    fuse.radius = tune::missileFuseRadius;
    fuse.height = tune::missileFuseLength;
    // Its own clip is the motor's hiss as it leaves; its length is how long the spent missile lingers.
    auto& source = ownSource(o);
    // The recipe makes this clip 3.2 s long, more than the blast's sound of 2.6 s and its longest
    // particle of 1.1 s. Shorten it below those and the missile would be removed while its blast
    // is still going.
    source.clip = launcherClip(e, "Sounds/MissileMotor");
    // The hiss needs no call to start it; the other projectiles leave their sources without a
    // clip.
    source.playOnAwake = true;
    kinematicBody(o);
    models::missileModel(e, o);
    // The blast becomes a child that stays silent until something plays it; its system is not
    // handed to the Missile component here.
    effects::addMissileBlast(o);
    return o;
}

GameObject& mortarShell(engine::Engine& e) {
    if (GameObject* t = e.resources().findTemplate("Projectiles/MortarShell")) return *t;
    GameObject& o = e.resources().createTemplate("Projectiles/MortarShell", "MortarShell");
    auto& shell = o.addComponent<MortarShell>();
    shell.force = tune::shellForce;
    shell.damage = tune::shellDamage;
    shell.radius = tune::shellRadius;
    shell.hit = false;
    shell.sound = launcherClip(e, "Sounds/ShellBlast");
    // The shell refers to the effect's template rather than holding a copy. Asking for it here
    // also builds and registers the effect if this is its first use.
    shell.explosion = engine::ObjectRef(effects::shellBlast(e));
    shell.strayDistance = tune::strayDistance;
    auto& trigger = o.addComponent<engine::SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = tune::shellTriggerRadius;
    ownSource(o);
    // Unlike the other three, the shell does not go through kinematicBody: its body is left to the
    // physics, so its mass counts and it can fall in an arc.
    auto& body = o.addComponent<engine::Rigidbody>();
    body.mass = tune::shellMass;
    models::shellModel(e, o);
    return o;
}

}  // namespace gearbrawl::content::weapons::projectiles
