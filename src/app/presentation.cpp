// Chooses the presentation backends: each engine layer adds its subsystem here.
#include "app/presentation.h"

#include "content/game_icon.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/input/sdl_input.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"

namespace gearbrawl::app {

namespace {

constexpr int iconSize = 64;  // desktops scale it down for their bars

// The window and GL renderer, or the null renderer (offscreen GL when a screenshot is wanted).
bool installRenderer(engine::Engine& engine, Options& options) {
    auto& renderer = engine::rendererOf(engine);
    bool windowed = false;
    bool asked = !options.headless;
    if (asked) {
        engine::WindowOptions w;
        w.title = "Gearbrawl";
        w.width = options.width;
        w.height = options.height;
        w.fullscreen = options.fullscreen;
        w.vsync = options.screenshotPath.empty();  // screenshots and benchmarks run as fast as they can
        if (engine::displayAvailable() && renderer.openWindow(w)) {
            windowed = true;
            renderer.window()->setIcon(content::gameIcon(iconSize));
        } else {
            engine::log::warning("no display could be opened: running headless (no window, no sound)");
            options.headless = true;
        }
    }
    if (!windowed) {
        renderer.setScreenSize(options.width, options.height);
        bool drawn = !options.screenshotPath.empty() || options.offscreen;
        if (drawn && !renderer.openOffscreen(options.width, options.height))
            engine::log::error("no offscreen GL either: nothing can be drawn");
    }
    if (!options.screenshotPath.empty())
        renderer.screenshotAtFrame(options.screenshotPath, static_cast<std::uint64_t>(std::max(1, options.screenshotFrame)));
    return windowed || !asked;
}

}  // namespace

bool installPresentation(engine::Engine& engine, Options& options) {
    // Input and UI come first (they poll devices in step 1), then the renderer, then audio.
    bool ok = installRenderer(engine, options);
    // A window brings SDL's events (keys, mouse, touches, controllers, quit); headless runs take
    // their input from the console and tests instead.
    if (!options.headless) engine::installSdlInput(engine);
    // The UI server exists from the start, so the console's press, slide and choose are there.
    engine::ui::uiSystemOf(engine);
    engine::installAudio(engine, options.headless);  // silent with one warning when there is no device
    return ok;
}

}  // namespace gearbrawl::app
