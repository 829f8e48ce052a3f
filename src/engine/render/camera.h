// Cameras: projection, a normalized viewport (split screen, Player 2's half turned by 180°),
// draw order, an optional render-texture target, and the mapping between screen pixels and rays.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace gearbrawl::engine {

class RenderTexture;
class CameraEffect;

// A rectangle: origin at the bottom left, in normalized units or pixels as the name says.
struct Rect {
    float x = 0, y = 0, width = 1, height = 1;
    constexpr bool operator==(const Rect&) const = default;
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    // Half-open: the left and bottom edges belong to the rectangle, the right and top do not.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};
template <>
struct FieldCodec<Rect> : FloatTupleCodec<Rect> {};

enum class ClearFlags { skybox = 0, solidColor = 1, depthOnly = 2, nothing = 3 };

// Screen pixels follow one convention everywhere (touches, the console's `touch`, this class):
// origin at the bottom left of the whole screen, x to the right, y up, in drawable pixels.
class Camera final : public Behaviour {
public:
    bool orthographic = false;
    float fieldOfView = 60;        // vertical, degrees (perspective)
    float orthographicSize = 5;    // half the view height in world units (orthographic)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Rect rect{0, 0, 1, 1};         // viewport as fractions of the target
    bool turned = false;           // the picture is drawn turned by 180° inside its viewport
    float depth = 0;               // cameras draw in ascending depth (render-texture cameras first)
    ClearFlags clearFlags = ClearFlags::skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    int cullingMask = -1;          // bit n set: objects on layer n are drawn
    std::shared_ptr<RenderTexture> targetTexture;  // nullptr draws to the screen

    GB_FIELDS(Camera, orthographic, fieldOfView, orthographicSize, nearClipPlane, farClipPlane, rect, turned,
              depth, backgroundColor, cullingMask);

    // The main camera: the first enabled camera on an active object tagged "MainCamera", else the
    // first enabled screen camera with the lowest depth; nullptr when there is none.
    static Camera* main(const Scene& scene);
    // Every enabled camera on an active object, in drawing order.
    static std::vector<Camera*> allInDrawOrder(const Scene& scene);

    // Size in pixels of what this camera draws into: its render texture, or the screen
    // (Input::screenSize, which the renderer keeps equal to the window's drawable size).
    Vec2 targetSize() const;
    // The viewport in target pixels.
    Rect pixelRect() const;
    float aspect() const;

    Mat4 worldToCameraMatrix() const;  // view matrix (GL convention: looks down -z)
    Mat4 projectionMatrix() const;     // without the 180° turn
    // Projection as drawn: includes the 180° turn when `turned` is set.
    Mat4 drawProjectionMatrix() const;

    // A ray from the camera through a screen pixel; no ray for a point outside this camera's
    // viewport. In a turned viewport the point is read in the turned picture, so a touch on an
    // object's image gives a ray that hits that object.
    std::optional<Ray> screenPointToRay(Vec2 pixel) const;
    // Screen pixel (x, y) of a world point and its distance in front of the camera (z, world units).
    // Points behind the camera have z < 0.
    Vec3 worldToScreenPoint(Vec3 world) const;
    // The world point at screen pixel (x, y) and distance z in front of the camera.
    Vec3 screenToWorldPoint(Vec3 screen) const;
    // Viewport coordinates (0..1 inside the viewport, after undoing the turn) to a ray.
    Ray viewportPointToRay(Vec2 viewport) const;

    // The camera's effect stack: enabled CameraEffect components on this object, in component order.
    std::vector<CameraEffect*> effects() const;
};

}  // namespace gearbrawl::engine
