// "Rooftop Rumble": a walled roof high above a hazy city at golden hour, with air-conditioning
// units, a water tower and a stairwell to drive around and shove each other into.
#include <cmath>
#include <string>

#include "content/arena_hazards.h"
#include "content/arena_kit.h"
#include "content/arena_props.h"
#include "content/arenas.h"
#include "content/textures.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"

namespace gearbrawl::content {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

constexpr float roofHalf = 26;  // the roof is 52 x 52 units, floor at height 0
constexpr float wallHeight = 1.3f;
constexpr float wallThickness = 0.7f;

struct Materials {
    std::shared_ptr<engine::Material> concrete, metal, hazard, darkMetal, tank, glass;
    // One mesh per shape: objects that share a mesh and a material are drawn in one go.
    std::shared_ptr<engine::Mesh> cube = engine::Mesh::cube();
    std::shared_ptr<engine::Mesh> fan = engine::Mesh::cylinder(24), leg = engine::Mesh::cylinder(10);
    std::shared_ptr<engine::Mesh> pipe = engine::Mesh::cylinder(16), cap = engine::Mesh::cone(16);
};

struct Kit : ArenaKit {
    Materials m;
};

void buildRoof(Kit& k) {
    GameObject& roof = k.floor("Roof", engine::Mesh::box({roofHalf * 2, 1, roofHalf * 2}), k.m.concrete,
                               {roofHalf * 2, 1, roofHalf * 2});
    // The floor casts onto nothing (everything stands on it), and drawn into the shadow map it
    // would fill nearly every texel of it. It hides the city below it from the players' cameras.
    auto& floor = *roof.getComponent<engine::MeshRenderer>();
    floor.castShadows = false;
    floor.occluder = true;

    // Parapet with a hazard-striped cap on all four sides.
    const float len = roofHalf * 2 + wallThickness;
    struct Side {
        const char* name;
        Vec3 at;
        float heading;
    } sides[4] = {{"Parapet North", {0, wallHeight * 0.5f, roofHalf}, 0},
                  {"Parapet South", {0, wallHeight * 0.5f, -roofHalf}, 0},
                  {"Parapet East", {roofHalf, wallHeight * 0.5f, 0}, 90},
                  {"Parapet West", {-roofHalf, wallHeight * 0.5f, 0}, 90}};
    for (const auto& s : sides) {
        GameObject& wall = k.solid(s.name, k.m.cube, k.m.concrete, s.at,
                                   {len, wallHeight, wallThickness}, s.heading);
        k.decor(wall, "Cap", k.m.cube, k.m.hazard, {0, 0.5f + 0.06f / wallHeight, 0},
                {1.0f, 0.12f / wallHeight, 1.15f});
    }
    // A low painted ring marks the middle of the roof.
    GameObject& ring = k.scene.createObject("Helipad", k.root);
    ring.setPosition({0, 0.01f, 0});
    ring.setLocalScale({9, 0.01f, 9});
    ring.addComponent<engine::MeshFilter>().mesh = engine::Mesh::cylinder(40);
    ring.addComponent<engine::MeshRenderer>(engine::Material::lit(Color{0.85f, 0.8f, 0.65f, 1}));
    GameObject& inner = k.scene.createObject("Helipad Inner", k.root);
    inner.setPosition({0, 0.012f, 0});
    inner.setLocalScale({7.6f, 0.01f, 7.6f});
    inner.addComponent<engine::MeshFilter>().mesh = engine::Mesh::cylinder(40);
    inner.addComponent<engine::MeshRenderer>(
        tiled(Color{0.5f, 0.5f, 0.5f, 1}, textures::concrete(k.scene.engine()), {1, 1}, 0.1f));
}

void buildProps(Kit& k) {
    // Air-conditioning units: metal boxes with a fan on top.
    const Vec3 acUnits[] = {{-10, 0, 8}, {11, 0, -9}, {-7, 0, -16}, {8, 0, 14}};
    int n = 0;
    for (Vec3 at : acUnits) {
        ++n;
        GameObject& unit = k.solid("AC Unit " + std::to_string(n), k.m.cube, k.m.metal,
                                   at + Vec3{0, 0.8f, 0}, {2.6f, 1.6f, 2.0f}, n * 35.0f);
        k.decor(unit, "Fan Housing", k.m.fan, k.m.darkMetal, {0, 0.52f, 0},
                {0.55f, 0.04f, 0.7f});
        k.decor(unit, "Grille", k.m.fan, k.m.metal, {0, 0.56f, 0}, {0.45f, 0.02f, 0.58f});
    }
    // Stairwell with a door, near the north-west corner.
    GameObject& stairs =
        k.solid("Stairwell", k.m.cube, k.m.concrete, {-17, 1.7f, 17}, {5, 3.4f, 4}, 0);
    k.decor(stairs, "Door", k.m.cube, k.m.darkMetal, {0, -0.2f, -0.51f}, {0.3f, 0.6f, 0.02f});
    k.decor(stairs, "Roof Slab", k.m.cube, k.m.metal, {0, 0.52f, 0}, {1.08f, 0.05f, 1.1f});
    k.decor(stairs, "Lamp", k.m.cube, engine::Material::unlit(Color{1, 0.9f, 0.6f, 1}),
            {0, 0.3f, -0.52f}, {0.12f, 0.06f, 0.02f});

    // Water tower on four legs in the south-east corner; the tank is solid, the legs let robots through.
    GameObject& tower = k.scene.createObject("Water Tower", k.root);
    tower.setPosition({18, 0, -18});
    for (int i = 0; i < 4; ++i) {
        float x = (i % 2 ? 1.4f : -1.4f), z = (i / 2 ? 1.4f : -1.4f);
        GameObject& leg = k.solid("Leg " + std::to_string(i + 1), k.m.leg, k.m.darkMetal,
                                  {18 + x, 2.5f, -18 + z}, {0.25f, 2.5f, 0.25f}, 0, true, &tower);
        (void)leg;
    }
    GameObject& tank = k.solid("Tank", engine::Mesh::cylinder(28), k.m.tank, {18, 6.5f, -18},
                               {4.2f, 1.6f, 4.2f}, 0, true, &tower);
    k.decor(tank, "Roof Cone", engine::Mesh::cone(28), k.m.darkMetal, {0, 1.0f, 0}, {1.05f, 0.5f, 1.05f});

    // Vent pipes and crates scattered as cover.
    const Vec3 vents[] = {{4, 0, -16}, {-4, 0, 15}, {16, 0, 3}};
    n = 0;
    for (Vec3 at : vents) {
        GameObject& vent = k.solid("Vent " + std::to_string(++n), k.m.pipe, k.m.metal,
                                   at + Vec3{0, 0.9f, 0}, {0.9f, 0.9f, 0.9f});
        k.decor(vent, "Cap", k.m.cap, k.m.darkMetal, {0, 1.05f, 0}, {1.4f, 0.35f, 1.4f});
    }
    const Vec3 crates[] = {{-6, 0, -4}, {-5, 0, -5.3f}, {6.5f, 0, 4.5f}, {-18, 0, 2}};
    n = 0;
    for (Vec3 at : crates) {
        ++n;
        k.solid("Crate " + std::to_string(n), k.m.cube, k.m.hazard, at + Vec3{0, 0.55f, 0},
                {1.1f, 1.1f, 1.1f}, n * 20.0f);
    }
}

// Buildings around and below the roof; no colliders, fog softens them into the distance.
void buildSkyline(Kit& k) {
    auto& e = k.scene.engine();
    auto facade = tiled(Color{0.85f, 0.85f, 0.9f, 1}, textures::windows(e), {2, 4}, 0.2f);
    auto facadeWarm = tiled(Color{0.95f, 0.86f, 0.78f, 1}, textures::windows(e), {2, 5}, 0.2f);
    GameObject& city = k.scene.createObject("Skyline", k.root);
    engine::Random rng(7);  // the same city every time
    for (int i = 0; i < 56; ++i) {
        float angle = i * (360.0f / 56) + rng.range(-3.0f, 3.0f);
        float dist = rng.range(48.0f, 140.0f);
        float a = angle * engine::degToRad;
        float w = rng.range(10.0f, 22.0f), d = rng.range(10.0f, 22.0f);
        float top = rng.range(-25.0f, dist > 90 ? 45.0f : 18.0f);
        float bottom = -80;
        GameObject& b = k.scene.createObject("Building " + std::to_string(i + 1), &city);
        b.setPosition({std::sin(a) * dist, (top + bottom) * 0.5f, std::cos(a) * dist});
        b.setLocalEulerAngles({0, rng.range(0.0f, 90.0f), 0});
        b.setLocalScale({w, top - bottom, d});
        b.addComponent<engine::MeshFilter>().mesh = k.m.cube;
        auto& r = b.addComponent<engine::MeshRenderer>(i % 3 == 0 ? facadeWarm : facade);
        r.castShadows = false;
    }
}

}  // namespace

