// Build plans: steps in order, waiting points polled once a frame, and the activation work.
#include "engine/core/scene_build.h"

#include "engine/core/scene.h"

namespace gearbrawl::engine {

// Holds an ordered list of steps and a cursor that advance moves by at most one, while
// runRemaining takes it to the end. A step with a ready function is a waiting point; otherwise its
// work is run. Activation work is kept apart until runActivation.
Engine& SceneBuild::engine() const { return scene_.engine(); }

void SceneBuild::step(std::string name, std::function<void()> work) {
    steps_.push_back({std::move(name), std::move(work), nullptr});
}

void SceneBuild::waitUntil(std::string name, std::function<bool()> ready) {
    steps_.push_back({std::move(name), nullptr, std::move(ready)});
}

void SceneBuild::onActivate(std::function<void()> work) { activation_.push_back(std::move(work)); }

bool SceneBuild::advance() {
    if (stepsFinished()) return false;
    Step& s = steps_[next_];
    if (s.ready) {
        if (!s.ready()) return false;
    } else if (s.work) {
        s.work();
    }
    // Reached only once the work has returned or the wait is over, so an unready point is polled
    // again next time.
    ++next_;
    return true;
}

void SceneBuild::runRemaining() {
    for (; next_ < steps_.size(); ++next_)
        if (steps_[next_].work) steps_[next_].work();
}

void SceneBuild::runActivation() {
    auto work = std::move(activation_);
    activation_.clear();
    for (auto& w : work) w();
}

const std::string& SceneBuild::currentStep() const {
    static const std::string none;
    return stepsFinished() ? none : steps_[next_].name;
}

}  // namespace gearbrawl::engine
