// "Rooftop Rumble": a walled roof high above a hazy city at golden hour, with air-conditioning
// units, a water tower and a stairwell to drive around and shove each other into.
#include <cmath>
#include <string>

#include "common/names.h"
#include "common/tags.h"
#include "content/arenas.h"
#include "content/hud.h"
#include "content/robots.h"
#include "content/session.h"
#include "content/textures.h"
#include "content/tuning.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "match/Deathmatch.h"
#include "match/Respawn.h"

namespace gearbrawl::content {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

constexpr float roofHalf = 26;     // the roof is 52 x 52 units, floor at height 0
constexpr float wallHeight = 1.3f;
constexpr float wallThickness = 0.7f;

struct Kit {
    engine::Scene& scene;
    std::shared_ptr<engine::Material> concrete, metal, hazard, darkMetal, tank, glass;
};

GameObject& solid(Kit& k, std::string name, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                  Vec3 position, Vec3 size, float heading = 0, bool hitable = true, GameObject* parent = nullptr) {
    GameObject& o = k.scene.createObject(std::move(name), parent);
    o.setPosition(position);
    o.setLocalEulerAngles({0, heading, 0});
    o.setLocalScale(size);
    o.addComponent<engine::MeshFilter>().mesh = std::move(mesh);
    o.addComponent<engine::MeshRenderer>(std::move(material));
    o.addComponent<engine::BoxCollider>();  // unit box scaled with the object
    if (hitable) o.setTag(std::string(tags::hitable));
    return o;
}

GameObject& decor(Kit& k, GameObject& parent, std::string name, std::shared_ptr<engine::Mesh> mesh,
                  std::shared_ptr<engine::Material> material, Vec3 localPosition, Vec3 localScale, Vec3 euler = {}) {
    GameObject& o = k.scene.createObject(std::move(name), &parent);
    o.setLocalPosition(localPosition);
    o.setLocalScale(localScale);
    o.setLocalEulerAngles(euler);
    o.addComponent<engine::MeshFilter>().mesh = std::move(mesh);
    o.addComponent<engine::MeshRenderer>(std::move(material));
    return o;
}

std::shared_ptr<engine::Material> tiled(Color c, std::shared_ptr<engine::Texture> t, engine::Vec2 tiling, float gloss) {
    auto m = engine::Material::lit(c, std::move(t));
    m->mainTextureScale = tiling;
    m->setFloat("_Glossiness", gloss);
    return m;
}

void buildRoof(Kit& k) {
    GameObject& roof = k.scene.createObject("Roof");
    roof.addComponent<engine::MeshFilter>().mesh = engine::Mesh::box({roofHalf * 2, 1, roofHalf * 2});
    roof.setPosition({0, -0.5f, 0});
    roof.addComponent<engine::MeshRenderer>(k.concrete);
    roof.addComponent<engine::BoxCollider>().size = {roofHalf * 2, 1, roofHalf * 2};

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
        GameObject& wall = solid(k, s.name, engine::Mesh::cube(), k.concrete, s.at, {len, wallHeight, wallThickness},
                                 s.heading);
        decor(k, wall, "Cap", engine::Mesh::cube(), k.hazard, {0, 0.5f + 0.06f / wallHeight, 0},
              {1.0f, 0.12f / wallHeight, 1.15f});
    }
    // A low painted ring marks the middle of the roof.
    GameObject& ring = k.scene.createObject("Helipad");
    ring.setPosition({0, 0.01f, 0});
    ring.setLocalScale({9, 0.01f, 9});
    ring.addComponent<engine::MeshFilter>().mesh = engine::Mesh::cylinder(40);
    ring.addComponent<engine::MeshRenderer>(engine::Material::lit(Color{0.85f, 0.8f, 0.65f, 1}));
    GameObject& inner = k.scene.createObject("Helipad Inner");
    inner.setPosition({0, 0.012f, 0});
    inner.setLocalScale({7.6f, 0.01f, 7.6f});
    inner.addComponent<engine::MeshFilter>().mesh = engine::Mesh::cylinder(40);
    inner.addComponent<engine::MeshRenderer>(tiled(Color{0.5f, 0.5f, 0.5f, 1}, textures::concrete(k.scene.engine()),
                                                   {1, 1}, 0.1f));
}

