// Camera projection, viewports and the screen-pixel/ray mapping.
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace gearbrawl::engine {

namespace {
// Default screen size for cameras on templates (not live, no input to ask).
constexpr Vec2 fallbackScreen{1280, 720};

// A camera on an inactive object, or one already on its way out of the scene, must not be picked
// or drawn. Both lookups below share this test so that they agree on which cameras count.
bool drawable(const Camera& c) {
    return c.enabled() && !c.isRemoved() && c.object().activeInHierarchy() && !c.object().isBeingRemoved();
}
}  // namespace

Camera* Camera::main(const Scene& scene) {
    auto all = scene.findAllOfType<Camera>();
    // The tag wins over everything else: the first drawable tagged camera is returned whatever its
    // depth, even if it draws into a render texture.
    for (Camera* c : all)
        if (drawable(*c) && c->object().hasTag("MainCamera")) return c;
    Camera* best = nullptr;
    // The comparison is strict, so of two untagged cameras with equal depth the one found first
    // stays the choice.
    for (Camera* c : all)
        if (drawable(*c) && !c->targetTexture && (!best || c->depth < best->depth)) best = c;
    return best;
}

std::vector<Camera*> Camera::allInDrawOrder(const Scene& scene) {
    // The scene keeps the cameras in a list of their own, so this reads only them.
    std::vector<Camera*> out = scene.findAllOfType<Camera>();
    std::erase_if(out, [](const Camera* c) { return !drawable(*c); });
    // Render-texture cameras first, so a material can show their picture in the same frame.
    auto before = [](const Camera* a, const Camera* b) {
        // With screen cameras at depths 1 and 0 and a render-texture camera at depth 5, the order
        // becomes 5, 0, 1. Cameras that compare equal are not swapped and keep the scene's order.
        bool ta = a->targetTexture != nullptr, tb = b->targetTexture != nullptr;
        if (ta != tb) return ta;
        return a->depth < b->depth;
    };
    // Stable, and for a handful of cameras without the buffer a library sort allocates every frame.
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t k = i; k > 0 && before(out[k], out[k - 1]); --k) std::swap(out[k], out[k - 1]);
    return out;
}

Vec2 Camera::targetSize() const {
    if (targetTexture) return {static_cast<float>(targetTexture->width()), static_cast<float>(targetTexture->height())};
    if (object().isTemplate()) return fallbackScreen;
    return inputOf(engine()).screenSize();
}

Rect Camera::pixelRect() const {
    Vec2 s = targetSize();
    // Both edges are clamped separately, so a viewport hanging over the target is cut rather than
    // shifted. With x 0.75 and width 0.5 on a 1280 pixel target, the edges are 0.75 and 1, giving
    // x 960 and width 320.
    float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return {x0 * s.x, y0 * s.y, std::max(0.0f, x1 - x0) * s.x, std::max(0.0f, y1 - y0) * s.y};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    // An empty viewport gets aspect 1, which keeps the projection from dividing by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Mat4 Camera::worldToCameraMatrix() const {
    // Engine cameras look along their own +z, GL along -z, hence the mirrored z axis. The object's
    // scale is left out, so scaling a camera does not distort its view.
    return Mat4::trs(object().position(), object().rotation(), {1, 1, -1}).inverse();
}

Mat4 Camera::projectionMatrix() const {
    float a = aspect();
    if (orthographic)
        return Mat4::orthographic(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize,
                                  nearClipPlane, farClipPlane);
    return Mat4::perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

Mat4 Camera::drawProjectionMatrix() const {
    Mat4 p = projectionMatrix();
    if (!turned) return p;
    // A half turn in the picture plane: x and y of clip space change sign (a rotation, so the
    // triangle winding is unchanged).
    Mat4 flip;
    flip.at(0, 0) = -1;
    flip.at(1, 1) = -1;
    return flip * p;
}

Ray Camera::viewportPointToRay(Vec2 v) const {
    float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
    Quat rot = object().rotation();
    Vec3 pos = object().position();
    float a = aspect();
    if (orthographic) {
        Vec3 local{nx * orthographicSize * a, ny * orthographicSize, nearClipPlane};
        return {pos + rot * local, rot * Vec3::forward()};
    }
    float t = std::tan(fieldOfView * degToRad * 0.5f);
    Vec3 dir{nx * t * a, ny * t, 1};
    // The direction still has z = 1 here, so multiplying it by the near distance lands exactly on
    // the near plane. Normalizing it first would start off-centre rays short of that plane.
    return {pos + rot * (dir * nearClipPlane), (rot * dir).normalized()};
}

std::optional<Ray> Camera::screenPointToRay(Vec2 pixel) const {
    Rect r = pixelRect();
    if (r.width <= 0 || r.height <= 0 || !r.contains(pixel)) return std::nullopt;
    Vec2 v{(pixel.x - r.x) / r.width, (pixel.y - r.y) / r.height};
    if (turned) v = Vec2{1 - v.x, 1 - v.y};
    return viewportPointToRay(v);
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Vec3 local = object().rotation().inverse() * (world - object().position());
    float a = aspect();
    float nx, ny;
    if (orthographic) {
        nx = local.x / (orthographicSize * a);
        ny = local.y / orthographicSize;
    } else {
        float t = std::tan(fieldOfView * degToRad * 0.5f);
        // A point in the camera's own plane would divide by zero, so a tiny depth stands in for
        // the division. The returned z is still the real one.
        float z = std::abs(local.z) > 1e-6f ? local.z : 1e-6f;
        nx = local.x / (z * t * a);
        ny = local.y / (z * t);
    }
    Vec2 v{nx * 0.5f + 0.5f, ny * 0.5f + 0.5f};
    if (turned) v = Vec2{1 - v.x, 1 - v.y};
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, local.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    Rect r = pixelRect();
    // Unlike screenPointToRay, points outside the viewport are accepted and extrapolated. An empty
    // viewport has no fractions to work out, so its centre is used.
    Vec2 v{r.width > 0 ? (screen.x - r.x) / r.width : 0.5f, r.height > 0 ? (screen.y - r.y) / r.height : 0.5f};
    if (turned) v = Vec2{1 - v.x, 1 - v.y};
    float nx = v.x * 2 - 1, ny = v.y * 2 - 1, a = aspect();
    Vec3 local;
    if (orthographic) {
        local = {nx * orthographicSize * a, ny * orthographicSize, screen.z};
    } else {
        float t = std::tan(fieldOfView * degToRad * 0.5f);
        // This undoes the perspective division of worldToScreenPoint: x and y grow with the
        // distance, so at distance 0 each pixel maps to the camera's position.
        local = {nx * t * a * screen.z, ny * t * screen.z, screen.z};
    }
    return object().position() + object().rotation() * local;
}

std::vector<CameraEffect*> Camera::effects() const {
    std::vector<CameraEffect*> out;  // most cameras have none: no list is made for them
    object().forEachComponent<CameraEffect>([&](CameraEffect& e) {
        if (e.enabled() && !e.isRemoved()) out.push_back(&e);
    });
    return out;
}

}  // namespace gearbrawl::engine
