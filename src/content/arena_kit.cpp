// The pieces every arena shares: solid props, decoration, the look and the match objects.
#include "content/arena_kit.h"

#include <cmath>
#include <string>

#include "common/names.h"
#include "common/play_mode.h"
#include "common/tags.h"
#include "content/computer.h"
#include "content/hud.h"
#include "content/key_bindings.h"
#include "content/key_map.h"
#include "content/robots.h"
#include "content/session.h"
#include "content/tuning.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/settings.h"
#include "engine/render/renderer.h"
#include "match/Deathmatch.h"
#include "match/Respawn.h"

namespace gearbrawl::content {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

// Common first step of solid, solidMesh, decor, scenery and floor: an object with a mesh and a
// material, and nothing else. Placement, scale, colliders and tags are left to the caller. With a
// shelf, the filter may end up holding an earlier equal mesh rather than the one passed in; a kit
// whose shelf is null keeps the mesh as given.
GameObject& drawn(const ArenaKit& kit, std::string name, GameObject* parent,
                  std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material) {
    GameObject& o = kit.scene.createObject(std::move(name), parent);
    o.addComponent<engine::MeshFilter>().mesh = kit.shelf ? kit.shelf->shared(std::move(mesh)) : std::move(mesh);
    o.addComponent<engine::MeshRenderer>(std::move(material));
    return o;
}

// Folds an array's raw bytes into the running hash, FNV-1a style: xor a byte, then multiply by the
// prime. Element types need to be plain data without padding, since stray bytes would make equal
// arrays hash apart.
template <class T>
void mix(std::size_t& h, const std::vector<T>& values) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
    for (std::size_t i = 0; i < values.size() * sizeof(T); ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    // The count goes in too, so the place where one array ends and the next begins affects the
    // hash.
    h = (h ^ values.size()) * 1099511628211ull;
}

// Decides whether two meshes are interchangeable. It also looks at normals and colours, which the
// hash leaves out, so two meshes that differ only there hash alike but stay separate.
bool sameData(const engine::Mesh& a, const engine::Mesh& b) {
    return a.vertices() == b.vertices() && a.triangles() == b.triangles() && a.uv() == b.uv() &&
           a.normals() == b.normals() && a.colors() == b.colors();
}

}  // namespace

// The first mesh of each shape is kept and returned for later equals; null comes straight back and
// is never stored. The hash is taken once, on arrival, so a mesh should not be edited after this:
// the stored hash would go stale and the change would show on every object sharing it.
std::shared_ptr<engine::Mesh> MeshShelf::shared(std::shared_ptr<engine::Mesh> mesh) {
    if (!mesh) return mesh;
    std::size_t h = 14695981039346656037ull;
    mix(h, mesh->vertices());
    mix(h, mesh->triangles());
    mix(h, mesh->uv());
    // Comparing hashes first spares the full comparison for nearly all entries. A matching hash
    // alone is not proof of equality, so the data still decides, unless it is the very same mesh.
    for (const auto& [hash, kept] : meshes_)
        if (hash == h && (kept == mesh || sameData(*kept, *mesh))) return kept;
    meshes_.emplace_back(h, mesh);
    return mesh;
}

// Position is set in the world, but heading and size are local, so a turned or scaled parent adds
// its own to them. Without a parent the object goes under the kit's root.
GameObject& ArenaKit::solid(std::string name, std::shared_ptr<engine::Mesh> mesh,
                            std::shared_ptr<engine::Material> material, Vec3 position, Vec3 size,
                            float heading, bool hitable, GameObject* parent) {
    GameObject& o =
        drawn(*this, std::move(name), parent ? parent : root, std::move(mesh), std::move(material));
    o.setPosition(position);
    o.setLocalEulerAngles({0, heading, 0});
    o.setLocalScale(size);
    if (colliders) o.addComponent<engine::BoxCollider>();  // unit box scaled with the object
    if (hitable) o.setTag(std::string(tags::hitable));
    return o;
}

