// Shared pieces of the melee templates. The meshes and materials are made once per engine; the
// saw blade is a toothed disc built at run time.
#include "content/weapons/melee_parts.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "content/textures.h"
#include "engine/particles/particles.h"
#include "engine/render/renderer.h"

namespace gearbrawl::content::weapons::melee {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float pi = std::numbers::pi_v<float>;

// A saw blade of diameter 1 in the x-z plane, 0.03 thick, with raked teeth round its rim.
std::shared_ptr<engine::Mesh> toothedDisc(int teeth) {
    const float valley = 0.43f, tip = 0.5f, half = 0.015f;
    std::vector<Vec2> rim;  // (x, z), clockwise seen from above
    for (int i = 0; i < teeth; ++i) {
        // The tip sits three quarters of the way to the next valley, which rakes the tooth: with
        // 24 teeth a step is 15 degrees, so the long back spans 11.25 degrees and the steep front
        // 3.75.
        float a = 2 * pi * static_cast<float>(i) / teeth, step = 2 * pi / teeth;
        rim.push_back({valley * std::sin(a), valley * std::cos(a)});
        rim.push_back({tip * std::sin(a + 0.75f * step), tip * std::cos(a + 0.75f * step)});
    }
    std::vector<Vec3> v, n;
    std::vector<Vec2> uv;
    std::vector<int> t;
    // Appends to the three vertex arrays together so that they stay the same length, and returns
    // the new index for the triangle list. The UV is a flat projection from above: the rim's
    // radius of 0.5 maps to 0 ... 1.
    auto add = [&](Vec3 p, Vec3 normal) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back({p.x + 0.5f, p.z + 0.5f});
        return static_cast<int>(v.size()) - 1;
    };
    const int count = static_cast<int>(rim.size());
    for (float side : {1.0f, -1.0f}) {
        int centre = add({0, side * half, 0}, {0, side, 0});
        // Taken before the rim vertices are added, so rim point i of this face is vertex first +
        // i.
        int first = static_cast<int>(v.size());
        for (Vec2 p : rim) add({p.x, side * half, p.y}, {0, side, 0});
        for (int i = 0; i < count; ++i) {
            // The modulo joins the last rim point back to the first and closes the disc.
            int a = first + i, b = first + (i + 1) % count;
            // Both faces list the rim in the same order, so the lower one swaps a and b to wind
            // clockwise when seen from below, as the upper one does from above.
            if (side > 0)
                t.insert(t.end(), {centre, a, b});
            else
                t.insert(t.end(), {centre, b, a});
        }
    }
    for (int i = 0; i < count; ++i) {
        Vec2 p = rim[static_cast<std::size_t>(i)], q = rim[static_cast<std::size_t>((i + 1) % count)];
        // The edge direction turned a quarter in the x-z plane. It points outward only because the
        // rim runs clockwise; reversing the rim's order would turn these normals inward and flip
        // the winding of every face and wall.
        Vec3 out = Vec3{-(q.y - p.y), 0, q.x - p.x}.normalized();
        int bl = add({q.x, -half, q.y}, out), tl = add({q.x, half, q.y}, out);
        int tr = add({p.x, half, p.y}, out), br = add({p.x, -half, p.y}, out);
        t.insert(t.end(), {bl, tl, tr, bl, tr, br});
    }
    auto mesh = std::make_shared<engine::Mesh>("Saw Blade");
    mesh->setVertices(std::move(v));
    mesh->setNormals(std::move(n));
    mesh->setUVs(std::move(uv));
    mesh->setTriangles(std::move(t));
    return mesh;
}

std::shared_ptr<engine::Material> metal(Color colour, std::shared_ptr<engine::Texture> texture, float gloss) {
    auto m = engine::Material::lit(colour, std::move(texture));
    m->setFloat("_Glossiness", gloss);
    return m;
}

// The kit lives in the resources; this wrapper is how it is kept there.
struct KitAsset {
    Kit kit;
};

}  // namespace

// Finds the kit in the engine's resources or builds and stores it there. The returned reference
// outlives the local pointer only because the resources hold the asset, so it must be added before
// returning. Its meshes and materials are shared: changing one would change every part that uses
// it.
const Kit& kit(engine::Engine& e) {
    constexpr const char* path = "Weapons/Melee Kit";
    if (auto found = e.resources().find<KitAsset>(path)) return found->kit;
    auto asset = std::make_shared<KitAsset>();
    Kit& k = asset->kit;
    k.cube = engine::Mesh::cube();
    k.cylinder = engine::Mesh::cylinder(18);
    k.sphere = engine::Mesh::sphere(16, 10);
    k.cone = engine::Mesh::cone(16);
    k.sawBlade = toothedDisc(24);
    k.steel = metal(Color::rgb(178, 182, 190), textures::metalPlate(e), 0.7f);
    k.darkSteel = metal(Color::rgb(62, 64, 72), textures::metalPlate(e), 0.45f);
    k.redSteel = metal(Color::rgb(168, 44, 38), textures::metalPlate(e), 0.5f);
    k.brass = metal(Color::rgb(205, 160, 70), nullptr, 0.8f);
    k.hazard = metal(Color::white(), textures::hazardStripes(e), 0.3f);
    k.rubber = metal(Color::rgb(30, 30, 34), nullptr, 0.1f);
    k.glow = engine::Material::unlit(Color::rgb(255, 120, 40));
    k.bladeSteel = metal(Color::rgb(215, 220, 228), nullptr, 0.9f);
    e.resources().add<KitAsset>(path, asset);
    return k;
}

