// Private to the renderer: the GL backend's class, shared by its sources (gl_backend.cpp: programs,
// resources, the frame, meshes, sky, quads, effects; gl_shadows.cpp: the sun's shadow maps;
// gl_occluders.cpp: the screen band an occluder covers; gl_overlays.cpp: screen overlays).
#pragma once
#include <epoxy/gl.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/window.h"
#include "engine/render/backend.h"
#include "engine/render/overlay.h"

namespace gearbrawl::engine::gl {

constexpr int instanceFloats = 24;  // model matrix, tint, params

struct Plane {
    Vec3 n;
    float d;
};

// Frustum planes of a view-projection matrix (normals inward).
inline std::array<Plane, 6> frustumPlanes(const Mat4& m) {
    std::array<Plane, 6> p;
    auto row = [&](int r) { return Vec4{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
    Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto mk = [](Vec4 a, Vec4 b, float s) {
        Vec3 n{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z};
        float d = a.w + s * b.w;
        float l = n.length();
        return Plane{n / l, d / l};
    };
    p[0] = mk(r3, r0, 1);
    p[1] = mk(r3, r0, -1);
    p[2] = mk(r3, r1, 1);
    p[3] = mk(r3, r1, -1);
    p[4] = mk(r3, r2, 1);
    p[5] = mk(r3, r2, -1);
    return p;
}

inline bool sphereVisible(const std::array<Plane, 6>& planes, Vec3 c, float r) {
    for (const Plane& p : planes)
        if (dot(p.n, c) + p.d < -r) return false;
    return true;
}

// Half size of the world-aligned box around a local box of half size `e` moved by `m`.
inline Vec3 worldExtents(const Mat4& m, Vec3 e) {
    auto axis = [&](int r) {
        return std::abs(m.at(r, 0)) * e.x + std::abs(m.at(r, 1)) * e.y + std::abs(m.at(r, 2)) * e.z;
    };
    return {axis(0), axis(1), axis(2)};
}

// Whether a box (centre, half size) lies wholly on the outer side of a plane.
inline bool boxOutside(const Plane& p, Vec3 c, Vec3 e) {
    float reach = std::abs(p.n.x) * e.x + std::abs(p.n.y) * e.y + std::abs(p.n.z) * e.z;
    return dot(p.n, c) + p.d < -reach;
}

struct QuadVertex {
    float x, y, z, u, v;
    std::uint8_t r, g, b, a;
};

inline std::array<std::uint8_t, 4> bytes(Color c) {
    return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

// One drawable mesh of the frame, after gathering.
struct MeshItem {
    const Mesh* mesh;
    std::shared_ptr<Mesh> hold;
    const Material* material;
    Shader::Kind kind;
    Mat4 model;
    Vec3 centre;
    float radius;
    Vec3 extents;  // half size of the world box around it
    int layer;
    bool castShadows, receiveShadows;
    bool occluder;  // a solid box filling its bounds, drawn opaque
};

struct QuadBatch {
    GLuint texture;
    bool alphaMask = false;
    bool additive = false;
    int first = 0, count = 0;  // vertices
};

inline bool isOpaque(Shader::Kind k) {
    return k == Shader::Kind::standard || k == Shader::Kind::unlit;
}

class GlBackend;

// Hands render-texture pictures back to the CPU through the backend that holds them.
class PictureReader final : public RenderTexture::GpuPicture {
public:
    explicit PictureReader(GlBackend& b) : backend(b) {}
    bool read(const RenderTexture& texture, Image& rgba) override;
    GlBackend& backend;
};

class GlBackend final : public RenderBackend {
public:
    GlBackend(std::unique_ptr<Window> w) : window_(std::move(w)) {
        flavour_ = window_->flavour();
        kind_ = RenderBackendKind::window;
    }
    GlBackend(std::unique_ptr<OffscreenContext> c, int w, int h)
        : offscreen_(std::move(c)), offW_(w), offH_(h) {
        flavour_ = GlFlavour::es;
        kind_ = RenderBackendKind::offscreen;
    }
    ~GlBackend() override;

    bool init();

    RenderBackendKind kind() const override { return kind_; }
    std::string description() const override { return description_; }
    Vec2 screenSize() const override {
        if (window_) return window_->drawableSize();
        return {static_cast<float>(offW_), static_cast<float>(offH_)};
    }
    void setScreenSize(int w, int h) override {
        if (window_) return;
        offW_ = w;
        offH_ = h;
    }
    Window* window() override { return window_.get(); }
    void drawFrame(Renderer& renderer, RenderStats& stats) override;
    void present() override;
    void finish() override;
    Image readScreen() override;
    bool drawCameraNow(Renderer& r, Camera& cam) override;
    void blit(RenderTexture& source, RenderTexture& destination, Material* material, int pass) override;

    bool readTarget(const RenderTexture& t, Image& out);

private:
    struct GpuMesh {
        std::weak_ptr<Mesh> mesh;
        const Mesh* key = nullptr;
        std::uint64_t version = 0;
        GLuint vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    struct GpuTexture {
        std::weak_ptr<Texture> texture;
        std::uint64_t version = 0;
        GLuint id = 0;
    };
    struct Target {
        std::weak_ptr<RenderTexture> texture;
        int w = 0, h = 0;
        GLuint fbo = 0, color = 0, depth = 0;
    };
    struct Program {
        GLuint id = 0;
        std::unordered_map<std::string, GLint> locations;
        unsigned stamp = 0;
        GLint loc(const std::string& name) {
            auto it = locations.find(name);
            if (it != locations.end()) return it->second;
            GLint l = glGetUniformLocation(id, name.c_str());
            locations.emplace(name, l);
            return l;
        }
    };

    void makeCurrent() {
        if (window_) window_->makeCurrent();
        if (offscreen_) offscreen_->makeCurrent();
    }
    GLuint compile(std::string_view vs, std::string_view fs, const std::string& name);
    std::string header() const {
        return flavour_ == GlFlavour::es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                         : "#version 330 core\n";
    }
    GpuMesh* gpuMesh(const std::shared_ptr<Mesh>& m);
    GLuint textureId(const std::shared_ptr<Texture>& t);
    Target& target(const std::shared_ptr<RenderTexture>& t);
    Target& targetFor(RenderTexture& t);
    void ensureScreen(int w, int h, int samples);
    void ensureShadowMap(int size, bool soft);
    void dropShadowMaps();
    bool shadowSoft_ = true;
    void clearTarget(Target& t);

    void gather(Renderer& r);
    void forgetGoneResources();
    void drawCamera(Renderer& r, Camera& cam, RenderStats& stats);
    void drawScene(Renderer& r, Camera& cam, const Mat4& view, const Mat4& proj, Vec3 camPos,
                   RenderStats& stats);
    struct ShadowFit {
        Vec3 centre;
        float radius = 0;
    };
    ShadowFit shadowFit(const Camera& cam, const QualityPreset& q) const;
    void chooseSharedShadow(Renderer& r, const std::vector<Camera*>& cameras);
    static ShadowFit enclosing(const ShadowFit& a, const ShadowFit& b);
    void drawSharedShadow(Renderer& r, const std::vector<Camera*>& cameras, RenderStats& stats);
    bool renderShadows(Renderer& r, Camera& cam, Mat4& lightVP, RenderStats& stats);
    Mat4 sunViewProjection(const ShadowFit& fit, int mapSize) const;
    void drawShadowMap(const Mat4& lightVP, RenderStats& stats);
    ShadowFit sharedShadow_;
    bool shadowDrawn_ = false;
    Mat4 shadowVP_;
    void drawMeshes(const std::vector<const MeshItem*>& items, Program& prog, bool shadowPass,
                    RenderStats& stats);
    // A band of the pass's viewport wholly covered by an occluder, and the box that holds the
    // camera and that occluder: what lies outside the box is drawn only in `beyond`.
    struct Band {
        bool found = false;
        GLint viewport[4] = {}, beyond[4] = {};
        Vec3 nearMin, nearMax;
    };
    void findBand(const std::vector<const MeshItem*>& opaque, const Mat4& viewProj, Vec3 camPos);
    void findBandOf(const MeshItem& occluder, const Mat4& viewProj, Vec3 camPos, long& best);
    bool beyondBand(const MeshItem& item) const;
    Band band_;
    bool receivesShadow(const MeshItem& item) const;
    void drawQuads(std::vector<QuadVertex>& verts, std::vector<QuadBatch>& batches, const Mat4& viewProj,
                   Vec3 camPos, bool fog, RenderStats& stats);
    std::vector<OverlayList> collectOverlays();
    // The list holding the last quad that hides the whole screen (lists.size() when none does):
    // nothing drawn before it can be seen.
    // The topmost plain opaque quad over the whole screen (a fade held at full colour), if any.
    struct ScreenCover {
        std::size_t list, quad;
        Color color;
    };
    std::optional<ScreenCover> screenCover(const std::vector<OverlayList>& lists, int w, int h) const;
    // The overlays from list `first`, quad `firstQuad` of it, on.
    void drawOverlays(const std::vector<OverlayList>& lists, std::size_t first, std::size_t firstQuad,
                      RenderStats& stats);
    void batchOverlay(const OverlayList& list, std::size_t from = 0);
    void clipToOverlayViewport(const float viewport[4]);
    void drawSky(const RenderSettings& s, Camera& cam, const Mat4& view, const Mat4& proj, Vec3 sunDir,
                 Color sunColor, RenderStats& stats);
    std::shared_ptr<Mesh> skyDome_ = Mesh::sphere(32, 16);
    std::shared_ptr<Texture> sunTexture_;
    std::shared_ptr<Texture> particleTexture_;  // soft disc for particles that bring no picture
    void blitTexture(GLuint srcTexture, int srcW, int srcH, GLuint dstFbo, Rect viewport, Material* material,
                     int pass);
    Program* effectProgram(const Shader& shader, int pass);

    std::unique_ptr<Window> window_;
    std::unique_ptr<OffscreenContext> offscreen_;
    int offW_ = 0, offH_ = 0;
    GlFlavour flavour_;
    RenderBackendKind kind_;
    std::string description_;
    std::shared_ptr<PictureReader> reader_;

    // What every mesh program of one camera pass receives.
    struct Pass {
        unsigned stamp = 0;
        Mat4 viewProj, lightVP;
        Vec3 sunDir, camPos;
        Color sunColor, ambientSky, ambientGround;
        int shadows = 0, points = 0, fog = 0;
        float shadowStrength = 0, shadowTexel = 0;
        std::array<Plane, 6> lightPlanes{};  // the shadow map's box; only its four sides are used
        Vec4 pointPosition[4];
        Color pointColor[4];
        Vec4 fogParams;
        Color fogColor;
    };
    Program& variant(std::map<int, Program>& cache, int key, std::string_view vs, std::string_view fs,
                     const std::string& defines, const char* name);
    Program& meshProgram(int lit, int shadows, int points, int fog, bool cutoff);
    void applyPass(Program& p);

    Program shadowProg_;
    std::map<int, Program> meshProgs_, quadProgs_, skyProgs_;
    Pass pass_;
    unsigned passStamp_ = 0;
    std::map<std::pair<const Shader*, int>, Program> effectProgs_;
    std::map<std::pair<int, int>, std::pair<std::shared_ptr<RenderTexture>, std::shared_ptr<RenderTexture>>>
        effectImages_;
    GLuint emptyVao_ = 0, instanceVbo_ = 0, quadVao_ = 0, quadVbo_ = 0, whiteTex_ = 0;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<const Texture*, GpuTexture> textures_;
    std::unordered_map<const RenderTexture*, Target> targets_;

    // The screen picture: drawn into `screenMs_` when multisampling, resolved into `screen_`.
    Target screen_;
    GLuint screenMsFbo_ = 0, screenMsColor_ = 0, screenMsDepth_ = 0;
    int screenSamples_ = 0;
    bool softwareGl_ = false;  // a rasterizer on the CPU: see `ensureScreen`
    int screenAskedSamples_ = -1;
    // The sun's depth map, drawn and then sampled within a frame. Software GL draws its queued
    // frames in order, so neither needs to wait for the other; a copy or any read-back of the map
    // would make the game thread wait for all queued drawing instead.
    GLuint shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = 0;
    std::uint64_t frame_ = 0;

    // Per-frame gathered scene.
    std::vector<MeshItem> items_;
    Light* sun_ = nullptr;
    std::vector<Light*> points_;
    std::vector<SpriteRenderer*> sprites_;
    std::vector<LineRenderer*> lines_;
    struct BillboardSet {
        std::vector<Billboard> billboards;
        std::shared_ptr<Texture> texture;
        bool additive = false;
    };
    std::vector<BillboardSet> billboardSets_;
    Engine* engine_ = nullptr;
    std::vector<float> instanceData_;
    std::vector<QuadVertex> quadVerts_;
    std::vector<QuadBatch> quadBatches_;
    std::vector<Rect> screenRects_;  // screen viewports drawn this frame
    bool screenCleared_ = true;      // this frame's screen picture started black
    static bool skiesTileScreen(const std::vector<Camera*>& cameras, int w, int h);
    GLuint currentFbo_ = 0;
};

}  // namespace gearbrawl::engine::gl
