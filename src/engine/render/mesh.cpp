// Mesh building: run-time data with checks, normals and bounds, procedural primitives.
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/log.h"

namespace gearbrawl::engine {

// Holds mesh data as parallel arrays, where one index names a vertex's position, normal, texture
// coordinate and colour, plus a list of index triples for the triangles. Positions must be set
// first, because the other setters check their input against the vertex count and refuse what does
// not fit, keeping the old data. Setting triangles also fills in normals when none are there. The
// primitives at the end collect their vertices in a Builder, which hands them to a new mesh
// through those same setters.
void Mesh::clear() {
    vertices_.clear();
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    triangles_.clear();
    bounds_ = {};
    touch();
}

// Data of an unchanged length is kept, so moving the vertices of a finished mesh needs no new
// triangles or texture coordinates. Normals are kept too and not recomputed; call
// recalculateNormals when the shape has changed.
void Mesh::setVertices(std::vector<Vec3> vertices) {
    vertices_ = std::move(vertices);
    // Per-vertex data of another length no longer fits; triangles may point past the end.
    if (normals_.size() != vertices_.size()) normals_.clear();
    if (uvs_.size() != vertices_.size()) uvs_.clear();
    if (colors_.size() != vertices_.size()) colors_.clear();
    // One index past the new end drops the whole list, since the remaining triangles would leave
    // holes. Negative indices need no test here because setTriangles refuses them.
    for (int t : triangles_)
        if (t >= static_cast<int>(vertices_.size())) {
            triangles_.clear();
            break;
        }
    recalculateBounds();
    touch();
}

bool Mesh::setUVs(std::vector<Vec2> uvs) {
    // An empty list is refused as well while the mesh has vertices, so this cannot be used to
    // remove the coordinates.
    if (uvs.size() != vertices_.size()) {
        log::warning("Mesh '" + name + "': " + std::to_string(uvs.size()) + " texture coordinates for " +
                     std::to_string(vertices_.size()) + " vertices; ignored");
        return false;
    }
    uvs_ = std::move(uvs);
    touch();
    return true;
}

// The vectors are stored as given; they are not brought to unit length here.
bool Mesh::setNormals(std::vector<Vec3> normals) {
    if (normals.size() != vertices_.size()) {
        log::warning("Mesh '" + name + "': normal count does not match the vertex count; ignored");
        return false;
    }
    normals_ = std::move(normals);
    touch();
    return true;
}

bool Mesh::setColors(std::vector<Color> colors) {
    if (colors.size() != vertices_.size()) {
        log::warning("Mesh '" + name + "': colour count does not match the vertex count; ignored");
        return false;
    }
    colors_ = std::move(colors);
    touch();
    return true;
}

bool Mesh::setTriangles(std::vector<int> triangles) {
    if (triangles.size() % 3 != 0) {
        log::error("Mesh '" + name + "': triangle index count is not a multiple of 3; ignored");
        return false;
    }
    int n = static_cast<int>(vertices_.size());
    // The whole list is checked before anything is stored, so a bad index leaves the previous
    // triangles untouched.
    for (int t : triangles)
        if (t < 0 || t >= n) {
            log::error("Mesh '" + name + "': triangle index " + std::to_string(t) + " out of range (" +
                       std::to_string(n) + " vertices); ignored");
            return false;
        }
    triangles_ = std::move(triangles);
    // Normals the caller has set survive. They also survive a later change of triangles, as their
    // count still matches then.
    if (normals_.size() != vertices_.size()) recalculateNormals();
    touch();
    return true;
}

// Sums the face normals at each vertex and then normalizes. Triangles that share a vertex are
// therefore shaded smoothly across it; a hard edge needs separate vertices at the same place.
void Mesh::recalculateNormals() {
    normals_.assign(vertices_.size(), Vec3{});
    // Written as i + 2 < size because size - 2 would wrap around for an empty list.
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        // Clockwise front faces seen from outside (left-handed world): the face normal is (b-a) x (c-a).
        Vec3 n = cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        // The cross product is added at its full length, twice the triangle's area, so large faces
        // weigh more than slivers.
        normals_[a] += n;
        normals_[b] += n;
        normals_[c] += n;
    }
    // A vertex without triangles, or whose face normals cancel out, has no direction to normalize
    // and gets up instead.
    for (auto& n : normals_) n = n.lengthSquared() > 0 ? n.normalized() : Vec3::up();
    touch();
}

