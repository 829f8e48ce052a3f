// The launchers' and projectiles' shapes, built from unit primitives placed, sized and tinted.
#include "content/weapons/launcher_models.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/textures.h"
#include "engine/render/renderer.h"

namespace gearbrawl::content::weapons::models {

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Vec3;

namespace {

// Unit primitives, made once per engine and shared by every merged mesh.
struct Primitives {
    // The part tables below fit a cylinder one unit across and two long, and a cone whose origin
    // is its base. The missile's tube, sized 0.3 along its axis and centred at z 0, ends at z 0.3,
    // just where its nose cone is placed.
    std::shared_ptr<Mesh> cube = Mesh::cube(), cylinder = Mesh::cylinder(18), cone = Mesh::cone(18),
                          sphere = Mesh::sphere(16, 12);
};

// The reference returned stays valid because the engine's resources keep the set alive after the
// local pointer is gone.
const Primitives& primitives(engine::Engine& e) {
    if (auto p = e.resources().find<Primitives>("Meshes/Launchers/Primitives")) return *p;
    auto p = std::make_shared<Primitives>();
    e.resources().add<Primitives>("Meshes/Launchers/Primitives", p);
    return *p;
}

// One part of a merged mesh: a unit primitive scaled, turned (Euler degrees) and placed.
struct Part {
    // A reference, not a copy, so it must name a pointer that outlives the part, such as a member
    // of the registered Primitives. A mesh made on the spot would be left dangling once the part
    // is copied into a vector.
    const std::shared_ptr<Mesh>& shape;
    Vec3 at;
    Vec3 size;
    // A turn of 90 about x lays a primitive's y axis along +z, so barrels and tips point forward;
    // -90 points them back, as for the exhaust.
    Vec3 euler{};
    Color tint = Color::white();
};

// The part's primitive with its size applied, normals included (a scale in the append's matrix
// would lean the normals of sloped faces).
Mesh sized(const Part& p) {
    Mesh out;
    // Copies, because the primitive is shared by the other meshes and must keep its unit size.
    std::vector<Vec3> v = p.shape->vertices(), n = p.shape->normals();
    for (Vec3& x : v) x = engine::scale(x, p.size);
    // Normals are divided by the size where points are multiplied by it, which keeps them square
    // to a stretched face. With size (2, 1, 1), a normal of (0.71, 0.71, 0) becomes (0.35, 0.71,
    // 0), then (0.45, 0.89, 0) at unit length. No component of size may be zero.
    for (Vec3& x : n) x = Vec3{x.x / p.size.x, x.y / p.size.y, x.z / p.size.z}.normalized();
    out.setVertices(std::move(v));
    out.setUVs(p.shape->uv());
    // The corner order is kept as it is, so sizes must be positive; a single negative one would
    // turn the faces inside out.
    out.setTriangles(p.shape->triangles());
    out.setNormals(std::move(n));
    return out;
}

// Bakes the parts into one mesh, each tint going in with its part. Size is applied before the
// turn, along the primitive's own axes, so the length of a barrel turned to face forward is its
// size in y, not z.
std::shared_ptr<Mesh> merge(std::string name, const std::vector<Part>& parts) {
    auto m = std::make_shared<Mesh>(std::move(name));
    for (const Part& p : parts)
        m->append(sized(p), engine::Mat4::trs(p.at, engine::Quat::euler(p.euler), Vec3::one()), p.tint);
    return m;
}

// A mesh made once per engine under a path.
template <class Build>
std::shared_ptr<Mesh> cached(engine::Engine& e, const std::string& path, Build build) {
    // The path alone decides identity: on a hit the build function is not run, so two shapes given
    // the same path would both come out as whichever was built first.
    if (auto m = e.resources().find<Mesh>(path)) return m;
    auto m = build(primitives(e));
    e.resources().add<Mesh>(path, m);
    return m;
}

constexpr Color dark{0.34f, 0.35f, 0.38f, 1}, darker{0.2f, 0.21f, 0.23f, 1}, light{0.62f, 0.63f, 0.66f, 1};
constexpr Color red{0.78f, 0.13f, 0.1f, 1}, olive{0.42f, 0.46f, 0.3f, 1}, brass{0.82f, 0.64f, 0.3f, 1};
constexpr Color offWhite{0.9f, 0.9f, 0.86f, 1}, yellow{0.95f, 0.78f, 0.15f, 1};

// The texture may be null, as for paint and steel, which then show plain colour.
std::shared_ptr<engine::Material> lit(Color c, std::shared_ptr<engine::Texture> t, float gloss) {
    auto m = engine::Material::lit(c, std::move(t));
    m->setFloat("_Glossiness", gloss);
    return m;
}

}  // namespace

// Gunmetal, paint and hazard are white underneath so that texture and part tints set their look.
// Callers share these pointers, so changing a material's settings changes it on every model that
// uses it.
const Materials& materials(engine::Engine& e) {
    if (auto m = e.resources().find<Materials>("Materials/Launchers")) return *m;
    auto m = std::make_shared<Materials>();
    m->gunmetal = lit(Color::white(), textures::metalPlate(e), 0.45f);
    m->paint = lit(Color::white(), nullptr, 0.6f);
    m->steel = lit(Color{0.86f, 0.88f, 0.92f, 1}, nullptr, 0.92f);
    m->hazard = lit(Color::white(), textures::hazardStripes(e), 0.3f);
    m->lamp = engine::Material::unlit(Color{1.0f, 0.25f, 0.15f, 1});
    m->flame = engine::Material::unlit(Color{1.0f, 0.7f, 0.3f, 1});
    e.resources().add<Materials>("Materials/Launchers", m);
    return *m;
}

// Returns the new child so that a caller can adjust it further, as mortarBody does with its scale.
GameObject& addModel(GameObject& parent, std::string name, std::shared_ptr<Mesh> mesh,
                     std::shared_ptr<engine::Material> material, Vec3 at) {
    auto o = GameObject::createTemplate(std::move(name));
    o->setParent(&parent, false);
    o->setLocalPosition(at);
    drawOn(*o, std::move(mesh), std::move(material));
    return *o;
}

// Adds a fresh filter and renderer without looking for existing ones, so call it once per object;
// a second mesh or material needs a child made with addModel.
void drawOn(GameObject& object, std::shared_ptr<Mesh> mesh, std::shared_ptr<engine::Material> material) {
    object.addComponent<engine::MeshFilter>().mesh = std::move(mesh);
    object.addComponent<engine::MeshRenderer>(std::move(material));
}

// The blade lies flat in the xz plane because the cylinders keep their upright y axis. The hub is
// thicker than the disc, so it stands out on both faces.
std::shared_ptr<Mesh> sawBlade(engine::Engine& e) {
    return cached(e, "Meshes/Launchers/SawBlade", [](const Primitives& p) {
        std::vector<Part> parts{{p.cylinder, {}, {0.8f, 0.018f, 0.8f}},
                                {p.cylinder, {}, {0.22f, 0.032f, 0.22f}, {}, Color{0.35f, 0.36f, 0.4f, 1}}};
        // Teeth: squares turned corner-out round the rim; six lightening holes nearer the hub.
        for (int i = 0; i < 16; ++i) {
            // Degrees for the tooth's own turn, radians for its place on the rim: tooth 4 has a =
            // 90, so it sits at x 0.395, z 0 and is turned by 135. Its centre is just inside the
            // disc's 0.4 radius and its half diagonal is 0.06, so the point reaches about 0.455.
            float a = i * 22.5f, r = a * engine::degToRad;
            parts.push_back({p.cube,
                             {std::sin(r) * 0.395f, 0, std::cos(r) * 0.395f},
                             {0.085f, 0.03f, 0.085f},
                             {0, a + 45, 0}});
        }
        for (int i = 0; i < 6; ++i) {
            // Nothing is cut out: the holes are dark discs slightly thicker than the blade (0.022
            // against 0.018), so they show on both faces without sharing a surface with it. They
            // sit at 30, 90 and on to 330 degrees.
            float r = (i * 60.0f + 30) * engine::degToRad;
            parts.push_back({p.cylinder,
                             {std::sin(r) * 0.22f, 0, std::cos(r) * 0.22f},
                             {0.075f, 0.022f, 0.075f},
                             {},
                             Color{0.25f, 0.26f, 0.28f, 1}});
        }
        return merge("Saw Blade", parts);
    });
}

std::shared_ptr<Mesh> loadedSpikes(engine::Engine& e) {
    return cached(e, "Meshes/Launchers/LoadedSpikes", [](const Primitives& p) {
        std::vector<Part> parts;
        // The same three offsets and height as the barrels in spikeGunBody; change both together.
        // The barrels end at z 0.48, so each cone's base at 0.47 is hidden just inside the mouth.
        for (float x : {-0.13f, 0.0f, 0.13f})
            parts.push_back({p.cone, {x, 0.02f, 0.47f}, {0.07f, 0.17f, 0.07f}, {90, 0, 0}});
        return merge("spikes", parts);
    });
}

void sawGunBody(engine::Engine& e, GameObject& root) {
    const Materials& m = materials(e);
    // The two plates leave a slot from y -0.085 to 0.085, and the side walls' inner faces are at x
    // 0.47. A sawBlade centred on the axle at z 0.12 reaches about 0.455 with its teeth, so a
    // wider blade would cut into the walls.
    auto frame = cached(e, "Meshes/Launchers/SawGun", [](const Primitives& p) {
        return merge("Saw Gun", {{p.cube, {0, -0.11f, 0}, {1.0f, 0.05f, 0.72f}, {}, dark},
                                 {p.cube, {0, 0.11f, -0.02f}, {1.0f, 0.05f, 0.68f}, {}, dark},
                                 {p.cube, {-0.5f, 0, 0}, {0.06f, 0.27f, 0.72f}, {}, darker},
                                 {p.cube, {0.5f, 0, 0}, {0.06f, 0.27f, 0.72f}, {}, darker},
                                 {p.cube, {0, 0, -0.33f}, {0.94f, 0.27f, 0.2f}, {}, dark},
                                 {p.cylinder, {0, 0, 0.12f}, {0.12f, 0.14f, 0.12f}, {}, light},
                                 {p.cube, {0, 0.17f, -0.28f}, {0.5f, 0.07f, 0.16f}, {}, darker}});
    });
    // A separate mesh because the stripes are another material. The lips sink 0.001 into the
    // plates' outer faces, which leaves no gap.
    auto lips = cached(e, "Meshes/Launchers/SawGunLips", [](const Primitives& p) {
        return merge("Saw Gun Lips", {{p.cube, {0, 0.145f, 0.3f}, {1.0f, 0.022f, 0.12f}},
                                      {p.cube, {0, -0.145f, 0.3f}, {1.0f, 0.022f, 0.12f}}});
    });
    auto lamp = cached(e, "Meshes/Launchers/SawGunLamp", [](const Primitives& p) {
        return merge("Lamp", {{p.cube, {0.36f, 0.215f, -0.28f}, {0.07f, 0.03f, 0.07f}}});
    });
    addModel(root, "Housing", frame, m.gunmetal);
    addModel(root, "Lips", lips, m.hazard);
    addModel(root, "Lamp", lamp, m.lamp);
}

void spikeGunBody(engine::Engine& e, GameObject& root) {
    const Materials& m = materials(e);
    auto body = cached(e, "Meshes/Launchers/SpikeGun", [](const Primitives& p) {
        std::vector<Part> parts{{p.cube, {0, 0, -0.12f}, {0.5f, 0.26f, 0.44f}, {}, dark},
                                {p.cube, {0, 0.16f, -0.08f}, {0.12f, 0.06f, 0.5f}, {}, darker},
                                {p.cube, {0, 0.02f, 0.42f}, {0.44f, 0.15f, 0.08f}, {}, darker},
                                {p.cube, {0, -0.16f, -0.2f}, {0.3f, 0.08f, 0.2f}, {}, darker}};
        // Each barrel runs from z -0.08, inside the receiver, to 0.48, passing through the collar
        // at 0.42.
        for (float x : {-0.13f, 0.0f, 0.13f})
            parts.push_back({p.cylinder, {x, 0.02f, 0.2f}, {0.1f, 0.28f, 0.1f}, {90, 0, 0}, light});
        return merge("Spike Gun", parts);
    });
    // The rear strip is 0.52 wide against the receiver's 0.5, so 0.01 of it stands out on each
    // side instead of flickering in the same plane.
    auto band = cached(e, "Meshes/Launchers/SpikeGunBand", [](const Primitives& p) {
        return merge("Band", {{p.cube, {0, 0.02f, 0.26f}, {0.42f, 0.15f, 0.05f}},
                              {p.cube, {0, 0.06f, -0.12f}, {0.52f, 0.08f, 0.3f}}});
    });
    addModel(root, "Receiver", body, m.gunmetal);
    addModel(root, "Band", band, m.hazard);
}

void cannonBody(engine::Engine& e, GameObject& root) {
    const Materials& m = materials(e);
    // The barrel ends at z 0.73, inside the muzzle ring that spans 0.67 to 0.81, so its end face
    // is covered.
    auto body = cached(e, "Meshes/Launchers/Cannon", [](const Primitives& p) {
        return merge("Cannon", {{p.cylinder, {0, -0.1f, -0.05f}, {0.62f, 0.06f, 0.62f}, {}, darker},
                                {p.cube, {0, 0.02f, -0.12f}, {0.46f, 0.26f, 0.5f}, {}, dark},
                                {p.cylinder, {0, 0.03f, 0.33f}, {0.24f, 0.4f, 0.24f}, {90, 0, 0}, light},
                                {p.cylinder, {0, 0.03f, 0.74f}, {0.32f, 0.07f, 0.32f}, {90, 0, 0}, darker},
                                {p.cylinder, {0, 0.03f, -0.4f}, {0.3f, 0.05f, 0.3f}, {90, 0, 0}, darker}});
    });
    // The red band is 0.26 across on a barrel of 0.24, so it stands 0.01 clear all round; at the
    // same width the two surfaces would fight.
    auto trim = cached(e, "Meshes/Launchers/CannonTrim", [](const Primitives& p) {
        return merge("Cannon Trim", {{p.cylinder, {0, 0.03f, 0.56f}, {0.26f, 0.03f, 0.26f}, {90, 0, 0}, red},
                                     {p.cube, {0.17f, 0.19f, -0.05f}, {0.06f, 0.08f, 0.24f}, {}, red},
                                     {p.cube, {0, 0.155f, -0.14f}, {0.3f, 0.015f, 0.3f}, {}, offWhite}});
    });
    // Each plate is half sunk in the turret's side at x 0.23 and shows 0.015 beyond it.
    auto plates = cached(e, "Meshes/Launchers/CannonPlates", [](const Primitives& p) {
        return merge("Side Plates", {{p.cube, {-0.235f, 0.02f, -0.12f}, {0.02f, 0.2f, 0.42f}},
                                     {p.cube, {0.235f, 0.02f, -0.12f}, {0.02f, 0.2f, 0.42f}}});
    });
    addModel(root, "Turret", body, m.gunmetal);
    addModel(root, "Trim", trim, m.paint);
    addModel(root, "Side Plates", plates, m.hazard);
}

// The numbers here are before the final 0.72 scale. Each child sits at the root's origin, so
// scaling also pulls its parts towards that point: the muzzle ring at height 0.62 ends up near
// 0.45. A part added outside the scaling loop would not line up.
void mortarBody(engine::Engine& e, GameObject& root) {
    const Materials& m = materials(e);
    auto frame = cached(e, "Meshes/Launchers/Mortar", [](const Primitives& p) {
        return merge("Mortar",
                     {{p.cube, {0, -0.12f, -0.05f}, {0.62f, 0.05f, 0.66f}, {}, dark},
                      {p.cube, {0, 0.03f, -0.37f}, {0.22f, 0.3f, 0.2f}, {}, darker},
                      {p.cylinder, {-0.12f, 0.14f, 0.06f}, {0.04f, 0.295f, 0.04f}, {-34, 0, 14}, light},
                      {p.cylinder, {0.12f, 0.14f, 0.06f}, {0.04f, 0.295f, 0.04f}, {-34, 0, -14}, light},
                      {p.cube, {0, 0.2f, -0.02f}, {0.3f, 0.04f, 0.04f}, {}, darker}});
    });
    // Half the tube's length is 0.3, which at 45 degrees is 0.21 up and 0.21 forward. From the
    // centre at y 0.41, z -0.16 that gives y 0.62, z 0.05, where the muzzle ring is placed; move
    // one and the other must follow.
    auto tube = cached(e, "Meshes/Launchers/MortarTube", [](const Primitives& p) {
        // The tube leans 45 degrees forward, its muzzle just short of where the shell appears.
        return merge("Tube", {{p.cylinder, {0, 0.41f, -0.16f}, {0.3f, 0.3f, 0.3f}, {45, 0, 0}, olive},
                              {p.cylinder,
                               {0, 0.62f, 0.05f},
                               {0.36f, 0.035f, 0.36f},
                               {45, 0, 0},
                               Color{0.3f, 0.33f, 0.22f, 1}},
                              {p.cylinder, {0, 0.41f, -0.16f}, {0.315f, 0.03f, 0.315f}, {45, 0, 0}, yellow}});
    });
    auto plate = cached(e, "Meshes/Launchers/MortarPlate", [](const Primitives& p) {
        return merge("Plate Edge", {{p.cube, {0, -0.09f, 0.27f}, {0.62f, 0.02f, 0.06f}}});
    });
    // Kept small, so that from the top slot it leaves its own driver a view over it.
    for (GameObject* part :
         {&addModel(root, "Base", frame, m.gunmetal), &addModel(root, "Tube", tube, m.paint),
          &addModel(root, "Plate Edge", plate, m.hazard)})
        part->setLocalScale(Vec3::one() * 0.72f);
}

void spikeModel(engine::Engine& e, GameObject& spike) {
    // The shaft runs from z -0.36 to 0.24 and the tip starts there, ending at 0.5. Two thin
    // crossed plates make four fins.
    auto mesh = cached(e, "Meshes/Launchers/Spike", [](const Primitives& p) {
        // Thick enough to follow across the arena at its slow pace, with bright fletching.
        return merge("Spike", {{p.cylinder, {0, 0, -0.06f}, {0.075f, 0.3f, 0.075f}, {90, 0, 0}, light},
                               {p.cone, {0, 0, 0.24f}, {0.12f, 0.26f, 0.12f}, {90, 0, 0}},
                               {p.cube, {0, 0, -0.3f}, {0.26f, 0.015f, 0.14f}, {}, red},
                               {p.cube, {0, 0, -0.3f}, {0.015f, 0.26f, 0.14f}, {}, red}});
    });
    drawOn(spike, mesh, materials(e).steel);
}

void missileModel(engine::Engine& e, GameObject& missile) {
    auto mesh = cached(e, "Meshes/Launchers/Missile", [](const Primitives& p) {
        return merge("Missile", {{p.cylinder, {0, 0, 0}, {0.17f, 0.3f, 0.17f}, {90, 0, 0}, offWhite},
                                 {p.cone, {0, 0, 0.3f}, {0.17f, 0.24f, 0.17f}, {90, 0, 0}, red},
                                 {p.cylinder, {0, 0, 0.12f}, {0.175f, 0.02f, 0.175f}, {90, 0, 0}, red},
                                 {p.cube, {0, 0, -0.24f}, {0.38f, 0.012f, 0.15f}, {}, darker},
                                 {p.cube, {0, 0, -0.24f}, {0.012f, 0.38f, 0.15f}, {}, darker},
                                 {p.cylinder, {0, 0, -0.33f}, {0.12f, 0.035f, 0.12f}, {90, 0, 0}, darker}});
    });
    // Turned backwards, the cone starts at z -0.35, just inside the nozzle's end at -0.365, so its
    // flat base is hidden. It is its own mesh because the glow is unlit.
    auto glow = cached(e, "Meshes/Launchers/MissileExhaust", [](const Primitives& p) {
        return merge("Exhaust", {{p.cone, {0, 0, -0.35f}, {0.1f, 0.28f, 0.1f}, {-90, 0, 0}}});
    });
    drawOn(missile, mesh, materials(e).paint);
    addModel(missile, "Exhaust", glow, materials(e).flame);
}

void shellModel(engine::Engine& e, GameObject& shell) {
    // The sphere is stretched along z, which is where the corrected normals of sized matter. The
    // yellow band is a little wider than the sphere, so it shows all round.
    auto mesh = cached(e, "Meshes/Launchers/Shell", [](const Primitives& p) {
        return merge("Shell", {{p.sphere, {}, {0.22f, 0.22f, 0.38f}, {}, olive},
                               {p.cylinder, {0, 0, 0.05f}, {0.226f, 0.02f, 0.226f}, {90, 0, 0}, yellow},
                               {p.cone, {0, 0, 0.16f}, {0.09f, 0.08f, 0.09f}, {90, 0, 0}, brass},
                               {p.cylinder, {0, 0, -0.2f}, {0.08f, 0.08f, 0.08f}, {90, 0, 0}, darker},
                               {p.cube, {0, 0, -0.26f}, {0.22f, 0.012f, 0.09f}, {}, darker},
                               {p.cube, {0, 0, -0.26f}, {0.012f, 0.22f, 0.09f}, {}, darker}});
    });
    drawOn(shell, mesh, materials(e).paint);
}

}  // namespace gearbrawl::content::weapons::models