void buildProps(Kit& k) {
    // Air-conditioning units: metal boxes with a fan on top.
    const Vec3 acUnits[] = {{-10, 0, 8}, {11, 0, -9}, {-7, 0, -16}, {8, 0, 14}};
    int n = 0;
    for (Vec3 at : acUnits) {
        ++n;
        GameObject& unit = solid(k, "AC Unit " + std::to_string(n), engine::Mesh::cube(), k.metal,
                                 at + Vec3{0, 0.8f, 0}, {2.6f, 1.6f, 2.0f}, n * 35.0f);
        decor(k, unit, "Fan Housing", engine::Mesh::cylinder(24), k.darkMetal, {0, 0.52f, 0}, {0.55f, 0.04f, 0.7f});
        decor(k, unit, "Grille", engine::Mesh::cylinder(24), k.metal, {0, 0.56f, 0}, {0.45f, 0.02f, 0.58f});
    }
    // Stairwell with a door, near the north-west corner.
    GameObject& stairs = solid(k, "Stairwell", engine::Mesh::cube(), k.concrete, {-17, 1.7f, 17}, {5, 3.4f, 4}, 0);
    decor(k, stairs, "Door", engine::Mesh::cube(), k.darkMetal, {0, -0.2f, -0.51f}, {0.3f, 0.6f, 0.02f});
    decor(k, stairs, "Roof Slab", engine::Mesh::cube(), k.metal, {0, 0.52f, 0}, {1.08f, 0.05f, 1.1f});
    decor(k, stairs, "Lamp", engine::Mesh::cube(), engine::Material::unlit(Color{1, 0.9f, 0.6f, 1}),
          {0, 0.3f, -0.52f}, {0.12f, 0.06f, 0.02f});

    // Water tower on four legs in the south-east corner; the tank is solid, the legs let robots through.
    GameObject& tower = k.scene.createObject("Water Tower");
    tower.setPosition({18, 0, -18});
    for (int i = 0; i < 4; ++i) {
        float x = (i % 2 ? 1.4f : -1.4f), z = (i / 2 ? 1.4f : -1.4f);
        GameObject& leg = solid(k, "Leg " + std::to_string(i + 1), engine::Mesh::cylinder(10), k.darkMetal,
                                {18 + x, 2.5f, -18 + z}, {0.25f, 2.5f, 0.25f}, 0, true, &tower);
        (void)leg;
    }
    GameObject& tank = solid(k, "Tank", engine::Mesh::cylinder(28), k.tank, {18, 6.5f, -18}, {4.2f, 1.6f, 4.2f}, 0,
                             true, &tower);
    decor(k, tank, "Roof Cone", engine::Mesh::cone(28), k.darkMetal, {0, 1.0f, 0}, {1.05f, 0.5f, 1.05f});

    // Vent pipes and crates scattered as cover.
    const Vec3 vents[] = {{4, 0, -16}, {-4, 0, 15}, {16, 0, 3}};
    n = 0;
    for (Vec3 at : vents) {
        GameObject& vent = solid(k, "Vent " + std::to_string(++n), engine::Mesh::cylinder(16), k.metal,
                                 at + Vec3{0, 0.9f, 0}, {0.9f, 0.9f, 0.9f});
        decor(k, vent, "Cap", engine::Mesh::cone(16), k.darkMetal, {0, 1.05f, 0}, {1.4f, 0.35f, 1.4f});
    }
    const Vec3 crates[] = {{-6, 0, -4}, {-5, 0, -5.3f}, {6.5f, 0, 4.5f}, {-18, 0, 2}};
    n = 0;
    for (Vec3 at : crates) {
        ++n;
        solid(k, "Crate " + std::to_string(n), engine::Mesh::cube(), k.hazard, at + Vec3{0, 0.55f, 0},
              {1.1f, 1.1f, 1.1f}, n * 20.0f);
    }
}

// Buildings around and below the roof; no colliders, fog softens them into the distance.
void buildSkyline(Kit& k) {
    auto& e = k.scene.engine();
    auto facade = tiled(Color{0.85f, 0.85f, 0.9f, 1}, textures::windows(e), {2, 4}, 0.2f);
    auto facadeWarm = tiled(Color{0.95f, 0.86f, 0.78f, 1}, textures::windows(e), {2, 5}, 0.2f);
    GameObject& city = k.scene.createObject("Skyline");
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
        b.addComponent<engine::MeshFilter>().mesh = engine::Mesh::cube();
        auto& r = b.addComponent<engine::MeshRenderer>(i % 3 == 0 ? facadeWarm : facade);
        r.castShadows = false;
    }
}

}  // namespace

