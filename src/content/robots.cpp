// The two robot templates and the explosion, built from primitives. A robot is a low wedge-nosed
// hull on four chunky wheels, painted in its player's colour with dark trim, so the two read
// apart at a glance from any angle.
#include "content/robots.h"

#include <string>

#include "common/names.h"
#include "common/play_mode.h"
#include "common/tags.h"
#include "content/camera_rig.h"
#include "content/hud.h"
#include "content/paint_art.h"
#include "content/textures.h"
#include "content/trails.h"
#include "content/tuning.h"
#include "control/Robo1Controller.h"
#include "control/Robo2Controller.h"
#include "control/RobotEngineSound.h"
#include "control/SelfRighting.h"
#include "control/ShootWeapon.h"
#include "engine/audio/audio.h"
#include "engine/particles/particles.h"
#include "engine/physics/physics.h"
#include "engine/physics/vehicle.h"
#include "engine/render/renderer.h"
#include "match/CameraShake.h"
#include "match/Health.h"
#include "paint/ApplyPaint.h"

namespace gearbrawl::content {

using engine::Color;
using engine::GameObject;
using engine::Quat;
using engine::Vec3;

namespace {

// Adds one visible piece without a collider, placed in the parent's local space. The returned
// reference outlives the local handle `o`, so it relies on the parent link to keep the new object
// alive.
GameObject& part(GameObject& parent, std::string name, std::shared_ptr<engine::Mesh> mesh,
                 std::shared_ptr<engine::Material> material, Vec3 position, Vec3 scale, Vec3 euler = {}) {
    auto o = GameObject::createTemplate(std::move(name));
    o->setParent(&parent, false);
    o->setLocalPosition(position);
    o->setLocalScale(scale);
    o->setLocalEulerAngles(euler);
    o->addComponent<engine::MeshFilter>().mesh = std::move(mesh);
    o->addComponent<engine::MeshRenderer>(std::move(material));
    return *o;
}

// Like `part` but with nothing to draw: used for groups, emitters, the camera's mount and the
// weapon slots.
GameObject& child(GameObject& parent, std::string name, Vec3 position = {}) {
    auto o = GameObject::createTemplate(std::move(name));
    o->setParent(&parent, false);
    o->setLocalPosition(position);
    return *o;
}

// Every call makes a new material. To share one between parts, keep the returned pointer, as
// buildRobot does with its trim; the texture may be null, as for the hubs.
std::shared_ptr<engine::Material> shiny(Color colour, std::shared_ptr<engine::Texture> texture, float gloss) {
    auto m = engine::Material::lit(colour, std::move(texture));
    m->setFloat("_Glossiness", gloss);
    return m;
}

// One emitter of the explosion: a burst (or a short stream) of particles of one look.
struct Puff {
    // Zero means no burst, and a zero rate below means no stream, so a puff has to set at least
    // one of the two to show anything.
    int burst = 0;
    float rate = 0, duration = 0.2f, radius = 0.4f;
    // These six have no defaults of their own, so each puff names them. The designated
    // initialisers must follow the order in which the members are declared here; moving a member
    // breaks the calls in buildExplosion.
    float speedMin, speedMax, lifeMin, lifeMax, sizeMin, sizeMax;
    float drag = 0, gravity = 0;
    Color colour;
    engine::OverLife<Color> fade;
    engine::OverLife<float> grow{1, 1};
    bool additive = false;
};

engine::ParticleSystem& addPuff(GameObject& o, const Puff& p) {
    auto& ps = o.addComponent<engine::ParticleSystem>();
    ps.looping = false;
    ps.duration = p.duration;
    ps.rateOverTime = p.rate;
    // The burst fires at time 0, as soon as the effect starts.
    if (p.burst > 0) ps.bursts = {{0, p.burst}};
    ps.shape = engine::EmitterShape::sphere;
    ps.radius = p.radius;
    ps.startSpeedMin = p.speedMin;
    ps.startSpeedMax = p.speedMax;
    ps.startLifetimeMin = p.lifeMin;
    ps.startLifetimeMax = p.lifeMax;
    ps.startSizeMin = p.sizeMin;
    ps.startSizeMax = p.sizeMax;
    ps.drag = p.drag;
    ps.gravityModifier = p.gravity;
    ps.startColor = p.colour;
    ps.colorOverLife = p.fade;
    ps.sizeOverLife = p.grow;
    ps.additive = p.additive;
    // Particles live in world space: once emitted they no longer follow the object that emitted
    // them.
    ps.simulationSpace = engine::SimulationSpace::world;
    return ps;
}

// Does nothing if the template is already there, so it can be called again for each match.
void buildExplosion(engine::Engine& e) {
    if (e.resources().findTemplate("Effects/Explosion")) return;
    GameObject& root = e.resources().createTemplate("Effects/Explosion", "Explosion");
    // Smoke lives longest, so it sits on the root: its end removes the whole effect.
    auto& smoke = addPuff(root, {.rate = 40, .duration = 0.6f, .radius = 0.6f, .speedMin = 0.5f, .speedMax = 2,
                                 .lifeMin = 1.2f, .lifeMax = 2.2f, .sizeMin = 1.2f, .sizeMax = 2.0f, .gravity = -0.08f,
                                 .colour = {0.16f, 0.15f, 0.15f, 0.7f}, .fade = {Color::white(), Color{1, 1, 1, 0}},
                                 .grow = {0.8f, 2.5f}});
    // Smoke is emitted for 0.6 seconds and each particle lasts at least 1.2, so the last ones end
    // around 1.8 seconds or later, while fireball and sparks are gone after about 1.2. Lengthening
    // those beyond the smoke would cut them off when the root is destroyed.
    smoke.stopAction = engine::StopAction::destroyObject;
    // Fireball: a quick hot burst that cools to nothing; sparks fly out with it.
    addPuff(child(root, "Fireball"), {.burst = 60, .speedMin = 2, .speedMax = 9, .lifeMin = 0.5f, .lifeMax = 1.1f,
                                      .sizeMin = 0.8f, .sizeMax = 1.8f, .drag = 2.5f, .gravity = -0.15f,
                                      .colour = {1.0f, 0.72f, 0.25f, 1},
                                      .fade = {Color::white(), Color{0.25f, 0.12f, 0.08f, 0}}, .grow = {0.6f, 2.2f},
                                      .additive = true});
    // The positive gravity makes the sparks fall, whereas smoke and fireball have a negative one
    // and drift upwards.
    addPuff(child(root, "Sparks"), {.burst = 40, .duration = 0.1f, .speedMin = 6, .speedMax = 16, .lifeMin = 0.4f,
                                    .lifeMax = 1.0f, .sizeMin = 0.08f, .sizeMax = 0.18f, .gravity = 1.2f,
                                    .colour = {1.0f, 0.85f, 0.5f, 1}, .fade = {Color::white(), Color{1, 0.4f, 0.1f, 0}},
                                    .additive = true});

    auto& boom = root.addComponent<engine::AudioSource>();
    boom.clip = e.resources().find<engine::AudioClip>("Sounds/Explosion");
    boom.playOnAwake = true;
    boom.spatialBlend = 0.6f;
}

// Builds the template for one player on the first call and returns the stored one after that, so
// changes to `layout` or the tuning values have no effect on a template that already exists. What
// depends on the current match is adjusted afterwards by fitChaseCamera.
GameObject& buildRobot(engine::Engine& e, int player, engine::ScreenLayout layout) {
    const bool one = player == 1;
    std::string path = std::string("Robots/") + std::string(one ? names::robot1 : names::robot2);
    if (GameObject* existing = e.resources().findTemplate(path)) return *existing;

    GameObject& root = e.resources().createTemplate(path, std::string(one ? names::robot1 : names::robot2));
    // Set before the children are made, because hull, chassis and slots copy their tag from the
    // root.
    root.setTag(std::string(one ? tags::player1 : tags::player2));
    root.setLocalPosition({0, tuning::rideHeight + 0.1f, 0});
    root.setLocalEulerAngles({0, one ? tuning::player1Heading : tuning::player2Heading, 0});

    Color paint = one ? tuning::player1Colour : tuning::player2Colour;
    // These materials are made once per robot and shared by its parts; changing one of them at run
    // time would recolour every part that uses it.
    auto hullMaterial = shiny(paint, textures::robotPanels(e), 0.55f);
    auto trimMaterial = shiny(tuning::trimColour, textures::metalPlate(e), 0.35f);
    auto tyreMaterial = shiny(Color{0.9f, 0.9f, 0.9f, 1}, textures::tyre(e), 0.1f);
    auto hubMaterial = shiny(Color{0.75f, 0.76f, 0.78f, 1}, nullptr, 0.8f);
    // Unlit, so the visor, the tail lights and the antenna tip keep their full colour in shadow.
    auto glow = engine::Material::unlit(one ? Color{1.0f, 0.85f, 0.55f, 1} : Color{0.6f, 0.95f, 1.0f, 1});

    auto& body = root.addComponent<engine::Rigidbody>();
    body.mass = tuning::robotMass;
    body.centerOfMass = {0, -0.35f, 0};  // low, so ordinary turns never flip the robot
    body.angularDrag = 0.3f;

    auto& car = root.addComponent<engine::WheeledVehicle>();
    car.topSpeed = tuning::topSpeed;
    car.motorTorque = tuning::motorTorque;
    car.reverseTorque = tuning::reverseTorque;
    car.brakeTorque = tuning::brakeTorque;
    car.rollingResistance = tuning::rollingResistance;
    car.maxSteerAngle = tuning::maxSteerAngle;
    car.downforce = tuning::downforce;
    car.steerHelper = tuning::tractionHelp;
    car.rollInfluence = tuning::rollInfluence;
    car.antiRoll = tuning::antiRoll;
    car.wheelRadius = tuning::wheelRadius;
    const float wx = tuning::trackWidth * 0.5f, wz = tuning::wheelBase * 0.5f;
    // Front left, front right, rear left, rear right, with the front towards positive z. The wheel
    // loop below takes names and models by the same index, so the three lists must keep one order.
    car.wheelPositions = {{-wx, 0, wz}, {wx, 0, wz}, {-wx, 0, -wz}, {wx, 0, -wz}};

    if (one)
        root.addComponent<Robo2Controller>();
    else
        root.addComponent<Robo1Controller>();
    auto& hum = root.addComponent<engine::AudioSource>();
    hum.clip = e.resources().find<engine::AudioClip>("Sounds/EngineHum");
    hum.spatialBlend = 0.5f;
    root.addComponent<RobotEngineSound>();
    root.addComponent<SelfRighting>();

    // The hull: the one collider that carries the owner tag, with the robot's hit points.
    GameObject& hull = child(root, std::string(names::body));
    hull.setTag(root.tag());
    auto& box = hull.addComponent<engine::BoxCollider>();
    box.size = tuning::hullSize;
    auto& health = hull.addComponent<Health>();
    // The explosion has to be registered by now, or there is no template to refer to;
    // registerRobotTemplates builds it first.
    health.explosion = engine::ObjectRef(e.resources().findTemplate("Effects/Explosion"));

    // Parts are placed relative to the hull's size and so follow it when it is tuned, while the
    // small constants stay fixed. The chassis is 0.4 shorter than the hull and moved back by 0.1:
    // it ends 0.1 before the hull's rear and 0.3 before its front, where the nose takes over.
    const Vec3 h = tuning::hullSize;
    // One mesh per shape: parts that share a mesh and a texture are drawn together.
    auto cube = engine::Mesh::cube();
    // The painted part: the paint shop's hull mesh and its designed look; a player's paint replaces it.
    GameObject& chassis = part(hull, "Chassis", paintArt::paintHullMesh(e),
                               shiny(Color::white(), paintArt::hullLook(e, player), 0.55f), {0, 0, -0.1f},
                               {h.x, h.y, h.z - 0.4f});
    // The chassis has a material of its own, not the one shared with the nose, so replacing it
    // with a player's paint leaves the other parts as they are.
    chassis.setTag(root.tag());
    chassis.addComponent<ApplyPaint>();
    // Sloped nose: a flattened box tilted down to the front.
    part(hull, "Nose", cube, hullMaterial, {0, -0.05f, h.z * 0.5f - 0.15f}, {h.x * 0.96f, 0.18f, 0.75f},
         {22, 0, 0});
    part(hull, "Skirt", cube, trimMaterial, {0, -h.y * 0.45f, 0}, {h.x + 0.08f, 0.12f, h.z + 0.04f});
    auto cabinMaterial = shiny(Color{0.46f, 0.48f, 0.52f, 1}, textures::metalPlate(e), 0.6f);
    // The centre is raised by 0.14, half the cabin's height of 0.28, so it rests on top of the
    // hull.
    part(hull, "Cabin", cube, cabinMaterial, {0, h.y * 0.5f + 0.14f, -0.35f}, {0.9f, 0.28f, 0.9f});
    part(hull, "Roll Bar", cube, trimMaterial, {0, h.y * 0.5f + 0.34f, -0.75f}, {1.1f, 0.08f, 0.1f});
    auto exhaust = engine::Mesh::cylinder(10);
    // Builds the left and right copies of each piece by flipping the sign of x. The posts are 0.34
    // tall and centred 0.17 above the hull's top, so they run from the hull up to the middle of
    // the roll bar.
    for (float side : {-1.0f, 1.0f}) {
        part(hull, "Roll Bar Post", cube, trimMaterial, {side * 0.5f, h.y * 0.5f + 0.17f, -0.75f},
             {0.08f, 0.34f, 0.08f});
        part(hull, "Exhaust", exhaust, hubMaterial, {side * 0.42f, h.y * 0.5f + 0.12f, -h.z * 0.5f + 0.2f},
             {0.12f, 0.18f, 0.12f});
        part(hull, "Side Armour", cube, trimMaterial, {side * (h.x * 0.5f + 0.02f), 0.02f, 0.05f},
             {0.05f, h.y * 0.55f, h.z * 0.62f});
    }
    part(hull, "Rear Bumper", cube, shiny(Color::white(), textures::hazardStripes(e), 0.3f),
         {0, -0.08f, -h.z * 0.5f - 0.04f}, {h.x * 0.9f, 0.16f, 0.08f});
    // The cabin's front face is at z = -0.35 + 0.45 = 0.10, so the visor at 0.11 with a depth of
    // 0.04 is partly sunk into it and shows 0.03 in front.
    part(hull, "Visor", cube, glow, {0, h.y * 0.5f + 0.16f, 0.11f}, {0.7f, 0.1f, 0.04f});
    // Sunk 0.005 into the hull's top and rising 0.015 above it. With its underside exactly level
    // with the hull, the two faces could flicker against each other.
    part(hull, "Stripe", cube, trimMaterial, {0, h.y * 0.5f + 0.005f, 0.2f}, {0.28f, 0.02f, h.z - 0.6f});
    part(hull, "Tail Light L", cube, glow, {-h.x * 0.35f, 0.02f, -h.z * 0.5f + 0.08f}, {0.3f, 0.08f, 0.04f});
    part(hull, "Tail Light R", cube, glow, {h.x * 0.35f, 0.02f, -h.z * 0.5f + 0.08f}, {0.3f, 0.08f, 0.04f});
    part(hull, "Antenna", engine::Mesh::cylinder(8), trimMaterial, {h.x * 0.38f, h.y * 0.5f + 0.35f, -0.9f},
         {0.03f, 0.35f, 0.03f});
    part(hull, "Antenna Tip", engine::Mesh::sphere(10, 8), glow, {h.x * 0.38f, h.y * 0.5f + 0.72f, -0.9f},
         {0.09f, 0.09f, 0.09f});

    // Wheels: tyre with a bright hub, axle along x. The vehicle poses them every step.
    const char* wheelNames[4] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
    auto tyre = engine::Mesh::cylinder(20), hub = engine::Mesh::cylinder(12);
    for (int i = 0; i < 4; ++i) {
        Vec3 at = car.wheelPositions[static_cast<std::size_t>(i)];
        // The wheel itself is an empty pivot. The vehicle moves and turns this object, while the
        // tyre and hub below it keep their own 90 degree roll.
        GameObject& wheel = child(root, wheelNames[i], {at.x, -0.35f, at.z});
        float d = tuning::wheelRadius * 2;
        part(wheel, "Tyre", tyre, tyreMaterial, {}, {d, tuning::wheelWidth * 0.5f, d}, {0, 0, 90});
        // Moves the hub 0.09 away from the robot's middle: towards negative x on the left wheels,
        // positive on the right.
        part(wheel, "Hub", hub, hubMaterial, {at.x < 0 ? -0.09f : 0.09f, 0, 0},
             {d * 0.45f, tuning::wheelWidth * 0.3f, d * 0.45f}, {0, 0, 90});
        car.wheelModels.push_back(engine::ObjectRef(wheel));
    }

    // Chase camera: the first child of "cameraParent", shaken by hits.
    GameObject& rig = child(root, std::string(names::cameraParent), tuning::cameraOffset);
    rig.setLocalEulerAngles({tuning::cameraPitch, 0, 0});
    // Has to be the first child made under the rig, because fitChaseCamera takes child 0 as the
    // camera. Anything else added to the rig must come later.
    GameObject& camObject = child(rig, std::string("Camera") + (one ? " (Player 1)" : " (Player 2)"));
    auto& cam = camObject.addComponent<engine::Camera>();
    cam.rect = playerViewport(player);
    cam.turned = playerHalfTurned(player, layout);
    cam.fieldOfView = tuning::cameraFieldOfView;
    cam.farClipPlane = 400;
    auto& shake = camObject.addComponent<CameraShake>();
    shake.camTransform = engine::ObjectRef(camObject);
    // Only player 1's robot carries a listener, so two robots in one arena don't bring two of
    // them.
    if (one) camObject.addComponent<engine::AudioListener>();
    addCameraRig(e, root, rig, camObject, player);

    const Vec3 slotPositions[4] = {tuning::frontSlot, tuning::backSlot, tuning::topSlot, tuning::utilitySlot};
    // The positions are listed as front, back, top, utility and matched to names::slots by index.
    // A new slot name needs a fifth position here, or the loop reads past the end of the array.
    for (std::size_t i = 0; i < names::slots.size(); ++i) {
        GameObject& slot = child(root, std::string(names::slots[i]), slotPositions[i]);
        slot.setTag(root.tag());  // weapons on a slot's root know their owner by it; slots have no collider
        if (i == 1) slot.setLocalEulerAngles({0, 180, 0});  // the back slot faces backwards
        slot.addComponent<ShootWeapon>();
    }
    addTrail(root, player);
    return root;
}

// The templates are made once; their chase cameras follow this match's screen (one player's or
// two), so every robot copied from them, respawns too, draws where it should.
void fitChaseCamera(GameObject& robot, int player, bool solo) {
    // Each step down to the camera may find nothing, in which case the robot is left unchanged.
    GameObject* rig = robot.findChild(names::cameraParent);
    GameObject* camObject = rig && rig->childCount() > 0 ? rig->child(0) : nullptr;
    auto* cam = camObject ? camObject->getComponent<engine::Camera>() : nullptr;
    if (!cam) return;
    cam->rect = matchViewport(player, solo);
    // The camera is switched off rather than removed, so a later match with two players can turn
    // it on again in the same template.
    cam->setEnabled(hasOwnView(player, solo));
}

}  // namespace

// Can be called before every match: building happens once, but the cameras are fitted on each call
// from the current play mode. Robots copied earlier aren't touched, so call it before they are
// made.
void registerRobotTemplates(engine::Engine& engine, engine::ScreenLayout layout) {
    buildExplosion(engine);
    const bool solo = playMode::solo(engine);
    fitChaseCamera(buildRobot(engine, 1, layout), 1, solo);
    fitChaseCamera(buildRobot(engine, 2, layout), 2, solo);
}

// The path must be put together just as in buildRobot. The lookup builds nothing, so
// registerRobotTemplates has to have run first.
GameObject* robotTemplate(engine::Engine& engine, int player) {
    return engine.resources().findTemplate(std::string("Robots/") +
                                           std::string(player == 1 ? names::robot1 : names::robot2));
}

}  // namespace gearbrawl::content