void Mesh::recalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
    // lies away from it.
    Vec3 lo = vertices_[0], hi = vertices_[0];
    for (const Vec3& v : vertices_) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    // Stored as centre and half size: heights from 0 to 1 give a centre of 0.5 and an extent of
    // 0.5.
    bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void Mesh::append(const Mesh& other, const Mat4& transform, Color tint) {
    int base = vertexCount();
    // An empty mesh takes on colours with its first part. One that has vertices but no colours
    // stays uncoloured, and then neither the other mesh's colours nor the tint is used.
    bool hadColors = !colors_.empty() || base == 0;
    for (std::size_t i = 0; i < other.vertices_.size(); ++i) {
        vertices_.push_back(transform.transformPoint(other.vertices_[i]));
        normals_.push_back(i < other.normals_.size() ? transform.transformDirection(other.normals_[i]).normalized()
                                                     : Vec3::up());
        uvs_.push_back(i < other.uvs_.size() ? other.uvs_[i] : Vec2{});
    }
    if (hadColors) {
        colors_.resize(static_cast<std::size_t>(base), Color::white());
        for (std::size_t i = 0; i < other.vertices_.size(); ++i) {
            Color c = i < other.colors_.size() ? other.colors_[i] : Color::white();
            colors_.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
        }
    }
    // The indices count from the other mesh's first vertex, which now sits at base: with 24
    // vertices already here, its index 3 becomes 27.
    for (int t : other.triangles_) triangles_.push_back(base + t);
    recalculateBounds();
    touch();
}

// --- primitives ---
namespace {

struct Builder {
    std::vector<Vec3> v, n;
    std::vector<Vec2> uv;
    std::vector<int> t;
    // Returns the new vertex's index for use in the triangle list.
    int add(Vec3 p, Vec3 normal, Vec2 texcoord) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(texcoord);
        return static_cast<int>(v.size()) - 1;
    }
    // A quad with corners in clockwise order seen from the front (left-handed, like the world).
    void quad(int a, int b, int c, int d) { t.insert(t.end(), {a, b, c, a, c, d}); }
    // Moves the arrays out, so a Builder makes one mesh.
    std::shared_ptr<Mesh> build(std::string name) {
        auto m = std::make_shared<Mesh>(std::move(name));
        m->setVertices(std::move(v));
        m->setNormals(std::move(n));
        m->setUVs(std::move(uv));
        // Set last: the indices are checked against the vertices, and the normals already in place
        // keep setTriangles from computing its own.
        m->setTriangles(std::move(t));
        return m;
    }
};

constexpr float pi = std::numbers::pi_v<float>;

}  // namespace

// Every face has its own four corners, 24 in all, so that normals stay flat and each face shows
// the full texture.
std::shared_ptr<Mesh> Mesh::box(Vec3 size) {
    Builder b;
    Vec3 h = size * 0.5f;
    // Each face: normal, and two axes (right, up) seen from outside.
    struct Face {
        Vec3 n, r, u;
    };
    // In each row up x right must equal the normal, as in (0, 1, 0) x (1, 0, 0) = (0, 0, -1);
    // otherwise the corner order below makes the face point inward.
    const Face faces[] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    for (const Face& f : faces) {
        Vec3 c = scale(f.n, h), r = scale(f.r, h), u = scale(f.u, h);
        int i0 = b.add(c - r - u, f.n, {0, 0});
        int i1 = b.add(c - r + u, f.n, {0, 1});
        int i2 = b.add(c + r + u, f.n, {1, 1});
        int i3 = b.add(c + r - u, f.n, {1, 0});
        b.quad(i0, i1, i2, i3);
    }
    return b.build("Cube");
}

std::shared_ptr<Mesh> Mesh::cube() { return box({1, 1, 1}); }