GameObject& ArenaKit::solidMesh(std::string name, std::shared_ptr<engine::Mesh> mesh,
                                std::shared_ptr<engine::Material> material, Vec3 position, Vec3 size,
                                float heading, GameObject* parent) {
    GameObject& o = drawn(*this, std::move(name), parent ? parent : root, mesh, std::move(material));
    o.setPosition(position);
    o.setLocalEulerAngles({0, heading, 0});
    o.setLocalScale(size);
    if (colliders) {
        auto& hull = o.addComponent<engine::MeshCollider>();
        // Read back from the filter because the shelf may have swapped the mesh. Shape and
        // collider then hold the same pointer, which shareMeshes relies on to move both together.
        hull.mesh = o.getComponent<engine::MeshFilter>()->mesh;
        hull.convex = true;
    }
    o.setTag(std::string(tags::hitable));
    return o;
}

GameObject& ArenaKit::decor(GameObject& parent, std::string name, std::shared_ptr<engine::Mesh> mesh,
                            std::shared_ptr<engine::Material> material, Vec3 localPosition, Vec3 localScale,
                            Vec3 euler) {
    GameObject& o = drawn(*this, std::move(name), &parent, std::move(mesh), std::move(material));
    o.setLocalPosition(localPosition);
    o.setLocalScale(localScale);
    o.setLocalEulerAngles(euler);
    return o;
}

GameObject& ArenaKit::scenery(std::string name, std::shared_ptr<engine::Mesh> mesh,
                              std::shared_ptr<engine::Material> material, Vec3 position, Vec3 scale,
                              Vec3 euler) {
    GameObject& o = drawn(*this, std::move(name), root, std::move(mesh), std::move(material));
    o.setPosition(position);
    o.setLocalScale(scale);
    o.setLocalEulerAngles(euler);
    o.getComponent<engine::MeshRenderer>()->castShadows = false;
    return o;
}

GameObject& ArenaKit::group(std::string name, Vec3 position) {
    GameObject& o = scene.createObject(std::move(name), root);
    o.setPosition(position);
    return o;
}

// The object is never scaled, so the mesh must already be built at full size; the size here only
// sets the height and the collider.
GameObject& ArenaKit::floor(std::string name, std::shared_ptr<engine::Mesh> mesh,
                            std::shared_ptr<engine::Material> material, Vec3 size) {
    GameObject& o = drawn(*this, std::move(name), root, std::move(mesh), std::move(material));
    // Half the thickness down puts the top at 0: a floor 2 thick is centred at -1.
    o.setPosition({0, -size.y * 0.5f, 0});
    if (colliders) o.addComponent<engine::BoxCollider>().size = size;
    return o;
}

std::shared_ptr<engine::Material> tiled(Color colour, std::shared_ptr<engine::Texture> texture,
                                        engine::Vec2 tiling, float gloss) {
    auto m = engine::Material::lit(colour, std::move(texture));
    m->mainTextureScale = tiling;
    m->setFloat("_Glossiness", gloss);
    return m;
}

std::shared_ptr<engine::Material> gradientSky(engine::Engine& engine, std::string name, Color top,
                                              Color horizon, Color ground, float sunSize) {
    auto sky = engine::Material::create(engine::Shader::find(engine.resources(), "Skybox"));
    sky->name = "Sky of " + name;
    sky->setColor("_SkyTint", top);
    sky->setColor("_HorizonColor", horizon);
    sky->setColor("_GroundColor", ground);
    sky->setFloat("_SunSize", sunSize);
    return sky;
}

// These are the renderer's settings, not the scene's own, so the look applied last is the one that
// shows.
void applyLook(engine::Scene& scene, const ArenaLook& look) {
    auto& rs = engine::rendererOf(scene.engine()).settings();
    rs.skybox = look.sky;
    rs.ambientLight = look.ambient;
    rs.fog = look.fog;
    // Fog thickens with the square of distance times density: at 0.01, something 100 away keeps
    // about exp(-1), or 37%, of its own colour.
    rs.fogMode = engine::FogMode::exponentialSquared;
    rs.fogColor = look.fogColour;
    rs.fogDensity = look.fogDensity;
    // One shadow map over the whole arena, shared by both players' cameras.
    rs.shadowAreaCentre = {0, 0, 0};
    rs.shadowAreaRadius = look.shadowRadius;
}

