// The Renderer subsystem: backend choice, quality presets, screenshots, camera effects headless,
// and the drawable components' material handling.
#include "engine/render/renderer.h"

#include <algorithm>
#include <map>

#include "engine/console/console.h"
#include "engine/core/log.h"
#include "engine/core/numbers.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/files.h"
#include "engine/platform/png.h"
#include "engine/platform/window.h"
#include "engine/render/backend.h"

namespace gearbrawl::engine {

// --- components ---

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Behaviour(other), castShadows(other.castShadows), receiveShadows(other.receiveShadows),
      occluder(other.occluder),
      material_(other.ownMaterial_ && other.material_ ? std::make_shared<Material>(*other.material_) : other.material_),
      ownMaterial_(other.ownMaterial_) {}

// Clearing the flag matters as much as the pointer: the next materialInstance() call then copies
// `m` before handing it out, so other renderers that share `m` keep their look.
void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> m) {
    material_ = std::move(m);
    ownMaterial_ = false;
}

// Copies on first use. The first call replaces the shared pointer with a private copy and sets the
// flag; later calls return that same instance, so repeated writes build up on one material. With
// no material set, a default one is made, so the result is never null.
std::shared_ptr<Material> MeshRenderer::materialInstance() {
    if (!ownMaterial_) {
        material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        ownMaterial_ = true;
    }
    return material_;
}

Material& MeshRenderer::material() { return *materialInstance(); }

void MeshRenderer::setMaterial(std::shared_ptr<Material> m) {
    material_ = std::move(m);
    // A null `m` leaves the flag false. Otherwise materialInstance() would return null as an owned
    // instance and material() would dereference it.
    ownMaterial_ = material_ != nullptr;
}

Mesh* MeshRenderer::mesh() const {
    // Looked up on each call and not cached, so a swapped mesh shows at once. The pointer is not
    // owning: the filter's shared_ptr keeps the mesh alive.
    auto* f = object().getComponent<MeshFilter>();
    return f ? f->mesh.get() : nullptr;
}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    // Reads the size before the next line moves `texture` away. Without a texture the rectangle
    // stays zero.
    if (texture) s->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    s->texture = std::move(texture);
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
}

Vec2 Sprite::sizeInUnits() const {
    float w = rect.width, h = rect.height;
    // A rectangle with either side zero or negative counts as the whole texture. With no texture
    // either, the rectangle's own numbers are used as they are.
    if ((w <= 0 || h <= 0) && texture) {
        w = static_cast<float>(texture->width());
        h = static_cast<float>(texture->height());
    }
    // Guards the division below. A 256 x 128 rectangle at 100 pixels per unit gives 2.56 x 1.28
    // units, and a value of 0 or less is treated as 100.
    float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return {w / ppu, h / ppu};
}

Image RenderTexture::readPixels(int channels) const {
    // Only 3 or 4 channels come out; a request for another count is answered with 3.
    channels = channels == 4 ? 4 : 3;
    Image rgba;
    // Prefers the GPU's copy. When that picture has expired, or reading it fails, the CPU side
    // image is used instead.
    if (auto gpu = gpuPicture.lock(); !gpu || !gpu->read(*this, rgba)) rgba = image();
    if (channels == 4 && rgba.channels == 4) return rgba;
    Image out(rgba.width, rgba.height, channels);
    for (int y = 0; y < rgba.height; ++y)
        for (int x = 0; x < rgba.width; ++x) {
            const std::uint8_t* s = rgba.at(x, y);
            std::uint8_t* d = out.at(x, y);
            // Channels the source lacks are filled with 255, so an RGB source asked for 4 channels
            // comes out opaque. Extra source channels are dropped.
            for (int c = 0; c < channels; ++c) d[c] = c < rgba.channels ? s[c] : 255;
        }
    return out;
}

void CameraEffect::blit(RenderTexture& source, RenderTexture& destination, Material* material, int pass) {
    if (Renderer* r = renderer()) r->blit(source, destination, material, pass);
}

