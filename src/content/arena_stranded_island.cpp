// "Stranded Island": a round desert island in a turquoise sea under a tropical sun. A ring of
// boulders and driftwood keeps the robots on the beach; inside, a rock outcrop in the middle, a
// palm grove, a castaway's hut, a wrecked boat, washed-up crates, a campfire and an SOS laid out
// in stones make a round arena to circle and ambush in.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/tags.h"
#include "content/arena_hazards.h"
#include "content/arena_kit.h"
#include "content/arena_props.h"
#include "content/arena_sounds.h"
#include "content/arena_textures.h"
#include "content/arenas.h"
#include "content/textures.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/particles/particles.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"

namespace gearbrawl::content {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

constexpr float islandRadius = 28;   // sand to the water's edge
constexpr float ringRadius = 25.5f;  // the boulders' middle line
constexpr int ringStones = 36;
constexpr float seaLevel = -0.35f;
constexpr float seaReach = 350;  // half the side of the sea's square, out to the horizon

struct Materials {
    std::shared_ptr<engine::Material> sand, wetSand, sea, shallows, rock, wood, trunk, leaf, straw, grass,
        sail, fire;
    Color leafColour{0.24f, 0.58f, 0.20f, 1}, coconutColour{0.38f, 0.25f, 0.14f, 1};  // tints of the crowns
};

struct Kit : ArenaKit {
    Materials m;
};

// Drifts the sea's texture so the waves roll in.
class WaveDrift final : public engine::Behaviour {
public:
    engine::Vec2 speed{0.004f, 0.011f};  // texture repeats per second
    GB_FIELDS(WaveDrift, speed);
    void update() override {
        auto* r = object().getComponent<engine::MeshRenderer>();
        if (!r || !r->sharedMaterial()) return;
        auto& m = *r->sharedMaterial();
        m.mainTextureOffset = {std::fmod(m.mainTextureOffset.x + speed.x * deltaTime(), 1.0f),
                               std::fmod(m.mainTextureOffset.y + speed.y * deltaTime(), 1.0f)};
    }
};

// A flat ring facing up, `inner` to `outer` metres from its middle (a square of half side `outer`
// when `square`), textured as a plane `uvSpan` metres across would be; `skirt` hangs a wall of that
// depth from its outer edge. The sea's layers are rings: as full discs stacked under the sand
// each pixel of the island was drawn four times.
std::shared_ptr<engine::Mesh> ring(std::string name, float inner, float outer, float uvSpan, bool square = false,
                                   float skirt = 0) {
    constexpr int segments = 72;  // multiple of 8: a square's corners are among the outer points
    std::vector<Vec3> v, n;
    std::vector<engine::Vec2> uv;
    std::vector<int> t;
    auto add = [&](Vec3 p, Vec3 normal) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back({0.5f + p.x / uvSpan, 0.5f + p.z / uvSpan});
        return static_cast<int>(v.size()) - 1;
    };
    for (int i = 0; i <= segments; ++i) {
        float a = i * 2 * std::numbers::pi_v<float> / segments;
        Vec3 dir{std::sin(a), 0, std::cos(a)};
        float reach = square ? outer / std::max(std::abs(dir.x), std::abs(dir.z)) : outer;
        add(dir * inner, Vec3::up());
        add(dir * reach, Vec3::up());
    }
    for (int i = 0; i < segments; ++i) {
        int a = i * 2;
        t.insert(t.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    if (skirt > 0) {
        int first = static_cast<int>(v.size());
        for (int i = 0; i <= segments; ++i) {
            float a = i * 2 * std::numbers::pi_v<float> / segments;
            Vec3 dir{std::sin(a), 0, std::cos(a)};
            add(dir * outer, dir);
            add(dir * outer - Vec3{0, skirt, 0}, dir);
        }
        for (int i = 0; i < segments; ++i) {
            int a = first + i * 2;
            t.insert(t.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
    }
    auto m = std::make_shared<engine::Mesh>(std::move(name));
    m->setVertices(std::move(v));
    m->setNormals(std::move(n));
    m->setUVs(std::move(uv));
    m->setTriangles(std::move(t));
    m->recalculateBounds();
    return m;
}

// Surf breaking on the beach: a band of foam from the wet sand out over the shallows, densest at
// the water's edge, whose crests roll in as its texture drifts toward the shore.
void buildSurf(Kit& k, float edge) {
    struct Row {
        float radius, height, alpha;
    } rows[] = {{edge - 0.7f, -0.115f, 0}, {edge + 0.05f, -0.115f, 1}, {edge + 3, seaLevel + 0.035f, 0}};
    constexpr int segments = 72;
    std::vector<Vec3> v, n;
    std::vector<engine::Vec2> uv;
    std::vector<Color> c;
    std::vector<int> t;
    for (int i = 0; i <= segments; ++i) {
        float a = i * 2 * std::numbers::pi_v<float> / segments;
        Vec3 dir{std::sin(a), 0, std::cos(a)};
        for (int r = 0; r < 3; ++r) {
            v.push_back(dir * rows[r].radius + Vec3{0, rows[r].height, 0});
            n.push_back(Vec3::up());
            uv.push_back({static_cast<float>(i) / segments, r * 0.5f});
            c.push_back(Color{1, 1, 1, rows[r].alpha});
        }
    }
    for (int i = 0; i < segments; ++i)
        for (int r = 0; r < 2; ++r) {
            int a = i * 3 + r, b = a + 3;
            t.insert(t.end(), {a, a + 1, b + 1, a, b + 1, b});
        }
    auto m = std::make_shared<engine::Mesh>("Surf");
    m->setVertices(std::move(v));
    m->setNormals(std::move(n));
    m->setUVs(std::move(uv));
    m->setColors(std::move(c));
    m->setTriangles(std::move(t));
    m->recalculateBounds();
    auto foam = engine::Material::create(engine::Shader::builtin("Transparent"));
    foam->setColor(Color::white());
    foam->setMainTexture(textures::foam(k.scene.engine()));
    foam->mainTextureScale = {30, 1};  // thirty lengths of crest round the island
    GameObject& surf = k.scenery("Surf", m, foam, {}, {1, 1, 1});
    surf.getComponent<engine::MeshRenderer>()->receiveShadows = false;
    surf.addComponent<WaveDrift>().speed = {0, 0.22f};  // a wave comes in every four and a half seconds
}

void buildIsland(Kit& k) {
    // The walkable floor is a square under the sand; the ring of stones keeps everyone well inside.
    GameObject& ground =
        k.floor("Beach", engine::Mesh::cylinder(72), k.m.sand, {islandRadius * 2, 1, islandRadius * 2});
    ground.setLocalScale({islandRadius * 2, 0.5f, islandRadius * 2});
    if (auto* box = ground.getComponent<engine::BoxCollider>()) box->size = {1, 2, 1};
    // Each layer starts a little inside the one above it and ends where the next one shows.
    const float under = islandRadius - 0.4f, wetEdge = islandRadius + 1.25f, shallowEdge = islandRadius + 8;
    k.scenery("Wet Sand", ring("Wet Sand", under, wetEdge, wetEdge * 2, false, 0.25f), k.m.wetSand,
              {0, -0.13f, 0}, {1, 1, 1});
    GameObject& shallows = k.scenery("Shallows", ring("Shallows", under, shallowEdge, shallowEdge * 2), k.m.shallows,
                                     {0, seaLevel + 0.02f, 0}, {1, 1, 1});
    GameObject& sea = k.scenery("Sea", ring("Sea", shallowEdge - 0.5f, seaReach, seaReach * 2, true), k.m.sea,
                                {0, seaLevel, 0}, {1, 1, 1});
    // Open water shows no crisp shadows, and sparing its look-ups spares most of the screen's.
    for (GameObject* water : {&shallows, &sea}) water->getComponent<engine::MeshRenderer>()->receiveShadows = false;
    sea.addComponent<WaveDrift>();
    buildSurf(k, wetEdge);
}

// Boulders round the beach, with a log washed up every few stones.
void buildRing(Kit& k) {
    GameObject& ring = k.group("Rock Ring");
    engine::Random rng(61);
    for (int i = 0; i < ringStones; ++i) {
        float a = i * (360.0f / ringStones);
        float r = ringRadius + rng.range(-0.4f, 0.4f);
        Vec3 at{std::sin(a * engine::degToRad) * r, 0, std::cos(a * engine::degToRad) * r};
        if (i % 6 == 3) {
            GameObject& log = k.solid("Driftwood " + std::to_string(i / 6 + 1), engine::Mesh::cylinder(12),
                                      k.m.wood, at + Vec3{0, 0.55f, 0}, {1.1f, 2.6f, 1.1f}, 0, true, &ring);
            log.setLocalEulerAngles({0, a, 90});  // lying along the ring
            continue;
        }
        float w = rng.range(4.6f, 5.6f), h = rng.range(1.8f, 2.6f), d = rng.range(2.6f, 3.6f);
        k.solid("Boulder " + std::to_string(i + 1), engine::Mesh::sphere(14, 10), k.m.rock,
                at + Vec3{0, h * 0.32f, 0}, {w, h, d}, a, true, &ring);  // wide along the ring
    }
}

// The grove's pieces, each kind merged into one mesh for all eight palms: drawn as single
// objects, the 144 trunk segments, fronds and coconuts cost a draw per kind and camera and the
// upkeep of as many objects.
struct Grove {
    std::shared_ptr<engine::Mesh> trunks = std::make_shared<engine::Mesh>("Palm Trunks");
    std::shared_ptr<engine::Mesh> crowns = std::make_shared<engine::Mesh>("Palm Crowns");  // coloured per vertex
    std::shared_ptr<engine::Mesh> grass = std::make_shared<engine::Mesh>("Palm Grass");
};

void palm(Kit& k, Grove& g, const std::string& name, Vec3 at, float lean, float heading, float height) {
    // The trunk's foot is what robots hit: a box, drawn with the rest of the trunks.
    GameObject& base = k.scene.createObject(name, k.root);
    base.setPosition(at + Vec3{0, 0.6f, 0});
    base.setLocalEulerAngles({0, heading, 0});
    base.setLocalScale({0.6f, 0.6f, 0.6f});
    if (k.colliders) base.addComponent<engine::BoxCollider>();
    base.setTag(std::string(tags::hitable));
    const engine::Quat turn = engine::Quat::euler(0, heading, 0);
    const engine::Mat4 tree = engine::Mat4::trs(at, turn, Vec3::one());
    auto part = [&](engine::Mesh& into, const std::shared_ptr<engine::Mesh>& shape, Vec3 local, Vec3 euler,
                    Vec3 size, Color tint = Color::white()) {
        into.append(*shape, tree * engine::Mat4::trs(local, engine::Quat::euler(euler), size), tint);
    };
    auto segment = engine::Mesh::cylinder(8), frond = engine::Mesh::sphere(10, 6), nut = engine::Mesh::sphere(10, 8);
    part(*g.trunks, engine::Mesh::cylinder(10), {0, 0.6f, 0}, {}, {0.6f, 0.6f, 0.6f});
    Vec3 top{};
    const int segments = 6;
    for (int i = 0; i < segments; ++i) {
        float tilt = lean * (i + 1) / segments;
        float step = height / segments;
        Vec3 dir{0, std::cos(tilt * engine::degToRad), std::sin(tilt * engine::degToRad)};
        part(*g.trunks, segment, top + dir * (step * 0.5f), {tilt, 0, 0},
             {0.5f - i * 0.04f, step * 0.55f, 0.5f - i * 0.04f});
        top = top + dir * step;
    }
    for (int i = 0; i < 8; ++i) {
        float a = i * 45.0f + (i % 2) * 12;
        Vec3 out{std::sin(a * engine::degToRad) * 1.3f, -0.35f, std::cos(a * engine::degToRad) * 1.3f};
        part(*g.crowns, frond, top + out, {24 + (i % 3) * 8.0f, a, 0}, {0.7f, 0.08f, 3.2f}, k.m.leafColour);
    }
    for (int i = 0; i < 3; ++i) {
        float a = i * 120 * engine::degToRad;
        part(*g.crowns, nut, top + Vec3{std::sin(a) * 0.28f, -0.3f, std::cos(a) * 0.28f}, {}, {0.3f, 0.32f, 0.3f},
             k.m.coconutColour);
    }
    g.grass->append(*engine::Mesh::cylinder(16),
                    engine::Mat4::trs(at + Vec3{0.4f, 0.01f, -0.3f}, engine::Quat::identity(), {3.4f, 0.01f, 2.8f}));
}

void buildGrove(Kit& k) {
    struct Tree {
        Vec3 at;
        float lean, heading, height;
    } trees[] = {{{-12, 0, 3}, 18, 200, 6.5f},   {{-3, 0, 19}, 22, 10, 7},       {{3, 0, -19}, 16, 170, 6},
                 {{13.5f, 0, -1}, 20, 80, 7.5f}, {{-14, 0, -15}, 24, 230, 6.5f}, {{13, 0, 17}, 18, 30, 6},
                 {{-11, 0, -21}, 12, 300, 5.5f}, {{22, 0, 9}, 26, 100, 6}};
    Grove g;
    int n = 0;
    for (const Tree& t : trees) palm(k, g, "Palm " + std::to_string(++n), t.at, t.lean, t.heading, t.height);
    for (auto* m : {g.trunks.get(), g.crowns.get(), g.grass.get()}) m->recalculateBounds();
    GameObject& grove = k.group("Palm Grove");
    k.decor(grove, "Trunks", g.trunks, k.m.trunk, {}, Vec3::one());
    k.decor(grove, "Crowns", g.crowns, k.m.leaf, {}, Vec3::one());
    k.scenery("Grass", g.grass, k.m.grass, {}, Vec3::one());
}

void buildOutcrop(Kit& k) {
    GameObject& rocks = k.group("Skull Rock");
    k.solidMesh("Skull Rock", engine::Mesh::sphere(18, 12), k.m.rock, {0, 1.2f, 2}, {6.5f, 4.2f, 5.2f}, 20,
                &rocks);
    k.solidMesh("Skull Rock Jaw", engine::Mesh::sphere(14, 10), k.m.rock, {-2.6f, 0.6f, -0.6f},
                {3.2f, 2.0f, 2.8f}, 50, &rocks);
    k.solidMesh("Skull Rock Tooth", engine::Mesh::sphere(12, 8), k.m.rock, {2.8f, 0.5f, 0.2f},
                {2.4f, 1.8f, 2.2f}, -10, &rocks);
}

void buildCamp(Kit& k) {
    // The castaway's hut: plank walls under a straw roof.
    GameObject& hut =
        k.solid("Hut", engine::Mesh::cube(), k.m.wood, {-14, 1.2f, 12.5f}, {4.2f, 2.4f, 3.6f}, 35);
    k.decor(hut, "Roof", engine::Mesh::cone(4), k.m.straw, {0, 0.5f, 0}, {1.5f, 0.8f, 1.6f}, {0, 45, 0});
    k.decor(hut, "Door", engine::Mesh::cube(), engine::Material::lit(Color{0.15f, 0.10f, 0.07f, 1}),
            {0.2f, -0.15f, -0.51f}, {0.22f, 0.7f, 0.02f});
    // The wreck: a boat on its side with a broken mast and a torn sail.
    GameObject& hull =
        k.solid("Shipwreck", engine::Mesh::cube(), k.m.wood, {13, 0.9f, -14}, {3.2f, 1.8f, 7.5f}, 30);
    hull.setLocalEulerAngles({0, 30, 14});
    k.decor(hull, "Bow", engine::Mesh::cone(4), k.m.wood, {0, 0, 0.5f}, {0.7f, 0.35f, 0.7f}, {90, 45, 0});
    k.decor(hull, "Keel", engine::Mesh::cube(), engine::Material::lit(Color{0.25f, 0.18f, 0.12f, 1}),
            {0, -0.5f, 0}, {0.2f, 0.1f, 1.05f});
    k.decor(hull, "Mast", engine::Mesh::cylinder(8), k.m.trunk, {0, 1.3f, -0.05f}, {0.07f, 1.0f, 0.03f},
            {0, 0, -30});
    k.decor(hull, "Sail", engine::Mesh::cube(), k.m.sail, {0.45f, 1.45f, -0.05f}, {0.02f, 1.0f, 0.5f},
            {0, 0, -30});
    // Crates the sea brought in.
    struct Crate {
        Vec3 at;
        float size;
    } crates[] = {
        {{16, 0.6f, 10}, 1.2f}, {{17.3f, 0.6f, 11.2f}, 1.2f}, {{16.5f, 1.65f, 10.4f}, 0.9f}};  // one stacked
    int n = 0;
    for (const Crate& c : crates) {
        ++n;
        k.solid("Crate " + std::to_string(n), engine::Mesh::cube(), k.m.wood, c.at, {c.size, c.size, c.size},
                n * 27.0f);
    }
}

void buildCampfire(Kit& k, Vec3 at) {
    GameObject& fire = k.group("Campfire", at);
    for (int i = 0; i < 8; ++i) {
        float a = i * 45 * engine::degToRad;
        k.decor(fire, "Hearth Stone", engine::Mesh::sphere(8, 6), k.m.rock,
                {std::sin(a) * 0.8f, 0.1f, std::cos(a) * 0.8f}, {0.4f, 0.3f, 0.35f});
    }
    for (int i = 0; i < 3; ++i)
        k.decor(fire, "Firewood", engine::Mesh::cylinder(8), k.m.trunk, {0, 0.2f, 0}, {0.14f, 0.5f, 0.14f},
                {0, i * 60.0f, 70});
    GameObject& flame = k.scene.createObject("Flames", &fire);
    flame.setLocalPosition({0, 0.3f, 0});
    flame.setLocalEulerAngles({-90, 0, 0});
    auto& ps = flame.addComponent<engine::ParticleSystem>();
    ps.rateOverTime = 22;
    ps.coneAngle = 14;
    ps.radius = 0.3f;
    ps.startSpeedMin = 1;
    ps.startSpeedMax = 2;
    ps.startLifetimeMin = 0.4f;
    ps.startLifetimeMax = 0.8f;
    ps.startSizeMin = 0.5f;
    ps.startSizeMax = 0.9f;
    ps.startColor = Color{1.0f, 0.64f, 0.24f, 1};
    ps.colorOverLife = {Color::white(), Color{0.6f, 0.15f, 0.05f, 0}};
    ps.sizeOverLife = {1.0f, 0.3f};
    ps.additive = true;
    ps.maxParticles = 40;
    GameObject& smoke = k.scene.createObject("Smoke", &fire);
    smoke.setLocalPosition({0, 1.0f, 0});
    smoke.setLocalEulerAngles({-90, 0, 0});
    auto& puff = smoke.addComponent<engine::ParticleSystem>();
    puff.rateOverTime = 5;
    puff.coneAngle = 8;
    puff.startSpeedMin = 0.8f;
    puff.startSpeedMax = 1.2f;
    puff.startLifetimeMin = 3;
    puff.startLifetimeMax = 4;
    puff.startSizeMin = 0.8f;
    puff.startSizeMax = 1.2f;
    puff.startColor = Color{0.75f, 0.75f, 0.75f, 0.35f};
    puff.colorOverLife = {Color::white(), Color{1, 1, 1, 0}};
    puff.sizeOverLife = {1.0f, 3.0f};
    puff.maxParticles = 30;
}

// "SOS" in stones on the sand, for the planes that never come.
void buildSignal(Kit& k, Vec3 at) {
    GameObject& sos = k.group("SOS", at);
    auto stone = [&](float x, float z) {
        k.decor(sos, "Stone", engine::Mesh::sphere(8, 6), k.m.rock, {x, 0.08f, z}, {0.5f, 0.22f, 0.45f});
    };
    auto letterS = [&](float cx) {
        const float pts[][2] = {{0.6f, 1.2f},  {0, 1.3f},     {-0.6f, 1.0f},  {-0.5f, 0.35f}, {0.2f, 0},
                                {0.6f, -0.5f}, {0.4f, -1.1f}, {-0.3f, -1.3f}, {-0.7f, -1.0f}};
        for (auto& p : pts) stone(cx + p[0], p[1]);
    };
    letterS(-2.2f);
    for (int i = 0; i < 10; ++i) {
        float a = i * 36 * engine::degToRad;
        stone(std::cos(a) * 0.75f, std::sin(a) * 1.25f);
    }
    letterS(2.2f);
}

// Other islands on the horizon.
void buildHorizon(Kit& k) {
    engine::Random rng(67);
    for (int i = 0; i < 5; ++i) {
        float a = (i * 72 + rng.range(-20.0f, 20.0f)) * engine::degToRad;
        float dist = rng.range(120.0f, 180.0f), w = rng.range(20.0f, 45.0f);
        k.scenery("Far Island", engine::Mesh::sphere(18, 10), k.m.grass,
                  {std::sin(a) * dist, -3, std::cos(a) * dist}, {w, rng.range(8.0f, 18.0f), w * 0.7f});
    }
}

}  // namespace

void buildStrandedIslandSet(ArenaKit& kit) {
    auto& e = kit.scene.engine();
    Kit k{kit,
          {tiled(Color{0.92f, 0.90f, 0.86f, 1}, textures::sand(e), {8, 8}, 0.05f),
           tiled(Color{0.62f, 0.58f, 0.50f, 1}, textures::sand(e), {8, 8}, 0.5f),
           tiled(Color::white(), textures::water(e), {40, 40}, 0.9f),
           tiled(Color{0.62f, 1.0f, 0.92f, 1}, textures::water(e), {12, 12}, 0.9f),
           tiled(Color::white(), textures::rock(e), {2, 1}, 0.15f),
           tiled(Color::white(), textures::planks(e), {1, 1}, 0.1f),
           tiled(Color::white(), textures::bark(e), {1, 3}, 0.05f),
           engine::Material::lit(Color::white()),  // the crowns: fronds and coconuts coloured per vertex
           engine::Material::lit(Color{0.86f, 0.74f, 0.44f, 1}),
           tiled(Color::white(), textures::grass(e), {2, 2}, 0.05f),
           engine::Material::lit(Color{0.92f, 0.90f, 0.84f, 1}),
           engine::Material::unlit(Color{1.0f, 0.7f, 0.3f, 1})}};
    buildIsland(k);
    buildRing(k);
    buildGrove(k);
    buildOutcrop(k);
    buildCamp(k);
    buildCampfire(k, {-4, 0, -10});
    buildSignal(k, {-4, 0.01f, 16});
    buildHorizon(k);
    dressStrandedIsland(kit);
}

void buildStrandedIsland(engine::Scene& scene) {
    ArenaLook look = strandedIslandLook(scene.engine());
    applyLook(scene, look);
    addSun(scene, look);
    ArenaKit kit{scene};
    buildStrandedIslandSet(kit);
    buildStrandedIslandProps(kit);
    placeStrandedIslandHazards(kit);
    addAmbience(kit, ambience::surf, 0.35f);

    // East and west beaches and the two gaps beside the outcrop: open sand to the north and the
    // south of every point.
    const Vec3 spawns[] = {{-19, 0, -3}, {19, 0, 3}, {19, 0, -3}, {-19, 0, 3}, {-8, 0, -13}, {8, 0, 13}};
    placeMatch(scene, spawns, {0, 40, -36}, {0, 0, 2});
}

}  // namespace gearbrawl::content
