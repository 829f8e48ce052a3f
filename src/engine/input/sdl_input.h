// The SDL input device: polls SDL's events once per frame (keyboard, mouse as touch 0, fingers,
// game controllers with hot-plug, the accelerometer, quit and window resizes) and writes them
// into the engine's Input. The window itself belongs to the renderer; this only reads events.
#pragma once
#include <memory>

#include "engine/core/engine.h"

namespace gearbrawl::engine {

class SdlInput final : public Subsystem {
public:
    explicit SdlInput(Engine& engine);
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // False when SDL's event system could not start (then this device does nothing).
    bool ok() const;
    int connectedControllers() const;

    void beginFrame() override;

private:
    struct State;
    static void plugController(State& s, int deviceIndex);
    Engine& engine_;
    std::unique_ptr<State> state_;
};

// Adds the SDL input device (once); returns it, or nullptr (with a warning) when SDL's events are
// unavailable.
SdlInput* installSdlInput(Engine& engine);

}  // namespace gearbrawl::engine