Renderer* CameraEffect::renderer() const { return engine().subsystem<Renderer>(); }

// --- the renderer ---

Renderer& rendererOf(Engine& engine) {
    if (auto* r = engine.subsystem<Renderer>()) return *r;
    return engine.addSubsystem<Renderer>(engine);
}

Renderer::Renderer(Engine& engine) : engine_(engine) {}

// Defined here and not in the header because the header only declares RenderBackend, and
// unique_ptr needs the full type to delete it.
Renderer::~Renderer() = default;

const std::vector<QualityPreset>& Renderer::qualityPresets() {
    // Shadows and anti-aliasing are what cost on software GL; point lights are cheap.
    static const std::vector<QualityPreset> presets = {
        {"Fastest", 0, false, 0, 0, 0},      {"Fast", 0, false, 0, 0, 2},
        {"Simple", 1024, false, 40, 0, 2},   {"Good", 1024, true, 50, 0, 2},
        {"Beautiful", 2048, true, 60, 0, 4}, {"Fantastic", 2048, true, 70, 4, 4},
    };
    return presets;
}

void Renderer::setQualityLevel(int level, bool /*applyExpensiveChanges*/) {
    int n = static_cast<int>(qualityPresets().size());
    // quality() indexes the preset list without a check, so quality_ must stay within it. With six
    // presets, level 9 becomes 5 and -1 becomes 0.
    if (level < 0 || level >= n) {
        int clamped = std::clamp(level, 0, n - 1);
        log::warning("quality level " + std::to_string(level) + " is outside 0 ... " + std::to_string(n - 1) +
                     "; using " + std::to_string(clamped));
        level = clamped;
    }
    // Every change is applied at the next frame's draw (shadow maps and framebuffers are rebuilt then).
    quality_ = level;
}

bool Renderer::openWindow(const WindowOptions& options) {
    auto w = Window::open(options);
    if (!w) return false;
    backend_ = makeWindowBackend(std::move(w));
    if (!backend_) return false;
    // Cleared so drawFrame() uses this backend on each frame, even if an earlier screenshot had
    // left the renderer drawing on demand.
    drawOnDemand_ = false;
    log::message("renderer: " + backend_->description());
    inputOf(engine_).setScreenSize(screenSize());
    return true;
}

bool Renderer::openOffscreen(int width, int height) {
    auto c = OffscreenContext::create();
    if (!c) return false;
    // Held in a local until it is known to exist, so a failure here leaves the current backend in
    // place.
    auto b = makeOffscreenBackend(std::move(c), std::clamp(width, 1, maxScreenSide), std::clamp(height, 1, maxScreenSide));
    if (!b) return false;
    backend_ = std::move(b);
    drawOnDemand_ = false;
    log::message("renderer (offscreen): " + backend_->description());
    inputOf(engine_).setScreenSize(screenSize());
    return true;
}

RenderBackendKind Renderer::backend() const { return backend_ ? backend_->kind() : RenderBackendKind::null; }
Window* Renderer::window() const { return backend_ ? backend_->window() : nullptr; }
std::string Renderer::description() const { return backend_ ? backend_->description() : "null"; }

Vec2 Renderer::screenSize() const { return backend_ ? backend_->screenSize() : headlessSize_; }

void Renderer::setScreenSize(int width, int height) {
    if (width > maxScreenSide || height > maxScreenSide)
        log::warning("screen size " + std::to_string(width) + "x" + std::to_string(height) + " is held to at most " +
                     std::to_string(maxScreenSide) + " a side");
    width = std::clamp(width, 1, maxScreenSide);
    height = std::clamp(height, 1, maxScreenSide);
    // Kept even when a backend exists, but screenSize() reports the backend's own size then. That
    // is why the input system below is given screenSize() and not these arguments.
    headlessSize_ = {static_cast<float>(width), static_cast<float>(height)};
    if (backend_) backend_->setScreenSize(width, height);
    inputOf(engine_).setScreenSize(screenSize());
}

