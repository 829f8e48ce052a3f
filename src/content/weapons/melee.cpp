// Templates of the melee weapons: the hammer, the pick and the top saw. Each is an arm on a
// pivot that sits on the cabin roof; the striking part at the arm's end is the seventh link of a
// chain below the weapon root (mount, shoulder, pivot, arm, head mount, head, striking part),
// which carries the behaviour, its trigger volume, its own audio source and a kinematic body.
// The root carries the fire-button lock, the animator that swings the pivot and the audio
// source of the movement sounds.
#include <cmath>
#include <string>

#include "content/weapons/builders.h"
#include "content/weapons/melee_parts.h"
#include "content/weapons/melee_sounds.h"
#include "content/weapons/melee_tuning.h"
#include "control/BotHint.h"
#include "control/ReloadTime.h"
#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "weapons/melee/Hammer.h"
#include "weapons/melee/Pick.h"
#include "weapons/melee/Spin.h"
#include "weapons/melee/TopSaw.h"

namespace gearbrawl::content::weapons {

using engine::GameObject;
using engine::Vec3;
using melee::link;
using melee::part;
namespace tune = meleeTuning;

namespace {

// What every melee root carries: its mounting offset, the lock, the swing, the movement sounds
// and the bot's rule for striking.
void equipRoot(GameObject& root, float reload, float reach, const melee::Swing& swing) {
    root.setLocalPosition(tune::topMount);
    root.addComponent<ReloadTime>().reloadTime = reload;
    auto& hint = root.addComponent<BotHint>();
    hint.use = "melee";
    hint.range = reach;
    hint.cone = tune::reachCone;
    root.addComponent<engine::Animator>().controller = melee::swingController(swing);
    auto& moves = root.addComponent<engine::AudioSource>();
    moves.spatialBlend = 0.7f;
}

// The striking part's own pieces: its sound, a trigger volume that is off until a strike, and a
// kinematic body of its own (so it meets its own robot's hull too, and a grip has a body to hold).
void equipStrikingPart(GameObject& strike, std::shared_ptr<engine::AudioClip> clip, float radius, bool loop) {
    auto& volume = strike.addComponent<engine::SphereCollider>();
    volume.isTrigger = true;
    volume.radius = radius;
    volume.setEnabled(false);
    auto& body = strike.addComponent<engine::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& sound = strike.addComponent<engine::AudioSource>();
    sound.clip = std::move(clip);
    sound.loop = loop;
    sound.spatialBlend = 0.8f;
}

// Base plate, turret and the two cheeks the pivot turns between (shared by the swinging arms).
GameObject& pivotMount(engine::Engine& e, GameObject& root, float height) {
    const auto& k = melee::kit(e);
    part(root, "Base Plate", k.cube, k.darkSteel, {0, 0.04f, -0.35f}, {0.78f, 0.08f, 0.86f});
    part(root, "Warning Strip", k.cube, k.hazard, {0, 0.04f, 0.09f}, {0.8f, 0.085f, 0.06f});
    GameObject& mount = link(root, "Mount", {0, 0.08f, -0.35f});
    part(mount, "Turret", k.cylinder, k.steel, {0, 0.06f, 0}, {0.56f, 0.06f, 0.56f});
    for (float side : {-1.0f, 1.0f}) {
        part(mount, "Cheek", k.cube, k.darkSteel, {side * 0.19f, height * 0.55f, 0}, {0.07f, height * 1.1f + 0.1f, 0.34f});
        part(mount, "Bolt", k.cylinder, k.brass, {side * 0.235f, height, 0}, {0.1f, 0.02f, 0.1f}, {0, 0, 90});
    }
    return mount;
}

}  // namespace

void buildHammer(engine::Engine& e, GameObject& root) {
    const auto& k = melee::kit(e);
    equipRoot(root, tune::hammerReload, tune::hammerReach,
              {"Hammer Swing", "Mount/Yoke/Pivot", tune::hammerUp, tune::hammerDown, tune::hammerDownClip,
               tune::hammerUpClip, true, 0, {}});
    GameObject& mount = pivotMount(e, root, 0.42f);
    GameObject& yoke = link(mount, "Yoke", {0, 0.42f, 0});
    part(yoke, "Axle", k.cylinder, k.steel, {}, {0.17f, 0.22f, 0.17f}, {0, 0, 90});
    GameObject& pivot = link(yoke, "Pivot", {}, {tune::hammerUp, 0, 0});
    GameObject& handle = link(pivot, "Handle");
    part(handle, "Shaft", k.cylinder, k.darkSteel, {0, 1.15f, 0}, {0.17f, 1.15f, 0.17f});
    part(handle, "Hub", k.cube, k.steel, {0, 0.06f, 0}, {0.24f, 0.34f, 0.24f});
    for (float at : {0.5f, 0.75f, 1.0f, 1.25f})
        part(handle, "Grip Band", k.cylinder, k.rubber, {0, at, 0}, {0.2f, 0.05f, 0.2f});
    GameObject& headMount = link(handle, "Head Mount", {0, 2.3f, 0});
    part(headMount, "Collar", k.cylinder, k.steel, {0, -0.3f, 0}, {0.24f, 0.06f, 0.24f});
    GameObject& head = link(headMount, "Head");
    // A sledge's block: its long axis across the handle, the face toward the blow.
    part(head, "Block", k.cube, k.steel, {}, {0.58f, 0.52f, 0.96f});
    part(head, "Band Front", k.cube, k.darkSteel, {0, 0, 0.3f}, {0.62f, 0.56f, 0.1f});
    part(head, "Band Back", k.cube, k.darkSteel, {0, 0, -0.3f}, {0.62f, 0.56f, 0.1f});
    part(head, "Stripe L", k.cube, k.hazard, {-0.295f, 0, 0}, {0.01f, 0.4f, 0.42f});
    part(head, "Stripe R", k.cube, k.hazard, {0.295f, 0, 0}, {0.01f, 0.4f, 0.42f});
    part(head, "Back Spike", k.cone, k.darkSteel, {0, 0, -0.48f}, {0.34f, 0.3f, 0.34f}, {-90, 0, 0});
    GameObject& face = link(head, "Strike Face", {0, 0, 0.5f});
    part(face, "Face", k.cylinder, k.darkSteel, {}, {0.56f, 0.03f, 0.56f}, {90, 0, 0});
    auto& hammer = face.addComponent<Hammer>();
    hammer.finishSound = meleeClip(e, meleeSounds::hammerSwing);
    hammer.sparks = engine::ObjectRef(melee::sparks(e, melee::Sparks::hammer));
    equipStrikingPart(face, meleeClip(e, meleeSounds::hammerHit), 0.42f, false);
}

void buildPick(engine::Engine& e, GameObject& root) {
    const auto& k = melee::kit(e);
    equipRoot(root, tune::pickReload, tune::pickReach,
              {"Pick Swing", "Mount/Shoulder/Pivot", tune::pickUp, tune::pickDown, tune::pickDownClip,
               tune::pickUpClip, true, tune::pickRiseBlend, {}});
    GameObject& mount = pivotMount(e, root, 0.42f);
    GameObject& shoulder = link(mount, "Shoulder", {0, 0.42f, 0});
    part(shoulder, "Motor", k.cylinder, k.steel, {}, {0.3f, 0.2f, 0.3f}, {0, 0, 90});
    part(shoulder, "Motor Light", k.sphere, k.glow, {0.22f, 0.06f, 0.08f}, {0.06f, 0.06f, 0.06f});
    GameObject& pivot = link(shoulder, "Pivot", {}, {tune::pickUp, 0, 0});
    GameObject& arm = link(pivot, "Arm");
    part(arm, "Beam", k.cube, k.redSteel, {0, 1.1f, 0}, {0.14f, 2.2f, 0.2f});
    part(arm, "Rib L", k.cube, k.darkSteel, {-0.08f, 1.0f, 0}, {0.03f, 1.7f, 0.24f});
    part(arm, "Rib R", k.cube, k.darkSteel, {0.08f, 1.0f, 0}, {0.03f, 1.7f, 0.24f});
    part(arm, "Stripe", k.cube, k.hazard, {0, 1.75f, 0.105f}, {0.12f, 0.5f, 0.01f});
    GameObject& headMount = link(arm, "Head Mount", {0, 2.25f, 0});
    part(headMount, "Eye", k.cylinder, k.steel, {}, {0.26f, 0.13f, 0.26f}, {0, 0, 90});
    GameObject& head = link(headMount, "Head");
    // A pickaxe's head: a long point toward the blow, a flat adze behind.
    part(head, "Socket", k.cube, k.darkSteel, {}, {0.24f, 0.3f, 0.42f});
    part(head, "Point", k.cone, k.steel, {0, 0, 0.14f}, {0.3f, 0.8f, 0.3f}, {90, 0, 0});
    part(head, "Point Collar", k.cylinder, k.redSteel, {0, 0, 0.2f}, {0.3f, 0.04f, 0.3f}, {90, 0, 0});
    part(head, "Adze", k.cube, k.steel, {0, -0.03f, -0.4f}, {0.34f, 0.07f, 0.5f}, {-14, 0, 0});
    GameObject& tip = link(head, "Spike Tip", {0, 0, 0.8f});
    auto& pick = tip.addComponent<Pick>();
    pick.finishSound = meleeClip(e, meleeSounds::pickSwing);
    pick.sparks = engine::ObjectRef(melee::sparks(e, melee::Sparks::pick));
    equipStrikingPart(tip, meleeClip(e, meleeSounds::pickGrip), 0.3f, false);
    // The grip's joint goes on the gripped robot; this one has no partner and holds nothing.
    tip.addComponent<engine::FixedJoint>();
}

void buildTopSaw(engine::Engine& e, GameObject& root) {
    const auto& k = melee::kit(e);
    // The saw's guard turns back as the arm dips, so the blade stays level and cuts flat.
    equipRoot(root, tune::topSawReload, tune::sawReach,
              {"Top Saw Arm", "Mount/Column/Arm Pivot", tune::sawUp, tune::sawDown, tune::sawDownClip,
               tune::sawUpClip, false, 0, "Mount/Column/Arm Pivot/Arm/Gearbox/Guard"});
    part(root, "Base Plate", k.cube, k.darkSteel, {0, 0.04f, -0.3f}, {0.78f, 0.08f, 0.86f});
    part(root, "Warning Strip", k.cube, k.hazard, {0, 0.04f, 0.14f}, {0.8f, 0.085f, 0.06f});
    GameObject& mount = link(root, "Mount", {0, 0.08f, -0.3f});
    part(mount, "Turret", k.cylinder, k.steel, {0, 0.06f, 0}, {0.52f, 0.06f, 0.52f});
    GameObject& column = link(mount, "Column", {0, 0.55f, 0});
    part(column, "Post", k.cube, k.darkSteel, {0, -0.27f, 0}, {0.22f, 0.56f, 0.22f});
    part(column, "Ram", k.cylinder, k.steel, {0, -0.3f, 0.17f}, {0.09f, 0.25f, 0.09f});
    part(column, "Hinge", k.cylinder, k.brass, {}, {0.16f, 0.2f, 0.16f}, {0, 0, 90});
    GameObject& pivot = link(column, "Arm Pivot", {}, {tune::sawUp, 0, 0});
    GameObject& arm = link(pivot, "Arm");
    for (float side : {-1.0f, 1.0f})
        part(arm, "Beam", k.cube, k.darkSteel, {side * 0.12f, -0.05f, 1.3f}, {0.07f, 0.16f, 2.6f});
    part(arm, "Stripe", k.cube, k.hazard, {0, -0.01f, 1.1f}, {0.18f, 0.06f, 0.9f});
    GameObject& gearbox = link(arm, "Gearbox", {0, -0.1f, 2.55f});
    part(gearbox, "Knuckle", k.cylinder, k.brass, {}, {0.2f, 0.17f, 0.2f}, {0, 0, 90});
    GameObject& guard = link(gearbox, "Guard", {0, -0.05f, 0.05f}, {-tune::sawUp, 0, 0});
    // The motor stands on the blade's axle, striped so the saw's head reads from afar; the blade
    // itself is left open, its teeth in plain view from behind.
    part(guard, "Motor", k.cylinder, k.hazard, {0, 0.2f, 0}, {0.3f, 0.14f, 0.3f});
    part(guard, "Motor Cap", k.cylinder, k.darkSteel, {0, 0.35f, 0}, {0.22f, 0.03f, 0.22f});
    GameObject& saw = link(guard, "Saw");
    // The blade that turns, about its own up axis (its axle).
    GameObject& blade = part(saw, "Blade", k.sawBlade, k.bladeSteel, {}, {1.1f, 1, 1.1f});
    auto& spin = blade.addComponent<Spin>();
    spin.speed = tune::sawSpin;
    spin.setEnabled(false);
    // Marks on the blade's face make its turning plain.
    part(blade, "Hub", k.cylinder, k.darkSteel, {}, {0.22f, 0.04f, 0.22f});
    for (int i = 0; i < 3; ++i) {
        float a = static_cast<float>(i) * 120;
        float rad = a * engine::degToRad;
        part(blade, "Slot", k.cube, k.darkSteel, {0.25f * std::sin(rad), 0, 0.25f * std::cos(rad)}, {0.05f, 0.036f, 0.17f},
             {0, a, 0});
    }
    auto& topSaw = saw.addComponent<TopSaw>();
    topSaw.startSound = meleeClip(e, meleeSounds::topSawArm);
    topSaw.finishSound = meleeClip(e, meleeSounds::topSawLock);
    topSaw.sparks = engine::ObjectRef(melee::sparks(e, melee::Sparks::saw));
    equipStrikingPart(saw, meleeClip(e, meleeSounds::topSawGrind), 0.65f, true);
}

}  // namespace gearbrawl::content::weapons