// Makes an unscaled node, so whatever hangs below it keeps its own proportions. The names given
// here also form the paths that the swing's curves look up, such as "Mount/Yoke/Pivot", so
// renaming a link means changing its path too.
GameObject& link(GameObject& parent, std::string name, Vec3 position, Vec3 euler) {
    auto o = GameObject::createTemplate(std::move(name));
    o->setParent(&parent, false);
    o->setLocalPosition(position);
    o->setLocalEulerAngles(euler);
    return *o;
}

// A link with something to draw. The scale is set on the node itself, so children of a part
// inherit it: the top saw's hub, 0.22 wide under a blade scaled by 1.1, comes out 0.242 wide.
GameObject& part(GameObject& parent, std::string name, const std::shared_ptr<engine::Mesh>& mesh,
                 const std::shared_ptr<engine::Material>& material, Vec3 position, Vec3 scale, Vec3 euler) {
    GameObject& o = link(parent, std::move(name), position, euler);
    o.setLocalScale(scale);
    o.addComponent<engine::MeshFilter>().mesh = mesh;
    o.addComponent<engine::MeshRenderer>(material);
    return o;
}

namespace {

struct SparkLook {
    const char* path;
    int burst;
    float speedMin, speedMax, lifeMin, lifeMax, sizeMin, sizeMax;
    int flash;  // particles of the bright core at the point of contact
};

// Picked by the numeric value of Sparks, so the rows must stay in the order of that enum.
constexpr SparkLook looks[] = {
    {"Effects/Hammer Sparks", 60, 3, 9, 0.35f, 0.8f, 0.06f, 0.14f, 3},
    {"Effects/Pick Sparks", 32, 2.5f, 7, 0.3f, 0.6f, 0.05f, 0.12f, 2},
    {"Effects/Saw Sparks", 4, 4, 9, 0.2f, 0.4f, 0.05f, 0.11f, 0},
};

}  // namespace

GameObject& sparks(engine::Engine& e, Sparks kind) {
    const SparkLook& look = looks[static_cast<int>(kind)];
    if (GameObject* found = e.resources().findTemplate(look.path)) return *found;
    // The object's name is the path without its first 8 characters, the length of "Effects/":
    // "Effects/Pick Sparks" becomes "Pick Sparks". A new row needs the same prefix.
    GameObject& root = e.resources().createTemplate(look.path, std::string(look.path).substr(8));
    // Hot sparks that cool from white to orange and fall; the longest lived end the effect.
    auto& ps = root.addComponent<engine::ParticleSystem>();
    ps.looping = false;
    ps.duration = 0.05f;
    ps.rateOverTime = 0;
    // With the steady rate at 0, all sparks come from this one burst at time 0.
    ps.bursts = {{0, look.burst}};
    ps.shape = engine::EmitterShape::sphere;
    ps.radius = 0.08f;
    ps.startSpeedMin = look.speedMin;
    ps.startSpeedMax = look.speedMax;
    ps.startLifetimeMin = look.lifeMin;
    ps.startLifetimeMax = look.lifeMax;
    ps.startSizeMin = look.sizeMin;
    ps.startSizeMax = look.sizeMax;
    ps.gravityModifier = 1.4f;
    ps.drag = 0.8f;
    ps.startColor = Color{1.0f, 0.93f, 0.7f, 1};
    ps.colorOverLife = {Color::white(), Color{1.0f, 0.35f, 0.05f, 0}};
    ps.sizeOverLife = {1.0f, 0.4f};
    ps.additive = true;
    ps.simulationSpace = engine::SimulationSpace::world;
    // The cap equals the burst, so raising one without the other would cut sparks off.
    ps.maxParticles = look.burst;
    ps.stopAction = engine::StopAction::destroyObject;
    if (look.flash > 0) {
        auto& flash = link(root, "Flash").addComponent<engine::ParticleSystem>();
        flash.looping = false;
        flash.duration = 0.05f;
        flash.rateOverTime = 0;
        flash.bursts = {{0, look.flash}};
        flash.shape = engine::EmitterShape::sphere;
        flash.radius = 0.05f;
        flash.startSpeedMin = 0;
        flash.startSpeedMax = 0.3f;
        // Shorter than the shortest spark life of the looks that have a flash (0.3 seconds for the
        // pick), so the root does not end the effect while its core is still bright.
        flash.startLifetimeMin = flash.startLifetimeMax = 0.15f;
        flash.startSizeMin = 0.7f;
        flash.startSizeMax = 1.1f;
        flash.startColor = Color{1.0f, 0.85f, 0.55f, 0.9f};
        flash.colorOverLife = {Color::white(), Color{1, 0.5f, 0.2f, 0}};
        flash.sizeOverLife = {0.6f, 1.4f};
        flash.additive = true;
        flash.simulationSpace = engine::SimulationSpace::world;
    }
    return root;
}

