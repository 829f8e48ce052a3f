// The arenas' moving props and critters. Each kind of prop shares one merged mesh and one
// material, so all of its copies are drawn in one go.
#include "content/arena_props.h"

#include <cmath>
#include <string>

#include "arena/DisableGrass.h"
#include "arena/LineRendered.h"
#include "arena/MoveAround.h"
#include "arena/Rotate.h"
#include "common/tags.h"
#include "content/critter.h"
#include "content/widget_kit.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"

namespace gearbrawl::content {

using engine::Color;
using engine::GameObject;
using engine::Mat4;
using engine::Quat;
using engine::Vec3;

namespace {

// --- designer values of the props ---
// Rooftop Rumble: the air-conditioning units' fans, and a tower crane that stands in the street by
// the north-east corner (nothing on the roof to get stuck behind) and swings its hook over it.
const Vec3 acUnits[] = {{-10, 0, 8}, {11, 0, -9}, {-7, 0, -16}, {8, 0, 14}};
constexpr float acTop = 1.6f;
constexpr Vec3 craneAt{30, 0, 30};
constexpr float craneHeight = 13, craneFoot = -70, jibLength = 19, trolleyOut = 15, hookBelow = 7;
constexpr Vec3 rooftopCritter{4, 0, -3};
// Oil Slick: valve wheels on the tanks and on the pipe bridge's middle posts.
struct Valve {
    Vec3 at;
    float heading;
};
const Valve valves[] = {{{-13.1f, 1.3f, 8.5f}, 120}, {{13.1f, 1.3f, -8.5f}, -60},
                        {{-12, 1.5f, 0.36f}, 0},     {{12, 1.5f, -0.36f}, 180}};
constexpr float valveScale = 1.7f;  // a wheel 1.5 across: seen from a chase camera across the deck
// Pyramid Panic: four blade pillars off the pyramid's corners, and the hourglass over its top.
const Vec3 bladePillars[] = {{-15, 0, 7}, {15, 0, 7}, {-15, 0, -7}, {15, 0, -7}};
constexpr float bladeReach = 1.9f, bladeHeight = 0.75f, pillarWidth = 0.9f;
// The blades' colliders start beyond the pillar box's corners: a turning body overlapping the
// pillar would be tested against it every step for nothing.
constexpr float bladeHub = pillarWidth * 0.5f * 1.4143f + 0.02f;
// Drawn half as big again as its parts, its foot just over the capstone's tip (5.8 up), so a
// chase camera on the sand sees it whole above the pyramid.
constexpr float hourglassScale = 1.5f;
constexpr Vec3 hourglassRest{0, 7.8f, 0}, hourglassRaised{0, 11.0f, 0};
// Stranded Island: patches of tall grass robots can hide in (clear of the urchins and the
// quicksand, which must stay in sight), and the critter by the outcrop.
const Vec3 grassPatches[] = {{-15, 0, -8}, {10, 0, 4.5f}, {-3, 0, 21}, {8, 0, 18}, {-14, 0, 4}};
constexpr int bladesPerPatch = 40;
constexpr float patchRadius = 2.6f;
constexpr Vec3 islandCritter{3, 0, -5};

std::shared_ptr<engine::Mesh> merged(std::string name) { return std::make_shared<engine::Mesh>(std::move(name)); }

void addPart(engine::Mesh& into, const std::shared_ptr<engine::Mesh>& part, Vec3 at, Vec3 euler, Vec3 size) {
    into.append(*part, Mat4::trs(at, Quat::euler(euler), size));
}

void finish(engine::Mesh& m) {
    m.recalculateNormals();
    m.recalculateBounds();
}

GameObject& drawn(engine::Scene& scene, std::string name, GameObject* parent, std::shared_ptr<engine::Mesh> mesh,
                  std::shared_ptr<engine::Material> material) {
    GameObject& o = scene.createObject(std::move(name), parent);
    o.addComponent<engine::MeshFilter>().mesh = std::move(mesh);
    o.addComponent<engine::MeshRenderer>(std::move(material));
    return o;
}

Rotate& spin(GameObject& o, char axis) {
    auto& r = o.addComponent<Rotate>();
    r.x = axis == 'x', r.y = axis == 'y', r.z = axis == 'z';
    return r;
}

// --- Rooftop Rumble ---

std::shared_ptr<engine::Mesh> fanBlades() {
    auto m = merged("Fan Blades");
    auto box = engine::Mesh::cube();
    for (int i = 0; i < 5; ++i) {
        float a = i * 72.0f;
        float r = a * engine::degToRad;
        addPart(*m, box, {std::sin(r) * 0.42f, 0, std::cos(r) * 0.42f}, {0, a, 18}, {0.22f, 0.03f, 0.78f});
    }
    addPart(*m, engine::Mesh::cylinder(12), {}, {}, {0.22f, 0.06f, 0.22f});
    finish(*m);
    return m;
}

void buildFans(ArenaKit& kit) {
    auto blades = fanBlades();
    auto metal = engine::Material::lit(Color{0.78f, 0.80f, 0.84f, 1});
    metal->setFloat("_Glossiness", 0.6f);
    int n = 0;
    for (Vec3 at : acUnits) {
        ++n;
        GameObject& fan = drawn(kit.scene, "Fan " + std::to_string(n), kit.root, blades, metal);
        fan.setPosition(at + Vec3{0, acTop + 0.1f, 0});
        fan.setLocalEulerAngles({0, n * 35.0f, 0});
        spin(fan, 'y');
    }
}

void buildCrane(ArenaKit& kit) {
    auto& s = kit.scene;
    auto yellow = engine::Material::lit(Color{0.95f, 0.72f, 0.12f, 1});
    auto steel = engine::Material::lit(Color{0.25f, 0.26f, 0.29f, 1});
    auto cube = engine::Mesh::cube();
    kit.scenery("Crane Mast", cube, yellow, craneAt + Vec3{0, (craneHeight + craneFoot) * 0.5f, 0},
                {1.2f, craneHeight - craneFoot, 1.2f});
    GameObject& slew = s.createObject("Crane Jib", kit.root);
    slew.setPosition(craneAt + Vec3{0, craneHeight, 0});
    slew.setLocalEulerAngles({0, 225, 0});  // over the roof
    spin(slew, 'y');
    drawn(s, "Cab", &slew, cube, steel).setLocalScale({1.4f, 1.2f, 1.4f});
    GameObject& jib = drawn(s, "Jib", &slew, cube, yellow);
    jib.setLocalPosition({0, 0.9f, jibLength * 0.5f});
    jib.setLocalScale({0.6f, 0.6f, jibLength});
    GameObject& counter = drawn(s, "Counter Jib", &slew, cube, yellow);
    counter.setLocalPosition({0, 0.9f, -2.5f});
    counter.setLocalScale({0.6f, 0.5f, 5});
    drawn(s, "Counterweight", &slew, cube, steel).setLocalPosition({0, 0.3f, -4.3f});
    GameObject& trolley = drawn(s, "Trolley", &slew, cube, steel);
    trolley.setLocalPosition({0, 0.45f, trolleyOut});
    trolley.setLocalScale({0.8f, 0.3f, 0.8f});
    GameObject& hook = s.createObject("Crane Hook", &slew);
    hook.setLocalPosition({0, 0.3f - hookBelow, trolleyOut});
    spin(hook, 'y');  // it turns slowly on its cable
    drawn(s, "Block", &hook, cube, yellow).setLocalScale({0.5f, 0.6f, 0.35f});
    GameObject& curve = drawn(s, "Hook", &hook, engine::Mesh::cylinder(12), steel);
    curve.setLocalPosition({0, -0.55f, 0});
    curve.setLocalEulerAngles({0, 0, 90});
    curve.setLocalScale({0.35f, 0.08f, 0.35f});
    GameObject& cable = s.createObject("Crane Cable", kit.root);
    auto& line = cable.addComponent<engine::LineRenderer>();
    line.width = 0.06f;
    line.color = Color{0.12f, 0.12f, 0.13f, 1};
    auto& follow = cable.addComponent<LineRendered>();
    follow.equiptSpot = engine::ObjectRef(trolley);
    follow.endPoint = engine::ObjectRef(hook);
    follow.lineRenderer = engine::Ref<engine::LineRenderer>(&line);
}

// --- Oil Slick ---

std::shared_ptr<engine::Mesh> valveWheel() {
    auto m = merged("Valve Wheel");
    auto box = engine::Mesh::cube();
    const int rim = 14;
    for (int i = 0; i < rim; ++i) {
        float a = i * 360.0f / rim, r = a * engine::degToRad;
        addPart(*m, box, {std::sin(r) * 0.45f, std::cos(r) * 0.45f, 0}, {0, 0, -a}, {0.23f, 0.08f, 0.08f});
    }
    for (int i = 0; i < 3; ++i) addPart(*m, box, {}, {0, 0, i * 60.0f}, {0.9f, 0.06f, 0.05f});
    addPart(*m, engine::Mesh::cylinder(10), {}, {90, 0, 0}, {0.16f, 0.06f, 0.16f});
    finish(*m);
    return m;
}

// --- Pyramid Panic ---

std::shared_ptr<engine::Mesh> bladeRing() {
    auto m = merged("Blades");
    auto box = engine::Mesh::cube();
    for (int i = 0; i < 3; ++i) {
        float a = i * 120.0f, r = a * engine::degToRad;
        Vec3 out{std::sin(r), 0, std::cos(r)};
        addPart(*m, box, out * (bladeReach * 0.55f), {0, a, 0}, {0.08f, 0.18f, bladeReach * 0.9f});
        addPart(*m, engine::Mesh::cone(4), out * (bladeReach * 1.02f), {90, a, 0}, {0.1f, 0.3f, 0.2f});
    }
    finish(*m);
    return m;
}

void buildBladePillars(ArenaKit& kit) {
    auto& s = kit.scene;
    auto stone = engine::Material::lit(Color{0.78f, 0.66f, 0.48f, 1});
    auto bronze = engine::Material::lit(Color{0.80f, 0.56f, 0.26f, 1});
    bronze->setFloat("_Glossiness", 0.8f);
    auto blades = bladeRing();
    int n = 0;
    for (Vec3 at : bladePillars) {
        ++n;
        GameObject& group = kit.group("Blade Pillar " + std::to_string(n), at);
        kit.solid("Pillar", engine::Mesh::cylinder(14), stone, at + Vec3{0, 1.4f, 0}, {pillarWidth, 1.4f, pillarWidth}, 0, true,
                  &group);
        // A kinematic body: the turning blades shove a robot aside instead of passing through it.
        GameObject& ring = drawn(s, "Blades", &group, blades, bronze);
        ring.setPosition(at + Vec3{0, bladeHeight, 0});
        ring.setLocalEulerAngles({0, n * 40.0f, 0});
        ring.setTag(std::string(tags::hitable));
        ring.addComponent<engine::Rigidbody>().isKinematic = true;
        for (int i = 0; i < 3; ++i) {
            GameObject& edge = s.createObject("Blade Edge", &ring);
            float a = i * 120.0f * engine::degToRad;
            edge.setLocalPosition(Vec3{std::sin(a), 0, std::cos(a)} * ((bladeHub + bladeReach) * 0.5f));
            edge.setLocalEulerAngles({0, i * 120.0f, 0});
            edge.setTag(std::string(tags::hitable));
            edge.addComponent<engine::BoxCollider>().size = {0.12f, 0.2f, bladeReach - bladeHub};
        }
        spin(ring, 'y');
    }
}

std::shared_ptr<engine::Mesh> hourglassFrame() {
    auto m = merged("Hourglass Frame");
    auto cyl = engine::Mesh::cylinder(16);
    addPart(*m, cyl, {0, 1.2f, 0}, {}, {1.5f, 0.08f, 1.5f});
    addPart(*m, cyl, {0, -1.2f, 0}, {}, {1.5f, 0.08f, 1.5f});
    for (int i = 0; i < 3; ++i) {
        float a = i * 120 * engine::degToRad;
        addPart(*m, cyl, {std::sin(a) * 0.62f, 0, std::cos(a) * 0.62f}, {}, {0.09f, 1.2f, 0.09f});
    }
    finish(*m);
    return m;
}

void buildHourglass(ArenaKit& kit) {
    auto& s = kit.scene;
    GameObject& raised = kit.group("Hourglass Raised", hourglassRaised);
    GameObject& rest = kit.group("Hourglass Rest", hourglassRest);
    GameObject& glass = s.createObject("Hourglass", kit.root);
    glass.setPosition(hourglassRest);
    glass.setLocalScale(Vec3::one() * hourglassScale);
    // Gilded, with glowing sand behind a clearer pane: dark wood and pale sand were lost against
    // the stone and the sky.
    auto frame = engine::Material::lit(Color{0.95f, 0.70f, 0.22f, 1});
    frame->setFloat("_Glossiness", 0.8f);
    auto pane = engine::Material::create(engine::Shader::builtin("Transparent"));
    pane->setColor(Color{0.70f, 0.90f, 1.0f, 0.28f});
    auto sand = engine::Material::unlit(Color{1.0f, 0.62f, 0.18f, 1});
    drawn(s, "Frame", &glass, hourglassFrame(), frame);
    auto cone = engine::Mesh::cone(20);
    for (float side : {-1.0f, 1.0f}) {
        GameObject& bulb = drawn(s, "Bulb", &glass, cone, pane);
        bulb.setLocalPosition({0, side * 1.15f, 0});
        bulb.setLocalScale({1.0f, 1.15f, 1.0f});
        bulb.setLocalEulerAngles({side > 0 ? 180.0f : 0.0f, 0, 0});
    }
    GameObject& heap = drawn(s, "Sand", &glass, cone, sand);
    heap.setLocalPosition({0, -1.14f, 0});
    heap.setLocalScale({0.75f, 0.45f, 0.75f});
    // What is left to run, in the top bulb: a funnel of sand narrowing to the neck.
    GameObject& left = drawn(s, "Sand Above", &glass, cone, sand);
    left.setLocalPosition({0, 0.7f, 0});
    left.setLocalScale({0.62f, 0.62f, 0.62f});
    left.setLocalEulerAngles({180, 0, 0});
    auto& mover = glass.addComponent<MoveAround>();
    mover.startMarker = engine::ObjectRef(raised);
    mover.endMarker = engine::ObjectRef(rest);
}

// --- Stranded Island ---

std::shared_ptr<engine::Mesh> grassPatch(std::uint64_t seed) {
    auto m = merged("Tall Grass");
    auto blade = engine::Mesh::cone(4);
    engine::Random rng(seed);
    for (int i = 0; i < bladesPerPatch; ++i) {
        float a = rng.range(0.0f, 6.2831853f), r = patchRadius * std::sqrt(rng.value());
        float h = rng.range(1.1f, 1.9f);
        addPart(*m, blade, {std::sin(a) * r, 0, std::cos(a) * r},
                {rng.range(-14.0f, 14.0f), rng.range(0.0f, 90.0f), rng.range(-14.0f, 14.0f)}, {0.34f, h, 0.12f});
    }
    finish(*m);
    return m;
}

void buildTallGrass(ArenaKit& kit) {
    auto& s = kit.scene;
    auto green = engine::Material::lit(Color{0.50f, 0.78f, 0.30f, 1});
    GameObject& grass = s.createObject("Tall Grass", kit.root);
    std::uint64_t seed = 71;
    int n = 0;
    for (Vec3 at : grassPatches) {
        GameObject& patch = drawn(s, "Grass Patch " + std::to_string(++n), &grass, grassPatch(seed++), green);
        patch.setPosition(at);
    }
    // The switch: a button at the foot of the seam hides the grass for a clear view, or shows it again.
    GameObject& control = s.createObject("Grass Switch", kit.root);
    auto& toggle = control.addComponent<DisableGrass>();
    toggle.grass = engine::ObjectRef(grass);
    GameObject& canvasObject = s.createObject("Island Controls", kit.root);
    auto& canvas = canvasObject.addComponent<engine::ui::Canvas>();
    canvas.referenceResolution = {1280, 720};
    canvas.matchWidthOrHeight = 1;
    canvas.sortingOrder = 3;
    kit::button(s, canvasObject, "Grass Button", {0.5f, 0}, {0, 34}, {112, 40}, "GRASS",
                engine::Binding{engine::ObjectRef(control), "DisableGrass", "press", {}}, kit::controlColour, 18);
}

}  // namespace

void buildRooftopProps(ArenaKit& kit) {
    if (!kit.colliders) return;
    buildFans(kit);
    buildCrane(kit);
    addCritter(kit, rooftopCritter, 60, 11);
}

void buildOilSlickProps(ArenaKit& kit) {
    if (!kit.colliders) return;
    auto wheel = valveWheel();
    // Bright and glossy against the grey steel; dark red read as part of the tank.
    auto red = engine::Material::lit(Color{0.95f, 0.16f, 0.08f, 1});
    red->setFloat("_Glossiness", 0.7f);
    red->setFloat("_Emission", 0.25f);
    auto steel = engine::Material::lit(Color{0.35f, 0.36f, 0.38f, 1});
    int n = 0;
    for (const Valve& v : valves) {
        GameObject& stem = kit.scenery("Valve Stem " + std::to_string(++n), engine::Mesh::cylinder(10), steel, v.at,
                                       {0.14f, 0.22f, 0.14f}, {90, v.heading, 0});
        (void)stem;
        GameObject& w = drawn(kit.scene, "Valve Wheel " + std::to_string(n), kit.root, wheel, red);
        Quat facing = Quat::euler(0, v.heading, 0);
        w.setPosition(v.at + facing * Vec3{0, 0, 0.24f});
        w.setRotation(facing);
        w.setLocalScale(Vec3::one() * valveScale);
        spin(w, 'z');
    }
}

void buildPyramidPanicProps(ArenaKit& kit) {
    if (!kit.colliders) return;
    buildBladePillars(kit);
    buildHourglass(kit);
}

void buildStrandedIslandProps(ArenaKit& kit) {
    if (!kit.colliders) return;
    buildTallGrass(kit);
    addCritter(kit, islandCritter, 200, 13);
}

}  // namespace gearbrawl::content
