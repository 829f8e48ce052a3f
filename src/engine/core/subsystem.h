// Subsystems: the parts of the engine above the core (input, physics, rendering, audio, UI...)
// plug into the frame through these hooks; the core knows nothing else about them.
#pragma once

namespace gearbrawl::engine {

class Console;

// A part of the engine that runs at fixed points of the frame (physics, rendering, audio, UI...).
// Subsystems are added by the app (or a test) and reached by type: engine.subsystem<Physics>().
class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Step 1: devices poll and write what they saw into the input state.
    virtual void beginFrame() {}
    // Step 1, after every device has polled: the input state takes the frame's keys, axes and
    // touches first (it is added before the subsystems that read it), then UI events dispatch.
    virtual void afterInput() {}
    // Step 3: after the fixed-update hooks of one fixed step (physics step and contact hooks).
    virtual void fixedStep(float /*dt*/) {}
    // Step 4, after the update hooks: animation, particles, agents, audio.
    virtual void afterUpdate(float /*dt*/) {}
    // Step 7.
    virtual void render() {}
    // Step 9, after removals and any scene change.
    virtual void endFrame() {}
    // While an asynchronous load is pending: one slice of background preparation per frame.
    // Returns true when this subsystem is ready for the scene to activate.
    virtual bool prepareScene(int /*sceneIndex*/) { return true; }
    // Adds this subsystem's automation-console commands (the console calls it when it opens).
    virtual void registerConsoleCommands(Console& /*console*/) {}
    // A scene is about to be built (the old scene's objects are gone): per-scene state such as
    // the renderer's sky and fog goes back to its defaults here, before the builder sets its own.
    virtual void beforeSceneBuild(int /*sceneIndex*/) {}
    // Around each step of a scene built in steps by an asynchronous load (SceneBuild), while the
    // old scene is still on screen: per-scene state the step writes belongs to the new scene and
    // takes effect only when it activates (the first step starts it from the defaults).
    virtual void beginStagedStep(int /*sceneIndex*/, bool /*firstStep*/) {}
    virtual void endStagedStep(int /*sceneIndex*/) {}
    // The scene built in steps activates: its per-scene state replaces the old scene's (instead
    // of beforeSceneBuild).
    virtual void activateStaged(int /*sceneIndex*/) {}
};

}  // namespace gearbrawl::engine
