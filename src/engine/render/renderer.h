// The renderer: drawable components (meshes, sprites, lines), the light, scene render settings
// (sky, fog, ambient), quality presets, camera effects, screenshots, and the Renderer subsystem
// that draws every camera in step 7 of the frame through a GL backend (window or offscreen) or
// a null backend (headless: materials and textures exist with their real sizes, nothing is drawn).
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/image.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace gearbrawl::engine {

class Window;
class Renderer;
struct WindowOptions;

// --- drawable components ---

// Holds the mesh its object's MeshRenderer draws (and a mesh collider may use).
class MeshFilter final : public Behaviour {
public:
    std::shared_ptr<Mesh> mesh;
};

// Draws its object's MeshFilter mesh with a material. The shared material may be used by many
// renderers; material() gives this renderer its own instance (made from the shared one on first
// use), so writing a property there changes this renderer only.
class MeshRenderer final : public Behaviour {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> m) : material_(std::move(m)) {}
    // A copy of a renderer with its own instance gets its own copy of that instance.
    MeshRenderer(const MeshRenderer& other);

    bool castShadows = true;
    bool receiveShadows = true;
    // A solid box that fills its mesh's bounds (a floor slab, a wall): where it covers a band
    // along a camera's view, things wholly beyond it are not drawn at all there, which saves
    // software GL shading pixels it would throw away.
    bool occluder = false;

    GB_FIELDS(MeshRenderer, castShadows, receiveShadows, occluder);

    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    // Uses `m` as it is (shared); any own instance is dropped.
    void setSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own instance (a white Standard material when there was none).
    Material& material();
    std::shared_ptr<Material> materialInstance();
    // Makes `m` this renderer's own material (it is not copied).
    void setMaterial(std::shared_ptr<Material> m);
    bool hasOwnMaterial() const { return ownMaterial_; }

    // The mesh of the MeshFilter on the same object (nullptr when there is none).
    Mesh* mesh() const;

private:
    std::shared_ptr<Material> material_;
    bool ownMaterial_ = false;
};

// A picture cut from a texture: its pixel rectangle, pivot (fractions of the rectangle) and
// pixels per world unit.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect{0, 0, 0, 0};  // pixels; zero size: the whole texture
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    std::string name;

    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100);
    Vec2 sizeInUnits() const;
};

// Draws a sprite on its object's x-y plane, tinted by `color`, alpha blended. Sprites are drawn
// after opaque geometry, back to front, in `sortingOrder` first.
class SpriteRenderer final : public Behaviour {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false, flipY = false;
    int sortingOrder = 0;
    bool additive = false;

    GB_FIELDS(SpriteRenderer, color, flipX, flipY, sortingOrder);
};

// A straight line between two points drawn as a camera-facing strip of the given width.
class LineRenderer final : public Behaviour {
public:
    Vec3 start, end{0, 0, 1};
    bool useWorldSpace = true;  // false: the points are in the object's local space
    float width = 0.1f;
    Color color = Color::white();
    bool additive = false;

    GB_FIELDS(LineRenderer, start, end, useWorldSpace, width, color);
    void setPositions(Vec3 a, Vec3 b) {
        start = a;
        end = b;
    }
};

enum class LightType { directional = 0, point = 1 };
enum class LightShadows { none = 0, hard = 1, soft = 2 };

// The scene's sun (directional, shining along its object's forward) or a point light. Only the
// first enabled directional light casts shadows (when the quality preset allows them); up to four
// point lights light each object.
class Light final : public Behaviour {
public:
    LightType type = LightType::directional;
    Color color{1.0f, 0.96f, 0.88f, 1};
    float intensity = 1;
    float range = 10;  // point lights
    LightShadows shadows = LightShadows::soft;
    float shadowStrength = 0.85f;
    float shadowBias = 0.002f;

    GB_FIELDS(Light, type, color, intensity, range, shadows, shadowStrength);
};

// --- camera effects ---

// A full-screen effect on its object's camera: the camera image in, a picture out. The camera runs
// the enabled effects on its object in component order, each one's destination the next one's
// source; a disabled effect is skipped, passing the image on. Headless, effects still run (their
// images have the real sizes), but blits draw nothing.
class CameraEffect : public Behaviour {
public:
    virtual void onRenderImage(RenderTexture& source, RenderTexture& destination) = 0;

protected:
    // Draws `source` into `destination` through a material's pass (a plain copy without one).
    // The material receives the source as "_MainTex" and its size as "_MainTex_TexelSize".
    void blit(RenderTexture& source, RenderTexture& destination, Material* material = nullptr, int pass = 0);
    // The renderer, or nullptr when the engine has none.
    Renderer* renderer() const;
};

// --- scene-wide settings ---

enum class FogMode { linear = 1, exponential = 2, exponentialSquared = 3 };

// The sky, ambient light and fog of the loaded scene. They go back to these defaults before each
// scene is built; scene builders set their own, and game code may swap the sky at run time.
struct RenderSettings {
    std::shared_ptr<Material> skybox;  // nullptr: the built-in gradient sky; cameras clearing to sky show it
    Color ambientLight{0.42f, 0.45f, 0.52f, 1};
    bool fog = false;
    FogMode fogMode = FogMode::exponentialSquared;
    Color fogColor{0.62f, 0.70f, 0.80f, 1};
    float fogDensity = 0.01f;
    float fogStartDistance = 20, fogEndDistance = 200;
    bool linearColorSpace = false;  // camera effects pick their linear pass when set
    // Where the sun's shadows fall: with a radius, one shadow map over this sphere serves every
    // camera (an arena: drawn once a frame); with radius 0 each camera's view gets its own.
    Vec3 shadowAreaCentre;
    float shadowAreaRadius = 0;
};

