// The EMP cannon's template and the EMP missile it fires ("Projectiles/EmpMissile"): a Cannon whose
// missile carries the character-art settings that the hit robots' cameras copy.
#include "content/character_art.h"
#include "content/weapons/builders.h"
#include "content/weapons/emp_models.h"
#include "content/weapons/emp_sounds.h"
#include "content/weapons/emp_tuning.h"
#include "control/BotHint.h"
#include "control/ReloadTime.h"
#include "effects/Ascii.h"
#include "engine/audio/audio.h"
#include "engine/core/resources.h"
#include "engine/physics/physics.h"
#include "weapons/launchers/Cannon.h"
#include "weapons/projectiles/EmpMissile.h"

namespace gearbrawl::content::weapons {

using engine::GameObject;
namespace tune = tuning::emp;

namespace {

// The look of the disturbance: a settings holder, never drawn on the missile itself (it has no
// camera), so it stays switched off there; the copies on the cameras are switched on.
void disturbanceLook(engine::Engine& e, GameObject& missile) {
    auto& art = missile.addComponent<Ascii>();
    art.setEnabled(false);
    art.Charset(AsciiCharset::Custom);
    art.fontTexture = e.resources().find<engine::Texture>(asciiCharsets[1].texturePath);
    art.fontCount = asciiCharsets[1].fontCount;
    art.saturation = tune::artSaturation;
    art.brightness = tune::artBrightness;
    art.contrast = tune::artContrast;
    art.gamma = tune::artGamma;
    art.color = tune::artColor;
}

GameObject& empMissile(engine::Engine& e) {
    if (GameObject* t = e.resources().findTemplate("Projectiles/EmpMissile")) return *t;
    registerCharacterArt(e);
    GameObject& o = e.resources().createTemplate("Projectiles/EmpMissile", "EmpMissile");
    auto& emp = o.addComponent<EmpMissile>();
    emp.speed = tune::speed;
    emp.radius = tune::radius;
    emp.explode = empClip(e, "Sounds/EmpBlast");
    emp.strayDistance = tune::strayDistance;
    auto& fuse = o.addComponent<engine::CapsuleCollider>();
    fuse.isTrigger = true;
    fuse.direction = 2;
    fuse.radius = tune::fuseRadius;
    fuse.height = tune::fuseLength;
    auto& source = o.addComponent<engine::AudioSource>();
    source.spatialBlend = 0.7f;
    source.minDistance = 4;
    // Moved by code: the body carries the fuse into contact with static walls too.
    auto& body = o.addComponent<engine::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    disturbanceLook(e, o);
    emp::missileModel(e, o);
    return o;
}

}  // namespace

void buildEmpCannon(engine::Engine& e, GameObject& root) {
    root.setLocalPosition(tune::mount);
    root.addComponent<ReloadTime>().reloadTime = tune::reloadTime;
    auto& cannon = root.addComponent<Cannon>();
    cannon.missile = engine::ObjectRef(empMissile(e));
    cannon.reloadTime = tune::reloadTime;
    cannon.reloadSound = empClip(e, "Sounds/EmpCharge");
    auto& source = root.addComponent<engine::AudioSource>();
    source.spatialBlend = 0.5f;
    source.minDistance = 5;
    source.clip = empClip(e, "Sounds/EmpLaunch");
    auto& hint = root.addComponent<BotHint>();
    hint.use = "aimed";
    hint.range = tune::botRange;
    hint.cone = tune::botCone;
    emp::cannonModel(e, root);
}

}  // namespace gearbrawl::content::weapons
