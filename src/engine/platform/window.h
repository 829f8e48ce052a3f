// The game window (SDL2 with a GL context) and the display-less GL context (EGL surfaceless).
// Neither polls events: the input layer does that.
#pragma once
#include <memory>
#include <string>

#include "engine/core/image.h"
#include "engine/core/math.h"

namespace gearbrawl::engine {

// The largest screen side a window, an offscreen picture or a screenshot may have: an 8K screen
// fits, and one picture stays a few hundred megabytes at most.
inline constexpr int maxScreenSide = 8192;
inline constexpr int minScreenSide = 64;

struct WindowOptions {
    std::string title = "Gearbrawl";
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool resizable = true;
    bool highDpi = true;
};

// Whether a GL context speaks desktop GL 3.3 core or OpenGL ES 3.0 (the shader header differs).
enum class GlFlavour { desktop, es };

class Window {
public:
    // Opens a window with a GL context current on this thread: GL 3.3 core, else OpenGL ES 3.0.
    // nullptr with an error line when there is no display or no GL.
    static std::unique_ptr<Window> open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Vec2 drawableSize() const;  // pixels (high-DPI aware)
    Vec2 size() const;          // window coordinates
    bool fullscreen() const;
    void setFullscreen(bool on);
    void setVsync(bool on);
    void setTitle(const std::string& title);
    // The picture the desktop shows for the window (task bar, title bar, switcher).
    void setIcon(const Image& icon);
    void makeCurrent();
    void swap();
    GlFlavour flavour() const { return flavour_; }
    // The SDL_Window, for engine code that needs it (input: window ids, touch scaling).
    void* sdlWindow() const { return window_; }

private:
    Window() = default;
    void* window_ = nullptr;
    void* context_ = nullptr;
    GlFlavour flavour_ = GlFlavour::desktop;
    bool fullscreen_ = false;  // the state last asked for
};

// A GL context with no window and no display: draws into framebuffers only.
class OffscreenContext {
public:
    // EGL surfaceless (Mesa), OpenGL ES 3.0; nullptr with a warning when unavailable.
    static std::unique_ptr<OffscreenContext> create();
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;
    void makeCurrent();
    GlFlavour flavour() const { return GlFlavour::es; }

private:
    OffscreenContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
};

// True when a window can be opened at all (a display server answers SDL).
bool displayAvailable();

}  // namespace gearbrawl::engine
