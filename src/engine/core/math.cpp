// Quaternion and matrix operations that are too long to sit inline.
#include "engine/core/math.h"

namespace gearbrawl::engine {

namespace {

// Rotation matrix rows from a unit quaternion.
struct Rot3 {
    // Indexed r[row][column]. The columns are the images of the x, y and z axes, which is how
    // lookRotation() fills one in.
    float r[3][3];
};

// The input is not normalized here, so a quaternion of another length gives something that is no
// longer a pure rotation. A quarter turn about y has y = w = 0.7071, so r[0][2] = 2 * (0 + 0.5) =
// 1 and r[0][0] = 1 - 2 * 0.5 = 0: +z goes to +x.
Rot3 toMatrix(Quat q) {
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    return {{{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
             {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
             {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}}};
}

// Finds one component by square root and divides by it for the others. The diagonal picks which
// one: w for a positive trace, otherwise the component with the largest diagonal entry, so the
// divisor s, four times that component, stays well away from zero. A half turn about x has the
// diagonal 1, -1, -1: the trace is -1, s = 2 * sqrt(4) = 4 and x = 0.25 * 4 = 1.
Quat fromMatrix(const Rot3& m) {
    float trace = m.r[0][0] + m.r[1][1] + m.r[2][2];
    Quat q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q.w = 0.25f * s;
        q.x = (m.r[2][1] - m.r[1][2]) / s;
        q.y = (m.r[0][2] - m.r[2][0]) / s;
        q.z = (m.r[1][0] - m.r[0][1]) / s;
    } else if (m.r[0][0] > m.r[1][1] && m.r[0][0] > m.r[2][2]) {
        float s = std::sqrt(1.0f + m.r[0][0] - m.r[1][1] - m.r[2][2]) * 2;
        q.w = (m.r[2][1] - m.r[1][2]) / s;
        q.x = 0.25f * s;
        q.y = (m.r[0][1] + m.r[1][0]) / s;
        q.z = (m.r[0][2] + m.r[2][0]) / s;
    } else if (m.r[1][1] > m.r[2][2]) {
        float s = std::sqrt(1.0f + m.r[1][1] - m.r[0][0] - m.r[2][2]) * 2;
        q.w = (m.r[0][2] - m.r[2][0]) / s;
        q.x = (m.r[0][1] + m.r[1][0]) / s;
        q.y = 0.25f * s;
        q.z = (m.r[1][2] + m.r[2][1]) / s;
    } else {
        float s = std::sqrt(1.0f + m.r[2][2] - m.r[0][0] - m.r[1][1]) * 2;
        q.w = (m.r[1][0] - m.r[0][1]) / s;
        q.x = (m.r[0][2] + m.r[2][0]) / s;
        q.y = (m.r[1][2] + m.r[2][1]) / s;
        q.z = 0.25f * s;
    }
    return q.normalized();
}

// fmod keeps the sign of its input, so -90 stays -90 and then becomes 270. A tiny negative such as
// -1e-6 rounds to exactly 360 in the addition; the last test turns that into 0 and keeps the range
// half-open.
float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

}  // namespace

Quat Quat::euler(Vec3 d) {
    // z first, then x, then y: q = qy * qx * qz.
    return angleAxis(d.y, Vec3::up()) * angleAxis(d.x, Vec3::right()) * angleAxis(d.z, Vec3::forward());
}

Vec3 Quat::eulerAngles() const {
    Rot3 m = toMatrix(normalized());
    // In the order y, x, z of euler(), this entry is -sin(x). The clamp stops a rounded value just
    // above 1 from making asin return NaN.
    float sx = std::clamp(-m.r[1][2], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Here cos(x) is a positive factor in both arguments of each atan2 and cancels out.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m.r[0][2], m.r[2][2]);
        z = std::atan2(m.r[1][0], m.r[1][1]);
    } else {
        // Within about 0.8 degrees of straight up or down, the y and z turns share an axis and
        // only their combination can be read. z is fixed at 0 and y takes it all: euler(90, 30,
        // 10) comes back as about (90, 20, 0), the same rotation with different angles.
        y = std::atan2(-m.r[2][0], m.r[0][0]);
        z = 0;
    }
    return {wrapDegrees(x * radToDeg), wrapDegrees(y * radToDeg), wrapDegrees(z * radToDeg)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    // A zero direction normalizes to the zero vector, and the answer is then the identity.
    if (f.lengthSquared() < 1e-12f) return {};
    Vec3 r = cross(up, f);
    // The cross product vanishes when up is zero or parallel to f. A substitute up is taken: the y
    // axis, or the x axis when f is itself close to vertical.
    if (r.lengthSquared() < 1e-10f) r = cross(std::abs(f.y) < 0.9f ? Vec3::up() : Vec3::right(), f);
    r = r.normalized();
    Vec3 u = cross(f, r);
    Rot3 m{{{r.x, u.x, f.x}, {r.y, u.y, f.y}, {r.z, u.z, f.z}}};
    return fromMatrix(m);
}

// The cross product has length sin(angle) and w is 1 + cos(angle); normalizing these gives the
// half-angle sine and cosine without any trigonometry. From +x to +y, c = (0, 0, 1) and w = 1,
// which become z = w = 0.7071, a quarter turn. If either input is zero, d and c are zero and the
// result is the identity.
Quat Quat::fromTo(Vec3 from, Vec3 to) {
    Vec3 a = from.normalized(), b = to.normalized();
    float d = dot(a, b);
    if (d > 0.999999f) return {};
    if (d < -0.999999f) {
        // For opposite directions both c and 1 + d are near zero, so no axis can be read from
        // them. Any perpendicular axis serves for a half turn; crossing with x fails only when a
        // lies along x, and then y is used.
        Vec3 axis = cross(Vec3::right(), a);
        if (axis.lengthSquared() < 1e-6f) axis = cross(Vec3::up(), a);
        return angleAxis(180.0f, axis);
    }
    Vec3 c = cross(a, b);
    return Quat{c.x, c.y, c.z, 1 + d}.normalized();
}

// Both inputs must be unit quaternions, since the main path does not normalize its result.
Quat slerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    float d = dot(a, b);
    // q and -q are the same rotation; flipping one makes the blend take the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal inputs sin(theta) approaches zero and the division below would break down,
    // so a straight blend, normalized, stands in.
    if (d > 0.9995f) {
        return Quat{lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t), lerp(a.w, b.w, t)}.normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

// The absolute value counts q and -q as one rotation, which keeps the result in 0..180. The cap at
// 1 protects acos from rounding.
float angleBetween(Quat a, Quat b) {
    float d = std::min(std::abs(dot(a.normalized(), b.normalized())), 1.0f);
    return 2.0f * std::acos(d) * radToDeg;
}

// Points are scaled, then rotated, then moved: multiplying whole columns of the rotation applies
// the scale first. The bottom row stays 0, 0, 0, 1 from the default matrix.
Mat4 Mat4::trs(Vec3 t, Quat r, Vec3 s) {
    Rot3 m = toMatrix(r);
    Mat4 o;
    for (int row = 0; row < 3; ++row) {
        o.at(row, 0) = m.r[row][0] * s.x;
        o.at(row, 1) = m.r[row][1] * s.y;
        o.at(row, 2) = m.r[row][2] * s.z;
    }
    o.at(0, 3) = t.x;
    o.at(1, 3) = t.y;
    o.at(2, 3) = t.z;
    return o;
}

// The -1 at (3, 2) puts -z into w, so after the divide by w the depth z = -n lands on -1 and z =
// -f on 1. With n = 1 and f = 3 the depth row is -2, -3: z = -3 gives 6 - 3 = 3, over w = 3, which
// is 1.
Mat4 Mat4::perspective(float fovYDegrees, float aspect, float n, float f) {
    float t = 1.0f / std::tan(fovYDegrees * degToRad * 0.5f);
    Mat4 o;
    // A new Mat4 is the identity; its 1 at (3, 3) would otherwise be added to w.
    for (float& v : o.m) v = 0;
    o.at(0, 0) = t / aspect;
    o.at(1, 1) = t;
    o.at(2, 2) = (f + n) / (n - f);
    o.at(2, 3) = 2 * f * n / (n - f);
    o.at(3, 2) = -1;
    return o;
}

// Maps the box to -1..1 on each axis with w left at 1. With l = 0 and r = 800, x = 200 becomes 200
// * 2 / 800 - 1 = -0.5. Opposite bounds must differ, as each pair is a divisor.
Mat4 Mat4::orthographic(float l, float r, float b, float t, float n, float f) {
    Mat4 o;
    o.at(0, 0) = 2 / (r - l);
    o.at(1, 1) = 2 / (t - b);
    o.at(2, 2) = -2 / (f - n);
    o.at(0, 3) = -(r + l) / (r - l);
    o.at(1, 3) = -(t + b) / (t - b);
    o.at(2, 3) = -(f + n) / (f - n);
    return o;
}

Mat4 Mat4::lookAt(Vec3 eye, Vec3 target, Vec3 up) {
    // View matrix of a camera at `eye` looking along +z toward `target` (GL looks down -z).
    Quat r = Quat::lookRotation(target - eye, up);
    // lookRotation() points +z at the target, so z is mirrored to make the view look down -z. A
    // target 5 units away ends up at z = -5 once this matrix is inverted.
    Mat4 world = trs(eye, r, {1, 1, -1});
    return world.inverse();
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
            r.at(row, c) = s;
        }
    return r;
}

// Takes w as 1 and never divides by the bottom row, so it suits affine matrices. For a projection,
// use the Vec4 product and divide by its w.
Vec3 Mat4::transformPoint(Vec3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Translation is left out, but scale still applies, so a unit direction may not stay unit.
Vec3 Mat4::transformDirection(Vec3 d) const {
    return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z, at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
            at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
}

Vec4 Mat4::operator*(Vec4 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
            at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
}

Mat4 Mat4::transposed() const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) r.at(row, c) = at(c, row);
    return r;
}

Mat4 Mat4::inverse() const {
    // Cofactor expansion; general 4x4 so it also inverts projections.
    const float* a = m;
    // Holds the cofactors already signed and transposed, so dividing by the determinant is all
    // that remains.
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The first row of inv times the first column of the input, which reuses cofactors already
    // worked out.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // A singular matrix yields the identity, since r is still in its default state. The limit is
    // very low because small scales shrink the determinant fast: a uniform 0.001 already gives
    // 1e-9.
    if (std::abs(det) < 1e-20f) return r;
    float invDet = 1.0f / det;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * invDet;
    return r;
}

}  // namespace gearbrawl::engine
