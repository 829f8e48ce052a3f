// Small value types for 3D math: vectors, quaternions, matrices and colours.
#pragma once
#include <algorithm>
#include <cmath>
#include <numbers>

namespace gearbrawl::engine {

// Defines the value types that the geometry code passes around by copy, with the short operations
// inline. Angles are taken and returned in degrees and become radians only inside a calculation,
// through these two constants. The axes are x right, y up and z forward, and both quaternion and
// matrix products apply their right-hand factor first. Default values carry meaning: vectors start
// at zero, rotations and matrices at the identity, and colours at opaque white.
inline constexpr float degToRad = std::numbers::pi_v<float> / 180.0f;
inline constexpr float radToDeg = 180.0f / std::numbers::pi_v<float>;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    // Compares exactly, component by component, so computed results that differ by rounding are
    // unequal and NaN equals nothing.
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float lengthSquared() const { return x * x + y * y + z * z; }
    // A length of 1e-8 or less gives the zero vector instead of a division by almost nothing.
    // Callers can test for that, as lookRotation() does.
    Vec3 normalized() const {
        float l = length();
        return l > 1e-8f ? *this / l : Vec3{};
    }
    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The order matters: x cross y is z and y cross z is x, while swapping the arguments flips the
// sign.
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
// t is not clamped, so values outside 0..1 extrapolate. At t = 1 rounding can leave the result
// slightly off b.
constexpr float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline bool isFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct Vec4 {
    // w defaults to 0, which makes a matrix ignore its translation; a point needs w = 1.
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vec4&) const = default;
};

// Rotation as a unit quaternion.
struct Quat {
    // x, y and z hold the axis times the sine of half the angle and w holds the cosine, so the
    // default is no rotation.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat identity() { return {}; }
    // The axis may have any length except zero, which would leave only cos(h) and lose unit
    // length. For 90 degrees about y, h is 45 degrees and the result is (0, 0.7071, 0, 0.7071).
    static Quat angleAxis(float degrees, Vec3 axis) {
        Vec3 a = axis.normalized();
        float h = degrees * degToRad * 0.5f;
        float s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    // Euler angles in degrees, applied about z, then x, then y.
    static Quat euler(Vec3 degrees);
    static Quat euler(float x, float y, float z) { return euler({x, y, z}); }
    // Rotation whose forward (+z) is `forward` and whose up leans toward `up`.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
    // Shortest rotation taking direction `from` to direction `to`.
    static Quat fromTo(Vec3 from, Vec3 to);

    // Euler angles in degrees (each in [0, 360)), the inverse of euler().
    Vec3 eulerAngles() const;
    // Brings back unit length after rounding has built up over many products; a quaternion of
    // almost no length becomes the identity.
    Quat normalized() const {
        float l = std::sqrt(x * x + y * y + z * z + w * w);
        return l > 1e-12f ? Quat{x / l, y / l, z / l, w / l} : Quat{};
    }
    constexpr Quat conjugate() const { return {-x, -y, -z, w}; }
    // Holds only at unit length; otherwise the conjugate would also have to be divided by the
    // squared length.
    constexpr Quat inverse() const { return conjugate(); }

    // a * b turns by b first and then by a, so swapping the factors generally gives another
    // rotation.
    constexpr Quat operator*(Quat q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Gives the same result as q * v * conjugate(q) with two cross products, provided q has unit
    // length. For a quarter turn about y and v = +z: t = (1.4142, 0, 0), t * w = (1, 0, 0) and
    // cross(u, t) = (0, 0, -1), which sum with v to +x.
    constexpr Vec3 operator*(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = cross(u, v) * 2.0f;
        return v + t * w + cross(u, t);
    }
};
// For unit quaternions this is the cosine of half the angle between them; 1 and -1 both mean the
// same rotation.
constexpr float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
Quat slerp(Quat a, Quat b, float t);
// Angle in degrees between two rotations.
float angleBetween(Quat a, Quat b);

// A half-line from an origin along a unit direction (camera rays, physics ray casts).
struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};
    // The parameter is a true distance only while direction has unit length, and a negative one
    // gives a point behind the origin.
    constexpr Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

// Column-major 4x4 matrix (m[column * 4 + row]), as GL expects.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }
    static Mat4 trs(Vec3 t, Quat r, Vec3 s);
    static Mat4 perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
    static Mat4 orthographic(float left, float right, float bottom, float top, float nearZ, float farZ);
    static Mat4 lookAt(Vec3 eye, Vec3 target, Vec3 up);
    // Translation lies in the last column: at(0, 3) is m[3 * 4 + 0], or m[12].
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    Mat4 operator*(const Mat4& o) const;
    Vec3 transformPoint(Vec3 p) const;
    Vec3 transformDirection(Vec3 d) const;
    Vec4 operator*(Vec4 v) const;
    Mat4 inverse() const;
    Mat4 transposed() const;
};

// Colour with float channels in 0..1 (linear use is up to the renderer).
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    // Alpha is scaled along with the other channels. Nothing is clamped here, so sums and products
    // may leave 0..1 until toByte() limits them.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // Dividing by 255 maps 255 to exactly 1, and toByte() gives back the same byte for each value
    // in 0..255.
    static constexpr Color rgb(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
};
constexpr Color lerp(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}
// 8-bit channel, clamped rather than wrapped.
inline unsigned char toByte(float c) {
    // Rounds to the nearest step instead of cutting off: 0.5 * 255 = 127.5 becomes 128.
    return static_cast<unsigned char>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

// NaN fails both comparisons and is passed through.
constexpr float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Moves `current` toward `target` by at most `maxDelta`.
inline float moveTowards(float current, float target, float maxDelta) {
    // Returning the target itself stops repeated calls from overshooting: from 0 toward 5 in steps
    // of 2 they give 2, 4, 5. maxDelta must not be negative, or the value moves away.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace gearbrawl::engine