GameObject& addSun(engine::Scene& scene, const ArenaLook& look, GameObject* parent) {
    GameObject& sun = scene.createObject("Sun", parent);
    sun.setLocalEulerAngles(look.sunEuler);
    auto& light = sun.addComponent<engine::Light>();
    light.color = look.sunColour;
    light.intensity = look.sunIntensity;
    return sun;
}

// Catches duplicates that separate kits, or objects made without a kit, left behind. The shelf
// lives only for this pass; the kept meshes live on through the filters that hold them.
void shareMeshes(engine::Scene& scene) {
    MeshShelf shelf;
    for (auto* filter : scene.findAllOfType<engine::MeshFilter>(true)) {
        auto kept = shelf.shared(filter->mesh);
        if (kept == filter->mesh) continue;
        // The collider must be switched before the filter, since the test compares it with the
        // filter's old mesh. A collider with a different mesh of its own is left alone.
        if (auto* c = filter->object().getComponent<engine::MeshCollider>(); c && c->mesh == filter->mesh) c->mesh = kept;
        filter->mesh = kept;
    }
}

// Call this once the set is built, with at least two spawns, as the robots take the first two
// unchecked. The order inside matters: templates are registered before they are looked up, and the
// HUD exists before the match that refers to it.
void placeMatch(engine::Scene& scene, std::span<const Vec3> spawns, Vec3 overviewFrom, Vec3 overviewAt) {
    auto& e = scene.engine();
    shareMeshes(scene);  // the set is built: props of one shape draw as instances of one mesh
    const Session& s = session(e);
    registerRobotTemplates(e, s.layout);

    GameObject& points = scene.createObject(std::string(names::respawnPoints));
    auto& respawn = points.addComponent<Respawn>();
    respawn.clearance = tuning::spawnClearance;
    int n = 0;
    for (Vec3 at : spawns) {
        GameObject& p = scene.createObject("Spawn " + std::to_string(++n), &points);
        p.setPosition(at);
        respawn.respawnPoints.push_back(engine::ObjectRef(p));
    }

    for (int player : {1, 2}) {
        GameObject* t = robotTemplate(e, player);
        Vec3 at = spawns[static_cast<std::size_t>(player - 1)];
        // Height comes from the template, so a spawn's y counts for its respawn point but not for
        // the robot's first placing.
        Vec3 pos{at.x, t->localPosition().y, at.z};
        // Heading 0 looks along +z, so the angle is taken from the spawn towards the origin: at
        // (-10, 0, 0) it is atan2(10, 0), or 90 degrees, facing +x.
        float heading = std::atan2(-at.x, -at.z) * engine::radToDeg;  // facing the middle of the arena
        GameObject& robot = scene.instantiate(*t, pos, engine::Quat::euler(0, heading, 0));
        robot.setName(t->name());
    }

    MatchHud hud = buildMatchHud(scene, s.layout, overviewFrom, overviewAt);

    GameObject& control = scene.createObject(std::string(names::gamemodeControl));
    control.addComponent<engine::AudioSource>();
    auto& match = control.addComponent<Deathmatch>();
    // These refer to the templates, not to the two robots just placed in the scene.
    match.robot1 = engine::ObjectRef(robotTemplate(e, 1));
    match.robot2 = engine::ObjectRef(robotTemplate(e, 2));
    match.timeBar = engine::ObjectRef(hud.timeBar);
    match.player1KillUI = engine::ObjectRef(hud.killCount1);
    match.player2KillUI = engine::ObjectRef(hud.killCount2);
    match.Player1RespawnCam = engine::ObjectRef(hud.respawnCamera1);
    match.Player2RespawnCam = engine::ObjectRef(hud.respawnCamera2);
    match.endScreen = engine::ObjectRef(hud.endScreen);
    match.explode = e.resources().find<engine::AudioClip>("Sounds/Explosion");
    // The HUD is built first, so its clock can only be given the match here.
    hud.clock->match = engine::Ref<Deathmatch>(&match);
    // Each match binds the keys of the players it has: against the computer, Player 2's keys would
    // nudge the computer's robot.
    installKeyMap(engine::inputOf(e), loadBindings(engine::settingsOf(e)), !playMode::solo(e));
    // Comes last, when the robots, the HUD and the match control are all in the scene.
    if (playMode::solo(e)) computer::joinMatch(scene);
}

}  // namespace gearbrawl::content
