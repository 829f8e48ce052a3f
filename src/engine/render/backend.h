// Private to the renderer: what a drawing backend does for the Renderer subsystem.
#pragma once
#include <memory>
#include <string>

#include "engine/core/image.h"
#include "engine/render/renderer.h"

namespace gearbrawl::engine {

class Window;
class OffscreenContext;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual RenderBackendKind kind() const = 0;
    virtual std::string description() const = 0;
    virtual Vec2 screenSize() const = 0;
    virtual void setScreenSize(int /*width*/, int /*height*/) {}
    virtual Window* window() { return nullptr; }
    // Draws every camera of the scene, then the overlays, into the screen picture.
    virtual void drawFrame(Renderer& renderer, RenderStats& stats) = 0;
    // Shows the finished picture (the window swaps; offscreen keeps it).
    virtual void present() {}
    // Returns once everything asked for so far is drawn.
    virtual void finish() {}
    // The last finished screen picture, RGB, rows bottom first.
    virtual Image readScreen() = 0;
    virtual void blit(RenderTexture& source, RenderTexture& destination, Material* material, int pass) = 0;
    // Draws one render-texture camera at once, outside the frame; false when it cannot.
    virtual bool drawCameraNow(Renderer& /*renderer*/, Camera& /*camera*/) { return false; }
};

std::unique_ptr<RenderBackend> makeWindowBackend(std::unique_ptr<Window> window);
std::unique_ptr<RenderBackend> makeOffscreenBackend(std::unique_ptr<OffscreenContext> context, int width, int height);

}  // namespace gearbrawl::engine