void buildRooftopSet(ArenaKit& kit) {
    auto& e = kit.scene.engine();
    Kit k{kit,
          {tiled(Color{0.95f, 0.93f, 0.9f, 1}, textures::concrete(e), {6, 6}, 0.12f),
           tiled(Color{0.92f, 0.94f, 0.98f, 1}, textures::metalPlate(e), {1, 1}, 0.5f),
           tiled(Color::white(), textures::hazardStripes(e), {2, 1}, 0.25f),
           engine::Material::lit(Color{0.22f, 0.23f, 0.26f, 1}),
           tiled(Color{0.62f, 0.36f, 0.26f, 1}, textures::metalPlate(e), {3, 1}, 0.3f),
           engine::Material::lit(Color{0.3f, 0.45f, 0.6f, 1})}};
    buildRoof(k);
    buildProps(k);
    buildSkyline(k);
    dressRooftop(kit);
}

void buildRooftopRumble(engine::Scene& scene) {
    ArenaLook look = rooftopLook(scene.engine());
    applyLook(scene, look);
    addSun(scene, look);
    ArenaKit kit{scene};
    buildRooftopSet(kit);
    buildRooftopProps(kit);
    placeRooftopHazards(kit);

    // Spawn points in the roof's middle band, by the east and west parapets and either side of the
    // helipad: every point leaves open roof ahead of both headings. The robots start at the first
    // two, facing the middle of the roof.
    const Vec3 spawns[] = {{-21, 0, -8}, {21, 0, 8}, {21, 0, -8}, {-21, 0, 8}, {0, 0, -7}, {0, 0, 7}};
    placeMatch(scene, spawns, {0, 34, -30}, {0, 0, 2});
}

}  // namespace gearbrawl::content
