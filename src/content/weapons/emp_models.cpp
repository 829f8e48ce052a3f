// The EMP's shapes, built from unit primitives placed, sized and tinted, then merged by material.
#include "content/weapons/emp_models.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/textures.h"
#include "engine/core/resources.h"
#include "engine/render/renderer.h"

namespace gearbrawl::content::weapons::emp {

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Vec3;

namespace {

// One part: a unit primitive sized, turned (Euler degrees) and placed.
struct Part {
    std::shared_ptr<Mesh> shape;
    Vec3 at;
    Vec3 size;
    Vec3 euler{};
    Color tint = Color::white();
};

// The primitive with its size applied to the normals too (a scale in the matrix would lean them).
Mesh sized(const Part& p) {
    Mesh out;
    std::vector<Vec3> v = p.shape->vertices(), n = p.shape->normals();
    for (Vec3& x : v) x = engine::scale(x, p.size);
    for (Vec3& x : n) x = Vec3{x.x / p.size.x, x.y / p.size.y, x.z / p.size.z}.normalized();
    out.setVertices(std::move(v));
    out.setUVs(p.shape->uv());
    out.setTriangles(p.shape->triangles());
    out.setNormals(std::move(n));
    return out;
}

// A merged mesh, made once per engine under its path.
std::shared_ptr<Mesh> merged(engine::Engine& e, const std::string& path, const std::vector<Part>& parts) {
    if (auto m = e.resources().find<Mesh>(path)) return m;
    auto m = std::make_shared<Mesh>(path);
    for (const Part& p : parts)
        m->append(sized(p), engine::Mat4::trs(p.at, engine::Quat::euler(p.euler), Vec3::one()), p.tint);
    e.resources().add<Mesh>(path, m);
    return m;
}

struct Materials {
    std::shared_ptr<engine::Material> hull;    // dark navy plate
    std::shared_ptr<engine::Material> copper;  // polished coils
    std::shared_ptr<engine::Material> glow;    // the charge's cyan light
};

const Materials& materials(engine::Engine& e) {
    if (auto m = e.resources().find<Materials>("Materials/Emp")) return *m;
    auto m = std::make_shared<Materials>();
    m->hull = engine::Material::lit(Color::white(), textures::metalPlate(e));
    m->hull->setFloat("_Glossiness", 0.5f);
    m->copper = engine::Material::lit(Color{0.86f, 0.5f, 0.26f, 1});
    m->copper->setFloat("_Glossiness", 0.85f);
    m->glow = engine::Material::unlit(Color{0.45f, 0.95f, 1.0f, 1});
    e.resources().add<Materials>("Materials/Emp", m);
    return *m;
}

void draw(GameObject& parent, std::string name, std::shared_ptr<Mesh> mesh, std::shared_ptr<engine::Material> material) {
    auto o = GameObject::createTemplate(std::move(name));
    o->setParent(&parent, false);
    o->addComponent<engine::MeshFilter>().mesh = std::move(mesh);
    o->addComponent<engine::MeshRenderer>(std::move(material));
}

constexpr Color navy{0.2f, 0.25f, 0.36f, 1}, deep{0.12f, 0.14f, 0.2f, 1}, steel{0.62f, 0.65f, 0.7f, 1};
constexpr Vec3 alongZ{90, 0, 0};

}  // namespace

void cannonModel(engine::Engine& e, GameObject& root) {
    const Materials& m = materials(e);
    auto cube = Mesh::cube(), cylinder = Mesh::cylinder(18), sphere = Mesh::sphere(14, 10);
    auto body = merged(e, "Meshes/Emp/Cannon", {
        {cylinder, {0, -0.12f, -0.05f}, {0.64f, 0.05f, 0.64f}, {}, deep},   // turntable
        {cube, {0, 0.0f, -0.12f}, {0.48f, 0.24f, 0.5f}, {}, navy},          // housing
        {cube, {0, 0.14f, -0.16f}, {0.3f, 0.05f, 0.3f}, {}, deep},          // top plate
        {cylinder, {0, 0.03f, 0.36f}, {0.16f, 0.42f, 0.16f}, alongZ, steel},  // barrel
        {cylinder, {0, 0.03f, 0.76f}, {0.26f, 0.04f, 0.26f}, alongZ, deep},   // muzzle collar
        {cylinder, {-0.3f, 0.02f, -0.16f}, {0.13f, 0.14f, 0.13f}, {}, steel},  // capacitors
        {cylinder, {0.3f, 0.02f, -0.16f}, {0.13f, 0.14f, 0.13f}, {}, steel},
    });
    std::vector<Part> coils;
    for (int i = 0; i < 4; ++i)
        coils.push_back({cylinder, {0, 0.03f, 0.14f + 0.13f * static_cast<float>(i)}, {0.24f, 0.035f, 0.24f}, alongZ});
    auto coil = merged(e, "Meshes/Emp/CannonCoils", coils);
    auto lights = merged(e, "Meshes/Emp/CannonGlow", {
        {sphere, {0, 0.03f, 0.8f}, {0.17f, 0.17f, 0.17f}},               // emitter
        {cylinder, {-0.3f, 0.17f, -0.16f}, {0.09f, 0.015f, 0.09f}},      // capacitor caps
        {cylinder, {0.3f, 0.17f, -0.16f}, {0.09f, 0.015f, 0.09f}},
        {cube, {0, 0.0f, 0.135f}, {0.3f, 0.05f, 0.01f}},                   // charge strip on the housing's face
    });
    draw(root, "Housing", body, m.hull);
    draw(root, "Coils", coil, m.copper);
    draw(root, "Emitter", lights, m.glow);
}

void missileModel(engine::Engine& e, GameObject& missile) {
    const Materials& m = materials(e);
    auto cube = Mesh::cube(), cylinder = Mesh::cylinder(16), sphere = Mesh::sphere(12, 8), cone = Mesh::cone(16);
    // Drawn at 1.5 times these sizes: the shot must read at the far end of the roof.
    constexpr float k = 1.5f;
    auto part = [&](std::shared_ptr<Mesh> shape, Vec3 at, Vec3 size, Vec3 euler = {}, Color tint = Color::white()) {
        return Part{std::move(shape), at * k, size * k, euler, tint};
    };
    auto body = merged(e, "Meshes/Emp/Missile", {
        part(cylinder, {0, 0, -0.02f}, {0.22f, 0.3f, 0.22f}, alongZ, navy),
        part(cone, {0, 0, -0.32f}, {0.2f, 0.12f, 0.2f}, {-90, 0, 0}, deep),  // tail cone, pointing back
        part(cube, {0, 0, -0.26f}, {0.42f, 0.02f, 0.14f}, {}, deep),         // fins
        part(cube, {0, 0, -0.26f}, {0.02f, 0.42f, 0.14f}, {}, deep),
    });
    auto lights = merged(e, "Meshes/Emp/MissileGlow", {
        part(sphere, {0, 0, 0.3f}, {0.2f, 0.2f, 0.2f}),                  // charged nose
        part(cylinder, {0, 0, 0.06f}, {0.235f, 0.02f, 0.235f}, alongZ),  // bands
        part(cylinder, {0, 0, -0.12f}, {0.235f, 0.02f, 0.235f}, alongZ),
    });
    missile.addComponent<engine::MeshFilter>().mesh = body;
    missile.addComponent<engine::MeshRenderer>(m.hull);
    draw(missile, "Glow", lights, m.glow);
}

}  // namespace gearbrawl::content::weapons::emp