namespace {

// A rotation about x only: y and z are held at 0, so angles past 90 degrees come out as meant.
void addTurn(engine::AnimationClip& clip, const std::string& path, engine::AnimationCurve x) {
    clip.add(path, "euler.x", std::move(x));
    clip.add(path, "euler.y", engine::AnimationCurve::constant(0));
    clip.add(path, "euler.z", engine::AnimationCurve::constant(0));
}

// Mirrors a curve about zero. The tangents change sign with the values; otherwise the two curves
// would agree at the keys but drift apart between them. The curve is taken by value, so the
// caller's own is untouched.
engine::AnimationCurve negated(engine::AnimationCurve c) {
    for (auto& k : c.keys) {
        k.value = -k.value;
        k.inTangent = -k.inTangent;
        k.outTangent = -k.outTangent;
    }
    return c;
}

// Writes the same turn to the pivot and its opposite to the level path, if there is one. At a
// pivot angle of 20 the levelled part stands at -20, which cancels out as long as the links
// between them have no rotation of their own.
void addPivotCurves(engine::AnimationClip& clip, const Swing& s, const engine::AnimationCurve& x) {
    addTurn(clip, s.pivotPath, x);
    if (!s.levelPath.empty()) addTurn(clip, s.levelPath, negated(x));
}

}  // namespace

// Builds three clips that meet at the same angles: Idle holds upAngle, Down runs from upAngle to
// downAngle and Up runs back. A change to either angle must reach all of them, and the angle the
// template gives its pivot, or the arm jumps between states.
std::shared_ptr<engine::AnimatorController> swingController(const Swing& s) {
    auto idle = std::make_shared<engine::AnimationClip>();
    idle->name = s.name + " Idle";
    addPivotCurves(*idle, s, engine::AnimationCurve::constant(s.upAngle));

    auto down = std::make_shared<engine::AnimationClip>();
    down->name = s.name + " Down";
    engine::AnimationCurve strike;
    // Twice the average speed as the arriving slope, with 0 at the start, makes the cubic between
    // the keys a plain square curve. From 0 to 80 degrees in 0.2 seconds the slope is 800 degrees
    // a second, and halfway through the time the arm has turned only 20 degrees. downSeconds must
    // be above zero, as it divides here.
    if (s.accelerate) {
        // Starts slowly and is fastest at the blow, as a swung weight is.
        float slope = 2 * (s.downAngle - s.upAngle) / s.downSeconds;
        strike.keys = {{0, s.upAngle, 0, 0}, {s.downSeconds, s.downAngle, slope, 0}};
    } else {
        strike = engine::AnimationCurve::smooth({{0, s.upAngle}, {s.downSeconds, s.downAngle}});
    }
    addPivotCurves(*down, s, strike);

    auto up = std::make_shared<engine::AnimationClip>();
    up->name = s.name + " Up";
    addPivotCurves(*up, s, engine::AnimationCurve::smooth({{0, s.downAngle}, {s.upSeconds, s.upAngle}}));

    auto c = std::make_shared<engine::AnimatorController>();
    c->name = s.name;
    c->addParameter("GoDown", engine::ParameterType::boolean);
    c->addParameter("GoUp", engine::ParameterType::boolean);
    c->addState("Idle", idle);
    c->addState("Down", down);
    c->addState("Up", up);
    using Mode = engine::Condition::Mode;
    // No transition leads back to Idle: after the first strike the arm goes between Down and Up,
    // whose last key is Idle's angle. The parameters are booleans, which stay set until code
    // clears them, so whoever raises one flag must lower the other.
    c->addTransition("Idle", "Down", {{"GoDown", Mode::isTrue}});
    c->addTransition("Up", "Down", {{"GoDown", Mode::isTrue}});
    // Only the rise is given a blend time; it fades from the struck pose into the start of Up.
    c->addTransition("Down", "Up", {{"GoUp", Mode::isTrue}}).duration = s.riseBlend;
    return c;
}

}  // namespace gearbrawl::content::weapons::melee
