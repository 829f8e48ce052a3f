// The glue splat and the spike strip, built from rings and primitives.
#include "content/weapons/area_meshes.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "content/weapons/area_kit.h"
#include "content/weapons/area_tuning.h"

namespace gearbrawl::content::weapons::meshes {

using engine::Color;
using engine::Mat4;
using engine::Mesh;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float twoPi = 2 * std::numbers::pi_v<float>;

// A domed blob: rings from the rim (height 0) to the top (height `h`), its outline wobbling by
// `lobes`. Appended to `v`, `uv` and `t`, centred at `c` in the x-y plane, up being -z.
void blob(std::vector<Vec3>& v, std::vector<Vec2>& uv, std::vector<int>& t, Vec2 c, float radius, float h,
          float phase) {
    constexpr int segments = 40, rings = 4;
    const int base = static_cast<int>(v.size());
    for (int r = 0; r <= rings; ++r) {
        float k = 1 - static_cast<float>(r) / rings;  // 1 at the rim, 0 at the top
        float lift = h * std::sqrt(std::max(0.0f, 1 - k * k));
        for (int s = 0; s < segments; ++s) {
            float a = twoPi * static_cast<float>(s) / segments;
            float wobble = 1 + 0.13f * std::sin(3 * a + phase) + 0.08f * std::sin(7 * a + 2 * phase) +
                           0.05f * std::sin(11 * a + 1.3f);
            float rr = radius * k * (r == rings ? 0 : wobble);
            v.push_back({c.x + rr * std::cos(a), c.y + rr * std::sin(a), -lift});
            uv.push_back({0.5f + 0.5f * rr * std::cos(a), 0.5f + 0.5f * rr * std::sin(a)});
        }
    }
    // Wound so that the faces look toward -z (up once the patch is turned).
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            int a = base + r * segments + s, b = base + r * segments + (s + 1) % segments;
            int ai = a + segments, bi = b + segments;
            t.insert(t.end(), {a, ai, b, b, ai, bi});
        }
}

std::shared_ptr<Mesh> makeGlueSplat() {
    std::vector<Vec3> v;
    std::vector<Vec2> uv;
    std::vector<int> t;
    blob(v, uv, t, {0, 0}, 0.5f, 0.06f, 0.4f);
    // Droplets flung out around the puddle.
    struct Drop {
        float angle, distance, size;
    };
    constexpr Drop drops[] = {{0.3f, 0.58f, 0.06f}, {1.6f, 0.62f, 0.045f}, {2.5f, 0.56f, 0.07f},
                              {3.9f, 0.6f, 0.05f},  {5.1f, 0.57f, 0.065f}};
    for (const Drop& d : drops)
        blob(v, uv, t, {d.distance * std::cos(d.angle), d.distance * std::sin(d.angle)}, d.size, d.size * 0.5f, d.angle);
    auto mesh = std::make_shared<Mesh>("Glue Splat");
    mesh->setVertices(std::move(v));
    mesh->setUVs(std::move(uv));
    mesh->setTriangles(std::move(t));
    mesh->recalculateNormals();
    mesh->recalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> makeSpikeStrip() {
    const float width = area_tuning::stripWidth;
    auto mesh = std::make_shared<Mesh>("Spike Strip");
    const Color plate{0.22f, 0.23f, 0.25f, 1}, rail{0.95f, 0.75f, 0.1f, 1}, steel{0.85f, 0.87f, 0.9f, 1};
    auto cube = Mesh::cube();
    mesh->append(*cube, Mat4::trs({0, 0.03f, 0}, Quat::identity(), {width, 0.06f, 0.5f}), plate);
    for (float z : {-0.25f, 0.25f})
        mesh->append(*cube, Mat4::trs({0, 0.05f, z}, Quat::identity(), {width + 0.04f, 0.07f, 0.06f}), rail);
    // Two staggered rows of spikes, leaning a little outwards so they read from any side.
    auto cone = Mesh::cone(8);
    constexpr int perRow = 11;
    for (int row = 0; row < 2; ++row) {
        float z = row == 0 ? -0.1f : 0.1f;
        float lean = row == 0 ? -14.0f : 14.0f;
        for (int i = 0; i < perRow; ++i) {
            float x = (static_cast<float>(i) + (row == 0 ? 0.25f : 0.75f)) / perRow * (width - 0.2f) - (width - 0.2f) * 0.5f;
            mesh->append(*cone, Mat4::trs({x, 0.06f, z}, Quat::euler({lean, 0, 0}), {0.09f, 0.24f, 0.09f}), steel);
        }
    }
    return mesh;
}

}  // namespace

std::shared_ptr<Mesh> glueSplat(engine::Engine& engine) { return kit::cachedMesh(engine, "Meshes/GlueSplat", makeGlueSplat); }
std::shared_ptr<Mesh> spikeStrip(engine::Engine& engine) { return kit::cachedMesh(engine, "Meshes/SpikeStrip", makeSpikeStrip); }

}  // namespace gearbrawl::content::weapons::meshes
