// A scene's build plan: the steps an asynchronous load runs one a frame behind the picture of the
// scene it replaces, and the work done when the new scene is activated.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace gearbrawl::engine {

class Engine;
class Scene;

class SceneBuild {
public:
    explicit SceneBuild(Scene& scene) : scene_(scene) {}

    Scene& scene() const { return scene_; }
    Engine& engine() const;

    // Work for one frame of an asynchronous load (a blocking load runs every step back to back).
    // Objects made in a step are held inactive until the scene activates: no hook runs, nothing
    // draws, collides or takes touches, and find does not see them. Keep references instead.
    void step(std::string name, std::function<void()> work);
    // A point an asynchronous load waits at, polling once a frame, until `ready` holds (work on
    // other threads). A blocking load passes it: its later steps wait for that work themselves.
    void waitUntil(std::string name, std::function<bool()> ready);
    // Work at activation, once the old scene's objects are gone: the scene-wide settings (sky, fog,
    // ambient light) and anything that must not exist while the old scene still runs.
    void onActivate(std::function<void()> work);

    // --- for the engine ---
    struct Step {
        std::string name;
        std::function<void()> work;
        std::function<bool()> ready;  // set for a waiting point
    };
    const std::vector<Step>& steps() const { return steps_; }
    std::size_t stepsDone() const { return next_; }
    bool stepsFinished() const { return next_ >= steps_.size(); }
    // Runs the next step, or polls the waiting point it has reached; true when one was passed.
    bool advance();
    // Every remaining step at once, skipping waiting points.
    void runRemaining();
    void runActivation();
    // The step that runs or waits now ("" once all are done): what the loading screen is doing.
    const std::string& currentStep() const;

private:
    Scene& scene_;
    std::vector<Step> steps_;
    std::vector<std::function<void()>> activation_;
    std::size_t next_ = 0;
};

}  // namespace gearbrawl::engine