bool Renderer::fullscreen() const { return window() && window()->fullscreen(); }
void Renderer::setFullscreen(bool on) {
    if (Window* w = window()) w->setFullscreen(on);
}
void Renderer::setVsync(bool on) {
    if (Window* w = window()) w->setVsync(on);
}

void Renderer::beforeSceneBuild(int /*sceneIndex*/) {
    bool linear = settings_.linearColorSpace;  // a project setting, not a scene's
    // Replaces the whole struct, so a field added to RenderSettings is reset for each scene unless
    // it is carried across like the one above.
    settings_ = RenderSettings{};
    settings_.linearColorSpace = linear;
}

// Swaps the settings under build into settings_, so scene builders write through settings() as
// usual. The first step starts from defaults, later ones resume what the last step left in
// staged_. Each call must be matched by endStagedStep(), which puts the shown scene's settings
// back.
void Renderer::beginStagedStep(int sceneIndex, bool firstStep) {
    // Copied, not moved: beforeSceneBuild() still reads the colour space from settings_.
    shown_ = settings_;
    if (firstStep)
        beforeSceneBuild(sceneIndex);
    else
        settings_ = staged_;
}

void Renderer::endStagedStep(int) {
    staged_ = std::move(settings_);
    settings_ = std::move(shown_);
}

// Expects the last endStagedStep() to have run, since that is what fills staged_. The old scene's
// settings are overwritten here.
void Renderer::activateStaged(int) { settings_ = std::move(staged_); }

void Renderer::beginFrame() {
    // The drawable size is the screen size for touches, canvases and cameras.
    if (backend_) inputOf(engine_).setScreenSize(screenSize());
}

void Renderer::blit(RenderTexture& source, RenderTexture& destination, Material* material, int pass) {
    if (backend_) backend_->blit(source, destination, material, pass);
}

void Renderer::drawFrame() {
    stats_ = {};
    // A backend opened only for a screenshot is passed over, so such frames take the headless path
    // below.
    if (backend_ && !drawOnDemand_) {
        backend_->drawFrame(*this, stats_);
        return;
    }
    // Headless: camera effects still receive images of the real size, so they behave as drawn.
    for (Camera* cam : Camera::allInDrawOrder(engine_.scene())) {
        ++stats_.cameras;
        auto effects = cam->effects();
        if (effects.empty()) continue;
        Rect r = cam->pixelRect();
        // At least one pixel a side, so a tiny or empty camera rectangle still yields a valid
        // image.
        int w = std::max(1, static_cast<int>(r.width)), h = std::max(1, static_cast<int>(r.height));
        // Cameras of equal size share one pair, which works because they are handled one after
        // another. An entry is made for each new size and stays in the map.
        auto& pair = headlessImages_[{w, h}];
        if (!pair.first) {
            pair.first = std::make_shared<RenderTexture>(w, h);
            pair.second = std::make_shared<RenderTexture>(w, h);
        }
        RenderTexture* src = pair.first.get();
        RenderTexture* dst = pair.second.get();
        for (CameraEffect* e : effects) {
            e->onRenderImage(*src, *dst);
            // The picture just written becomes the next effect's source. With images A and B,
            // three effects run A to B, B to A, then A to B.
            std::swap(src, dst);
        }
    }
}

void Renderer::render() {
    if (window() && inputOf(engine_).keyDown("f11")) setFullscreen(!fullscreen());
    drawFrame();
    // An empty path means no shot is waiting. The test is "at or after", so a frame number already
    // past is served by the next render().
    if (!pendingShot_.empty() && engine_.clock().frameCount() >= pendingShotFrame_) {
        // Takes the path and clears it in one go, so the shot is tried once, whether or not it
        // succeeds.
        std::string path = std::exchange(pendingShot_, {});
        if (backend_ && !drawOnDemand_) {
            // Reads the frame that drawFrame() has just drawn, before present() below, so the
            // scene is not drawn a second time.
            Image img = backend_->readScreen();
            auto bytes = png::encode(img);
            if (bytes.empty() || !files::writeFileAtomic(path, bytes))
                log::error("screenshot: cannot write " + path);
            else
                log::message("screenshot written to " + path);
        } else {
            // Nothing was drawn this frame, so screenshot() draws the scene itself, opening an
            // offscreen target first if there is no backend.
            screenshot(path);
        }
        // Also reached when the shot failed, so a run waiting for its picture still ends.
        if (quitAfterShot_) engine_.requestQuit();
    }
    if (backend_) backend_->present();
}