void buildRooftopRumble(engine::Scene& scene) {
    auto& e = scene.engine();
    const Session& s = session(e);
    registerRobotTemplates(e, s.layout);

    auto& renderer = engine::rendererOf(e);
    auto& rs = renderer.settings();
    auto sky = engine::Material::create(engine::Shader::find(e.resources(), "Skybox"));
    sky->setColor("_SkyTint", Color{0.30f, 0.48f, 0.78f, 1});
    sky->setColor("_HorizonColor", Color{0.98f, 0.74f, 0.52f, 1});
    sky->setColor("_GroundColor", Color{0.35f, 0.33f, 0.36f, 1});
    rs.skybox = sky;
    rs.ambientLight = Color{0.46f, 0.44f, 0.50f, 1};
    rs.fog = true;
    rs.fogMode = engine::FogMode::exponentialSquared;
    rs.fogColor = Color{0.86f, 0.70f, 0.58f, 1};
    rs.fogDensity = 0.0095f;
    // One shadow map over the whole roof, shared by both players' cameras.
    rs.shadowAreaCentre = {0, 0, 0};
    rs.shadowAreaRadius = roofHalf * 1.3f;

    GameObject& sun = scene.createObject("Sun");
    sun.setLocalEulerAngles({38, -40, 0});
    auto& light = sun.addComponent<engine::Light>();
    light.color = Color{1.0f, 0.88f, 0.72f, 1};
    light.intensity = 1.15f;

    Kit k{scene,
          tiled(Color{0.95f, 0.93f, 0.9f, 1}, textures::concrete(e), {6, 6}, 0.12f),
          tiled(Color{0.92f, 0.94f, 0.98f, 1}, textures::metalPlate(e), {1, 1}, 0.5f),
          tiled(Color::white(), textures::hazardStripes(e), {2, 1}, 0.25f),
          engine::Material::lit(Color{0.22f, 0.23f, 0.26f, 1}),
          tiled(Color{0.62f, 0.36f, 0.26f, 1}, textures::metalPlate(e), {3, 1}, 0.3f),
          engine::Material::lit(Color{0.3f, 0.45f, 0.6f, 1})};
    buildRoof(k);
    buildProps(k);
    buildSkyline(k);

    // Spawn points in the roof's middle band, by the east and west parapets and either side of the
    // helipad. A respawned robot keeps its template's heading (Player 1 north, Player 2 south), so
    // every point leaves open roof ahead of both. The robots start at the first two, facing the
    // middle of the roof.
    GameObject& points = scene.createObject(std::string(names::respawnPoints));
    auto& respawn = points.addComponent<Respawn>();
    respawn.clearance = tuning::spawnClearance;
    const Vec3 spawns[] = {{-21, 0, -8}, {21, 0, 8}, {21, 0, -8}, {-21, 0, 8}, {0, 0, -7}, {0, 0, 7}};
    int n = 0;
    for (Vec3 at : spawns) {
        GameObject& p = scene.createObject("Spawn " + std::to_string(++n), &points);
        p.setPosition(at);
        respawn.respawnPoints.push_back(engine::ObjectRef(p));
    }

    for (int player : {1, 2}) {
        GameObject* t = robotTemplate(e, player);
        Vec3 at = spawns[player - 1];
        Vec3 pos{at.x, t->localPosition().y, at.z};
        float heading = std::atan2(-at.x, -at.z) * engine::radToDeg;  // facing the middle of the roof
        GameObject& robot = scene.instantiate(*t, pos, engine::Quat::euler(0, heading, 0));
        robot.setName(t->name());
    }

    MatchHud hud = buildMatchHud(scene, s.layout, {0, 34, -30}, {0, 0, 2});

    GameObject& control = scene.createObject(std::string(names::gamemodeControl));
    control.addComponent<engine::AudioSource>();
    auto& match = control.addComponent<Deathmatch>();
    match.robot1 = engine::ObjectRef(robotTemplate(e, 1));
    match.robot2 = engine::ObjectRef(robotTemplate(e, 2));
    match.timeBar = engine::ObjectRef(hud.timeBar);
    match.player1KillUI = engine::ObjectRef(hud.killCount1);
    match.player2KillUI = engine::ObjectRef(hud.killCount2);
    match.Player1RespawnCam = engine::ObjectRef(hud.respawnCamera1);
    match.Player2RespawnCam = engine::ObjectRef(hud.respawnCamera2);
    match.endScreen = engine::ObjectRef(hud.endScreen);
    match.explode = e.resources().find<engine::AudioClip>("Sounds/Explosion");
}

}  // namespace gearbrawl::content
