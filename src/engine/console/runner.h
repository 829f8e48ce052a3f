// A deterministic headless runner for tests and benchmarks: fixed frame time, injected input,
// and the console's commands (press, touch, get ...) for what a player would do.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/console/console.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"

namespace gearbrawl::engine {

class HeadlessRunner {
public:
    // The UI server is there from the start, so presses and slides reach widgets as a person's would.
    explicit HeadlessRunner(double frameSeconds = 0.02) : frameSeconds_(frameSeconds) { ui::uiSystemOf(engine_); }

    Engine& engine() { return engine_; }
    Scene& scene() { return engine_.scene(); }
    Input& input() { return inputOf(engine_); }

    void step(int frames = 1) { engine_.stepFrames(frames, frameSeconds_); }
    // Steps whole frames until `seconds` of game time have passed (time scale must be above 0).
    void runSeconds(double seconds) {
        Ticks target = engine_.clock().ticks() + toTicks(seconds);
        while (engine_.clock().ticks() < target && engine_.clock().timeScale() > 0) engine_.frame(frameSeconds_);
    }
    void touch(Vec2 pixel, int frames = 1) {
        inputOf(engine_).holdTouch(pixel, frames);
        step(frames + 1);
    }
    // Any console command; the console opens on first use, after the subsystems are in place.
    std::string command(std::string_view line) {
        if (!console_) console_ = std::make_unique<Console>(engine_, frameSeconds_);
        return console_->execute(line);
    }
    std::string press(std::string_view objectName) { return command("press \"" + std::string(objectName) + "\""); }

private:
    double frameSeconds_;
    Engine engine_;
    std::unique_ptr<Console> console_;
};

}  // namespace gearbrawl::engine