// A sphere of radius 0.5. Counts too small to enclose a volume are raised to 3 segments and 2
// rings.
std::shared_ptr<Mesh> Mesh::sphere(int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Builder b;
    for (int r = 0; r <= rings; ++r) {
        float phi = pi * static_cast<float>(r) / rings;  // 0 at the top
        // One column more than there are segments: the last lies on the first but carries u = 1
        // instead of 0, so the texture does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            float th = 2 * pi * static_cast<float>(s) / segments;
            Vec3 n{std::sin(phi) * std::sin(th), std::cos(phi), std::sin(phi) * std::cos(th)};
            b.add(n * 0.5f, n, {static_cast<float>(s) / segments, 1 - static_cast<float>(r) / rings});
        }
    }
    int row = segments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // a is on the upper row and c straight below it. At the poles a row shrinks to one
            // point, so one triangle of each quad there has no area.
            int a = r * row + s, c = a + row;
            b.quad(a, c, c + 1, a + 1);
        }
    return b.build("Sphere");
}

// Radius 0.5 and height 2, centred on the origin.
std::shared_ptr<Mesh> Mesh::cylinder(int segments) {
    segments = std::max(segments, 3);
    Builder b;
    for (int s = 0; s <= segments; ++s) {
        float th = 2 * pi * static_cast<float>(s) / segments;
        Vec3 n{std::sin(th), 0, std::cos(th)};
        float u = static_cast<float>(s) / segments;
        b.add(n * 0.5f + Vec3{0, 1, 0}, n, {u, 1});
        b.add(n * 0.5f + Vec3{0, -1, 0}, n, {u, 0});
    }
    for (int s = 0; s < segments; ++s) {
        // Vertices were added in pairs, top then bottom: for s = 3 the quad is 6, 7, 9, 8.
        int a = s * 2;
        b.quad(a, a + 1, a + 3, a + 2);
    }
    // The caps get vertices of their own, because the rim needs a normal along the axis here and a
    // sideways one on the wall.
    for (int cap = 0; cap < 2; ++cap) {
        float y = cap == 0 ? 1.0f : -1.0f;
        Vec3 n{0, y, 0};
        int centre = b.add({0, y, 0}, n, {0.5f, 0.5f});
        int first = static_cast<int>(b.v.size());
        for (int s = 0; s <= segments; ++s) {
            float th = 2 * pi * static_cast<float>(s) / segments;
            b.add({std::sin(th) * 0.5f, y, std::cos(th) * 0.5f}, n, {0.5f + std::sin(th) * 0.5f, 0.5f + std::cos(th) * 0.5f});
        }
        for (int s = 0; s < segments; ++s) {
            // The bottom is seen from below, where the same rim order runs the other way round, so
            // its triangles are reversed.
            if (cap == 0)
                b.t.insert(b.t.end(), {centre, first + s, first + s + 1});
            else
                b.t.insert(b.t.end(), {centre, first + s + 1, first + s});
        }
    }
    return b.build("Cylinder");
}

// The base, of radius 0.5, lies at y = 0 and the tip at y = 1, so unlike the cylinder it is not
// centred on the origin.
std::shared_ptr<Mesh> Mesh::cone(int segments) {
    segments = std::max(segments, 3);
    Builder b;
    // Used as the normal's y it makes the normal perpendicular to the side: (1, 0.5) against the
    // line to the tip (-0.5, 1) gives -0.5 + 0.5 = 0.
    float slope = 0.5f;  // radius over height
    for (int s = 0; s < segments; ++s) {
        float t0 = 2 * pi * static_cast<float>(s) / segments, t1 = 2 * pi * static_cast<float>(s + 1) / segments;
        float tm = (t0 + t1) * 0.5f;
        Vec3 n0 = Vec3{std::sin(t0), slope, std::cos(t0)}.normalized();
        Vec3 n1 = Vec3{std::sin(t1), slope, std::cos(t1)}.normalized();
        Vec3 nm = Vec3{std::sin(tm), slope, std::cos(tm)}.normalized();
        int a = b.add({std::sin(t0) * 0.5f, 0, std::cos(t0) * 0.5f}, n0, {static_cast<float>(s) / segments, 0});
        int c = b.add({std::sin(t1) * 0.5f, 0, std::cos(t1) * 0.5f}, n1, {static_cast<float>(s + 1) / segments, 0});
        // Each segment has its own tip vertex, with the normal of the segment's middle, since a
        // single shared tip could not face every side.
        int tip = b.add({0, 1, 0}, nm, {(static_cast<float>(s) + 0.5f) / segments, 1});
        b.t.insert(b.t.end(), {a, c, tip});
    }
    int centre = b.add({0, 0, 0}, {0, -1, 0}, {0.5f, 0.5f});
    int first = static_cast<int>(b.v.size());
    for (int s = 0; s <= segments; ++s) {
        float th = 2 * pi * static_cast<float>(s) / segments;
        b.add({std::sin(th) * 0.5f, 0, std::cos(th) * 0.5f}, {0, -1, 0}, {0.5f + std::sin(th) * 0.5f, 0.5f + std::cos(th) * 0.5f});
    }
    for (int s = 0; s < segments; ++s) b.t.insert(b.t.end(), {centre, first + s + 1, first + s});
    return b.build("Cone");
}