bool Renderer::drawCameraNow(Camera& camera) {
    // Needs a target texture to draw into. An on-demand backend serves here too, as drawOnDemand_
    // is not consulted.
    if (!backend_ || !camera.targetTexture) return false;
    return backend_->drawCameraNow(*this, camera);
}

void Renderer::finishDrawing() {
    if (backend_) backend_->finish();
}

Image Renderer::captureScreen() {
    if (!backend_) {
        Vec2 s = headlessSize_;
        // openOffscreen() clears drawOnDemand_, so the flag can only be set after it returns.
        if (!openOffscreen(static_cast<int>(s.x), static_cast<int>(s.y))) {
            log::error("screenshot: no GL available (neither a window nor offscreen EGL)");
            return {};
        }
        // Opened for this picture only: later frames stay as cheap as they were headless.
        drawOnDemand_ = true;
    }
    stats_ = {};
    // Calls the backend directly, because Renderer::drawFrame() would skip it while drawing on
    // demand. The counts in stats_ then describe this picture.
    backend_->drawFrame(*this, stats_);
    return backend_->readScreen();
}

bool Renderer::screenshot(const std::string& path) {
    Image img = captureScreen();
    // No message here: captureScreen() has already logged that GL is missing.
    if (img.empty()) return false;
    auto bytes = png::encode(img);
    if (bytes.empty() || !files::writeFileAtomic(path, bytes)) {
        log::error("screenshot: cannot write " + path);
        return false;
    }
    log::message("screenshot written to " + path);
    return true;
}

// Holds a single request, so a second call before the first is served replaces it.
void Renderer::screenshotAtFrame(std::string path, std::uint64_t frame, bool quitAfter) {
    pendingShot_ = std::move(path);
    pendingShotFrame_ = frame;
    quitAfterShot_ = quitAfter;
}

void Renderer::registerConsoleCommands(Console& console) {
    // The handlers capture `this`, so the renderer must outlive their use by the console.
    console.addCommand("screenshot", "screenshot <path>: writes a PNG of the screen (offscreen when headless)",
                       [this](std::span<const std::string> a) {
                           if (a.size() != 1) return Console::fail("usage: screenshot <path>");
                           if (!screenshot(a[0])) return Console::fail("cannot write the screenshot " + a[0]);
                           Vec2 s = screenSize();
                           return Console::ok("wrote " + a[0] + " (" + std::to_string(static_cast<int>(s.x)) + "x" +
                                              std::to_string(static_cast<int>(s.y)) + ")");
                       });
    console.addCommand("quality", "quality [level]: reads or sets the graphics quality level 0 ... 5",
                       [this](std::span<const std::string> a) {
                           int top = static_cast<int>(qualityPresets().size()) - 1;
                           if (a.size() > 1) return Console::fail("usage: quality [level]");
                           if (a.size() == 1) {
                               // Parsed against the range 0 to `top`, so a bad level is refused
                               // with a message here and never reaches the clamping in
                               // setQualityLevel().
                               auto level = numbers::integerAs<int>(a[0], 0, top);
                               if (!level) return Console::fail("quality level must be " + numbers::wholeRange(0, top));
                               setQualityLevel(*level);
                           }
                           // Shared by reading and setting: it reports the level now in force, for
                           // example "2 Simple" after "quality 2".
                           return Console::ok(std::to_string(quality_) + " " + quality().name);
                       });
}

}  // namespace gearbrawl::engine
