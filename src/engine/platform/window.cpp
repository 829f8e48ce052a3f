// SDL2 window with a GL context, and the EGL surfaceless context for runs without a display.
#include "engine/platform/window.h"

#include <SDL.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"

namespace gearbrawl::engine {

namespace {

const char* env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

// Wayland needs its runtime folder (or an absolute socket path); without one libwayland prints
// its own "XDG_RUNTIME_DIR is invalid" error while SDL probes, so SDL is not asked to try.
bool waylandPossible() {
    if (const char* socket = env("WAYLAND_DISPLAY"); socket && socket[0] == '/') return true;
    std::error_code ec;
    const char* runtime = env("XDG_RUNTIME_DIR");
    return runtime && std::filesystem::is_directory(runtime, ec);
}

bool initVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (!env("SDL_VIDEODRIVER") && !waylandPossible()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // Keep the desktop compositor running and never minimise on focus loss: the game does not pause by itself.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::warning(std::string("no display: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace

bool displayAvailable() {
    if (const char* h = env("GEARBRAWL_HEADLESS"); h && std::string(h) != "0") return false;
    if (!env("SDL_VIDEODRIVER") && !env("DISPLAY") && !waylandPossible()) {
        log::warning("no display: neither DISPLAY nor a Wayland session is set");
        return false;
    }
    if (!initVideo()) return false;
    // Without a display server SDL falls back to drivers that show nothing; that is no display,
    // unless someone asked for such a driver by name.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = env("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(asked && driver == asked)) {
        log::warning("no display: SDL offers only its '" + driver + "' video driver");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

std::unique_ptr<Window> Window::open(const WindowOptions& o) {
    if (!initVideo()) return nullptr;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    struct Attempt {
        GlFlavour flavour;
        int profile, major, minor;
    };
    const Attempt attempts[] = {{GlFlavour::desktop, SDL_GL_CONTEXT_PROFILE_CORE, 3, 3},
                                {GlFlavour::es, SDL_GL_CONTEXT_PROFILE_ES, 3, 0}};
    for (const Attempt& a : attempts) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws into its own framebuffers
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_Window* w = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                         o.height, flags);
        if (!w) {
            log::warning(std::string("cannot open a window: ") + SDL_GetError());
            return nullptr;
        }
        SDL_GLContext ctx = SDL_GL_CreateContext(w);
        if (!ctx) {
            SDL_DestroyWindow(w);
            continue;
        }
        std::unique_ptr<Window> win(new Window());
        win->window_ = w;
        win->context_ = ctx;
        win->flavour_ = a.flavour;
        win->fullscreen_ = (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) != 0;
        win->setVsync(o.vsync);
        return win;
    }
    log::error(std::string("cannot create a GL 3.3 or GL ES 3.0 context: ") + SDL_GetError());
    return nullptr;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool Window::fullscreen() const { return fullscreen_; }

// The window manager applies a switch some frames later; until then SDL's flag still says the old
// state, so quick taps would ask for the same state twice. The last state asked for counts.
void Window::setFullscreen(bool on) {
    if (on == fullscreen_) return;
    if (SDL_SetWindowFullscreen(static_cast<SDL_Window*>(window_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::warning(std::string("fullscreen switch failed: ") + SDL_GetError());
        return;
    }
    fullscreen_ = on;
}

void Window::setVsync(bool on) {
    if (!on) {
        SDL_GL_SetSwapInterval(0);
        return;
    }
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);  // adaptive where available
}

void Window::setTitle(const std::string& title) { SDL_SetWindowTitle(static_cast<SDL_Window*>(window_), title.c_str()); }

void Window::setIcon(const Image& icon) {
    if (icon.empty() || icon.channels != 4) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, icon.width, icon.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log::warning(std::string("cannot make the window icon: ") + SDL_GetError());
        return;
    }
    // SDL's rows run top first, an image's bottom first.
    const std::size_t row = static_cast<std::size_t>(icon.width) * 4;
    for (int y = 0; y < icon.height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
                    icon.at(0, icon.height - 1 - y), row);
    SDL_SetWindowIcon(static_cast<SDL_Window*>(window_), surface);
    SDL_FreeSurface(surface);
}

void Window::makeCurrent() { SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_)); }

void Window::swap() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_)); }

// --- EGL surfaceless ---

std::unique_ptr<OffscreenContext> OffscreenContext::create() {
    if (!epoxy_has_egl()) {
        log::warning("offscreen GL: no EGL library");
        return nullptr;
    }
    // eglGetPlatformDisplay (EGL 1.5) aborts inside libepoxy on this Mesa; the EXT entry works.
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        log::warning("offscreen GL: EGL has no surfaceless platform");
        return nullptr;
    }
    EGLDisplay dpy = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, &major, &minor)) {
        log::warning("offscreen GL: cannot initialise the EGL display");
        return nullptr;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        log::warning("offscreen GL: no OpenGL ES API");
        return nullptr;
    }
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(dpy, configAttribs, &config, 1, &count) || count < 1) {
        const EGLint anyConfig[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
        if (!eglChooseConfig(dpy, anyConfig, &config, 1, &count) || count < 1) config = nullptr;
    }
    const EGLint ctxAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext ctx = eglCreateContext(dpy, config, EGL_NO_CONTEXT, ctxAttribs);
    if (ctx == EGL_NO_CONTEXT) {
        log::warning("offscreen GL: cannot create an OpenGL ES 3.0 context");
        return nullptr;
    }
    if (!eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
        eglDestroyContext(dpy, ctx);
        log::warning("offscreen GL: cannot make the context current");
        return nullptr;
    }
    std::unique_ptr<OffscreenContext> c(new OffscreenContext());
    c->display_ = dpy;
    c->context_ = ctx;
    return c;
}

OffscreenContext::~OffscreenContext() {
    auto dpy = static_cast<EGLDisplay>(display_);
    eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(dpy, static_cast<EGLContext>(context_));
    // The display stays initialised: other contexts of this process may share it.
}

void OffscreenContext::makeCurrent() {
    eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(context_));
}

}  // namespace gearbrawl::engine
