// The GL backend's occluders: the band of a camera's viewport that a solid box wholly covers, so
// that what lies beyond the box is not drawn there. Software GL pays for every pixel it is given,
// hidden or not (with multisampling it shades them all), and the floor slab under a split-screen
// camera hides the city and the sky over most of the view.
#include <algorithm>
#include <cmath>

#include "engine/render/gl_backend.h"

namespace gearbrawl::engine::gl {

namespace {

using Polygon = std::vector<Vec2>;

// The corners of a mesh's bounds box in the world (bit 0: +x, bit 1: +y, bit 2: +z).
std::array<Vec3, 8> boxCorners(const MeshItem& it) {
    const Bounds& b = it.mesh->bounds();
    std::array<Vec3, 8> box;
    for (int i = 0; i < 8; ++i) {
        Vec3 e{i & 1 ? b.extents.x : -b.extents.x, i & 2 ? b.extents.y : -b.extents.y,
               i & 4 ? b.extents.z : -b.extents.z};
        box[static_cast<std::size_t>(i)] = it.model.transformPoint(b.center + e);
    }
    return box;
}

// The four corners, in turn, of face `f` (axis f / 2, side f % 2) of a box given by its eight
// corners (bit 0: +x, bit 1: +y, bit 2: +z).
std::array<Vec3, 4> faceCorners(const std::array<Vec3, 8>& box, int f) {
    int axis = f / 2, side = (f % 2) << axis;
    int u = 1 << ((axis + 1) % 3), v = 1 << ((axis + 2) % 3);
    return {box[side], box[side | u], box[side | u | v], box[side | v]};
}

// A face in window coordinates, cut where it crosses the camera's near plane.
Polygon project(const std::array<Vec3, 4>& face, const Mat4& viewProj, const GLint vp[4]) {
    std::vector<Vec4> clip;
    for (Vec3 p : face) clip.push_back(viewProj * Vec4{p.x, p.y, p.z, 1});
    Polygon out;
    for (std::size_t i = 0; i < clip.size(); ++i) {
        Vec4 a = clip[i], b = clip[(i + 1) % clip.size()];
        float da = a.z + a.w, db = b.z + b.w;  // >= 0 in front of the near plane
        auto keep = [&](Vec4 c) {
            out.push_back({static_cast<float>(vp[0]) + (c.x / c.w + 1) * 0.5f * static_cast<float>(vp[2]),
                           static_cast<float>(vp[1]) + (c.y / c.w + 1) * 0.5f * static_cast<float>(vp[3])});
        };
        if (da >= 0) keep(a);
        if ((da >= 0) != (db >= 0)) {
            float t = da / (da - db);
            keep(
                {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
        }
    }
    return out;
}

// Where the line `axis` = `at` (axis 0: a vertical line x = at) crosses a convex polygon: the
// range of the other coordinate, or nothing.
bool span(const Polygon& p, int axis, float at, float& lo, float& hi) {
    lo = 1e30f;
    hi = -1e30f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()];
        float a0 = axis ? a.y : a.x, b0 = axis ? b.y : b.x, a1 = axis ? a.x : a.y, b1 = axis ? b.x : b.y;
        if ((a0 - at) * (b0 - at) > 0 || a0 == b0) continue;
        float c = a1 + (b1 - a1) * (at - a0) / (b0 - a0);
        lo = std::min(lo, c);
        hi = std::max(hi, c);
    }
    return lo <= hi;
}

// The deepest band along one side of the viewport that lies wholly inside the polygon, as the
// scissor box of the rest of the viewport; its depth in pixels (0: none). A pixel of margin keeps
// every sample of the band's edge pixels inside.
int band(const Polygon& p, const GLint vp[4], int side, GLint rest[4]) {
    int axis = side / 2;  // 0: bottom/top (measured along y), 1: left/right
    bool low = side % 2 == 0;
    float e0 = static_cast<float>(vp[axis ? 1 : 0]), e1 = e0 + static_cast<float>(vp[axis ? 3 : 2]);
    float edge = static_cast<float>(low ? vp[axis ? 0 : 1] : vp[axis ? 0 : 1] + vp[axis ? 2 : 3]);
    float lo0, hi0, lo1, hi1;
    if (!span(p, axis ? 1 : 0, e0, lo0, hi0) || !span(p, axis ? 1 : 0, e1, lo1, hi1)) return 0;
    float reach = low ? (lo0 <= edge && lo1 <= edge ? std::min(hi0, hi1) - 1 - edge : 0)
                      : (hi0 >= edge && hi1 >= edge ? edge - std::max(lo0, lo1) - 1 : 0);
    int size = vp[axis ? 2 : 3];
    int depth = std::clamp(static_cast<int>(std::floor(reach)), 0, size);
    std::copy(vp, vp + 4, rest);
    rest[axis ? 2 : 3] = size - depth;
    if (low) rest[axis ? 0 : 1] += depth;
    return depth;
}

}  // namespace

void GlBackend::findBand(const std::vector<const MeshItem*>& opaque, const Mat4& viewProj, Vec3 camPos) {
    band_.found = false;
    long best = 0;  // pixels in the deepest band so far
    for (const MeshItem* it : opaque)
        if (it->occluder) findBandOf(*it, viewProj, camPos, best);
}

// Tries the faces of one occluder that the camera sees, along each side of the viewport.
void GlBackend::findBandOf(const MeshItem& occluder, const Mat4& viewProj, Vec3 camPos, long& best) {
    auto box = boxCorners(occluder);
    for (int f = 0; f < 6; ++f) {
        auto face = faceCorners(box, f);
        Vec3 n = cross(face[1] - face[0], face[3] - face[0]);
        if (dot(n, occluder.centre - face[0]) > 0) n = -n;  // outward
        if (dot(n, camPos - face[0]) <= 0) continue;        // the camera sees its back
        Polygon p = project(face, viewProj, band_.viewport);
        if (p.size() < 3) continue;
        for (int side = 0; side < 4; ++side) {
            GLint rest[4];
            long area =
                static_cast<long>(band(p, band_.viewport, side, rest)) * band_.viewport[side < 2 ? 2 : 3];
            if (area <= best) continue;
            best = area;
            band_.found = true;
            std::copy(rest, rest + 4, band_.beyond);
            band_.nearMin = band_.nearMax = camPos;
            for (Vec3 c : box) {
                band_.nearMin = {std::min(band_.nearMin.x, c.x), std::min(band_.nearMin.y, c.y),
                                 std::min(band_.nearMin.z, c.z)};
                band_.nearMax = {std::max(band_.nearMax.x, c.x), std::max(band_.nearMax.y, c.y),
                                 std::max(band_.nearMax.z, c.z)};
            }
        }
    }
}

// Whether a mesh lies wholly beyond the band's occluder: then every ray through the band meets the
// occluder first. Outside the box around the camera and the occluder is enough for that.
bool GlBackend::beyondBand(const MeshItem& item) const {
    if (!band_.found) return false;
    Vec3 lo = item.centre - item.extents, hi = item.centre + item.extents;
    return hi.x < band_.nearMin.x || lo.x > band_.nearMax.x || hi.y < band_.nearMin.y ||
           lo.y > band_.nearMax.y || hi.z < band_.nearMin.z || lo.z > band_.nearMax.z;
}

}  // namespace gearbrawl::engine::gl