std::shared_ptr<Mesh> Mesh::capsule(int segments) {
    segments = std::max(segments, 4);
    int half = segments / 2;
    Builder b;
    // Rings from the top pole to the bottom pole; the upper hemisphere is raised by 0.5, the lower lowered.
    int rings = half * 2 + 1;
    // Rows half and half + 1 are both the equator, one raised and one lowered, and the band
    // between them is the straight wall. With 8 segments half is 4, and rows 4 and 5 lie at y =
    // 0.5 and -0.5.
    for (int r = 0; r <= rings; ++r) {
        float phi;
        float yoff;
        if (r <= half) {
            phi = 0.5f * pi * static_cast<float>(r) / half;
            yoff = 0.5f;
        } else {
            phi = 0.5f * pi + 0.5f * pi * static_cast<float>(r - half - 1) / half;
            yoff = -0.5f;
        }
        for (int s = 0; s <= segments; ++s) {
            float th = 2 * pi * static_cast<float>(s) / segments;
            Vec3 n{std::sin(phi) * std::sin(th), std::cos(phi), std::sin(phi) * std::cos(th)};
            Vec3 p = n * 0.5f + Vec3{0, yoff, 0};
            // v follows height, not angle, so the texture is not squeezed on the wall: the upper
            // equator at y = 0.5 gets 0.75.
            b.add(p, n, {static_cast<float>(s) / segments, (p.y + 1) * 0.5f});
        }
    }
    int row = segments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            int a = r * row + s, c = a + row;
            b.quad(a, c, c + 1, a + 1);
        }
    return b.build("Capsule");
}

// Ten units a side at any subdivision, centred on the origin and facing up; n subdivisions give (n
// + 1) x (n + 1) vertices.
std::shared_ptr<Mesh> Mesh::plane(int subdivisions) {
    subdivisions = std::max(subdivisions, 1);
    Builder b;
    for (int z = 0; z <= subdivisions; ++z)
        for (int x = 0; x <= subdivisions; ++x) {
            float u = static_cast<float>(x) / subdivisions, v = static_cast<float>(z) / subdivisions;
            b.add({(u - 0.5f) * 10, 0, (v - 0.5f) * 10}, {0, 1, 0}, {u, v});
        }
    int row = subdivisions + 1;
    for (int z = 0; z < subdivisions; ++z)
        for (int x = 0; x < subdivisions; ++x) {
            int a = z * row + x;
            b.quad(a, a + row, a + row + 1, a + 1);
        }
    return b.build("Plane");
}

// One unit a side, facing -z; there is no back face.
std::shared_ptr<Mesh> Mesh::quad() {
    Builder b;
    int i0 = b.add({-0.5f, -0.5f, 0}, {0, 0, -1}, {0, 0});
    int i1 = b.add({-0.5f, 0.5f, 0}, {0, 0, -1}, {0, 1});
    int i2 = b.add({0.5f, 0.5f, 0}, {0, 0, -1}, {1, 1});
    int i3 = b.add({0.5f, -0.5f, 0}, {0, 0, -1}, {1, 0});
    b.quad(i0, i1, i2, i3);
    return b.build("Quad");
}

}  // namespace gearbrawl::engine