// One graphics quality level. The list is indexed 0 (fastest) to 5 (best).
struct QualityPreset {
    std::string name;
    int shadowMapSize;      // 0: no shadows
    bool softShadows;       // filtered edges
    float shadowDistance;   // world units from the camera covered by the shadow map
    int antiAliasing;       // multisample count: 0, 2 or 4
    int pointLights;        // per-object point lights
};

struct RenderStats {
    bool screenHidden = false;  // a plain opaque overlay over the whole screen hid its cameras
    int drawCalls = 0;
    int triangles = 0;
    int cameras = 0;
    int objects = 0;  // renderers drawn (after culling)
    int narrowed = 0;  // draws kept out of a band an occluder covers
};

enum class RenderBackendKind { null, window, offscreen };

class RenderBackend;

class Renderer : public Subsystem {
public:
    // Starts with the null backend; open a window or an offscreen target to draw.
    explicit Renderer(Engine& engine);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // --- choosing a backend ---
    // A resizable SDL window with a GL context (GL 3.3 core, else OpenGL ES 3.0). False, with a
    // log line, when no window can be opened; the renderer then stays as it was.
    bool openWindow(const WindowOptions& options);
    // A GL context with no display (EGL surfaceless, else SDL's offscreen driver) drawing into a
    // picture of the given size. False, with a log line, when no GL is available.
    bool openOffscreen(int width, int height);
    RenderBackendKind backend() const;
    bool drawsPixels() const { return backend() != RenderBackendKind::null; }
    Window* window() const;
    // GL version and driver, or "null".
    std::string description() const;

    // --- the screen ---
    // Drawable size in pixels (the window's, the offscreen picture's, or the headless size).
    Vec2 screenSize() const;
    // Headless and offscreen: sets the screen size (the window ignores it).
    void setScreenSize(int width, int height);
    bool fullscreen() const;
    void setFullscreen(bool on);
    void setVsync(bool on);

    // --- scene settings and quality ---
    RenderSettings& settings() { return settings_; }
    const RenderSettings& settings() const { return settings_; }
    static const std::vector<QualityPreset>& qualityPresets();
    int qualityLevel() const { return quality_; }
    // Applies at once; an index outside 0 ... 5 is clamped with a warning.
    void setQualityLevel(int level, bool applyExpensiveChanges = true);
    const QualityPreset& quality() const { return qualityPresets()[static_cast<std::size_t>(quality_)]; }
    bool supportsImageEffects() const { return imageEffects_; }
    void setImageEffectsSupported(bool on) { imageEffects_ = on; }  // tests of the unsupported path

    // --- pictures ---
    // Draws the scene as it stands and returns the screen picture (RGB, rows bottom first).
    // Headless, this first switches to an offscreen GL target of the screen size; empty when no
    // GL is available at all.
    Image captureScreen();
    // captureScreen, encoded as PNG and written atomically; false with a log line on failure.
    bool screenshot(const std::string& path);
    // Writes a screenshot when the frame counter reaches `frame`, then asks the engine to quit.
    void screenshotAtFrame(std::string path, std::uint64_t frame, bool quitAfter = true);

    // Copies `source` into `destination` through a material's pass (camera effects use it).
    void blit(RenderTexture& source, RenderTexture& destination, Material* material, int pass);

    const RenderStats& stats() const { return stats_; }
    // Waits until the frames drawn so far are in their pictures (timing: a frame is drawn when
    // its pixels are, not when it was asked for).
    void finishDrawing();

    // --- Subsystem ---
    void beginFrame() override;
    void render() override;
    void registerConsoleCommands(Console& console) override;
    // Each scene starts from the default sky, fog, ambient light and shadow area.
    void beforeSceneBuild(int sceneIndex) override;
    // A scene built in steps writes its sky and fog aside; the scene on screen keeps its own.
    void beginStagedStep(int sceneIndex, bool firstStep) override;
    void endStagedStep(int sceneIndex) override;
    void activateStaged(int sceneIndex) override;

    Engine& engine() const { return engine_; }

private:
    void drawFrame();

    Engine& engine_;
    std::unique_ptr<RenderBackend> backend_;
    RenderSettings settings_;
    RenderSettings shown_, staged_;  // while a scene is built in steps: the one on screen, the one built
    int quality_ = 5;
    bool imageEffects_ = true;
    Vec2 headlessSize_{1280, 720};
    RenderStats stats_;
    std::string pendingShot_;
    std::uint64_t pendingShotFrame_ = 0;
    bool quitAfterShot_ = true;
    bool drawOnDemand_ = false;  // headless with GL opened for a screenshot: draw only for pictures
    // Headless: the pictures handed to camera effects, by size, kept from frame to frame (made
    // anew each frame they cost more than the whole match).
    std::map<std::pair<int, int>, std::pair<std::shared_ptr<RenderTexture>, std::shared_ptr<RenderTexture>>>
        headlessImages_;
};

// The engine's renderer, added (with the null backend) when there is none yet.
Renderer& rendererOf(Engine& engine);

}  // namespace gearbrawl::engine
