// The frame order, scene loading, routines and delayed calls.
#include "engine/core/engine.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"

namespace gearbrawl::engine {

Engine::Engine() : scene_(std::make_unique<Scene>(*this)) {}

Engine::~Engine() {
    // Routines first (their frames may point at behaviours), then the world (its removal hooks
    // still reach the subsystems), then the subsystems themselves, last added first.
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    delayed_.clear();
    scene_.reset();
    while (!subsystems_.empty()) subsystems_.pop_back();
}

// ---------------------------------------------------------------------------------------------
// The frame. Every rule about ordering lives here:
//   1  devices are polled, then the input state advances and UI events are dispatched
//   2  start hooks of behaviours that have not started
//   3  zero or more fixed steps of 0.02 s game time (none at time scale 0):
//      fixed-update hooks, then the physics step with its contact hooks
//   4  update hooks, then animation, particles, agents and audio
//   5  routines waiting for game seconds, the next frame or a condition resume; due delayed calls run
//   6  late-update hooks
//   7  rendering (camera effects receive the camera image)
//   8  routines waiting for the end of the frame resume
//   9  removals take effect; a requested or activated scene load happens
// Game time advances at the start of the frame, in integer ticks, so it is exact over whole
// frames; a frame adds at most 0.1 s of it (5 fixed steps), however long it took and at any time
// scale. A wait of s started at game time t resumes in the first later frame whose game time is
// at or after t + s (strictly after, for strict waits); a wait of 0 still yields to the next frame.
// ---------------------------------------------------------------------------------------------
void Engine::frame(double realSeconds) {
    clock_.advance(toTicks(realSeconds));

    for (auto& s : subsystems_) s.system->beginFrame();  // 1
    // The input state is listed before the UI, which reads it. Dispatch may add subsystems (a new
    // canvas finds its server), so iterate by index.
    for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i].system->afterInput();

    scene_->runStarts();  // 2

    while (clock_.takeFixedStep()) {  // 3
        inFixedStep_ = true;
        scene_->runFixedUpdates();
        // Contact hooks may add subsystems (the first spark of a match finds its server): by
        // index, and those added join from the next step.
        for (std::size_t i = 0, n = subsystems_.size(); i < n; ++i) subsystems_[i].system->fixedStep(clock_.fixedDeltaTime());
        inFixedStep_ = false;
    }

    scene_->runUpdates();  // 4
    // Animation and particles may switch on objects whose components add subsystems.
    for (std::size_t i = 0, n = subsystems_.size(); i < n; ++i) subsystems_[i].system->afterUpdate(clock_.deltaTime());

    resumeRoutines(false);  // 5
    runDelayedCalls();

    scene_->runLateUpdates();  // 6

    for (auto& s : subsystems_) s.system->render();  // 7

    resumeRoutines(true);  // 8

    scene_->processRemovals();  // 9
    pruneRoutines();
    if (requestedIndex_ >= 0) {
        int index = std::exchange(requestedIndex_, -1);
        activateScene(index);
    } else if (pendingLoad_) {
        advanceAsyncLoad();
    }
    for (auto& s : subsystems_) s.system->endFrame();
}

void Engine::stepFrames(int count, double frameSeconds) {
    for (int i = 0; i < count && !quit_; ++i) frame(frameSeconds);
}

// --- scenes ---

void Engine::addScene(std::string name, std::function<void(Scene&)> build) {
    scenes_.push_back({std::move(name), std::move(build)});
}

int Engine::sceneIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return static_cast<int>(i);
    return -1;
}

void Engine::activateScene(int index) {
    scene_->unloadSceneObjects();
    pruneRoutines();
    scene_->currentIndex_ = index;
    scene_->currentName_ = scenes_[static_cast<std::size_t>(index)].name;
    for (auto& s : subsystems_) s.system->beforeSceneBuild(index);
    {
        Scene::Batch batch(*scene_);
        scenes_[static_cast<std::size_t>(index)].build(*scene_);
    }
    scene_->deliverSceneLoaded(index);
}

bool Engine::loadSceneNow(int index) {
    if (index < 0 || index >= static_cast<int>(scenes_.size())) {
        log::error("Scene with build index " + std::to_string(index) + " could not be loaded: it is not in the scene table");
        return false;
    }
    requestedIndex_ = -1;
    pendingIndex_ = -1;
    pendingLoad_.reset();
    scene_->processRemovals();
    activateScene(index);
    return true;
}

bool Engine::loadSceneNow(std::string_view name) {
    int index = sceneIndexOf(name);
    if (index < 0) {
        log::error("Scene '" + std::string(name) + "' could not be loaded: it is not in the scene table");
        return false;
    }
    return loadSceneNow(index);
}

bool Engine::loadScene(int index) {
    if (index < 0 || index >= static_cast<int>(scenes_.size())) {
        log::error("Scene with build index " + std::to_string(index) + " could not be loaded: it is not in the scene table");
        return false;
    }
    if (requestedIndex_ >= 0 || pendingLoad_) {
        log::warning("a scene load is already pending; ignoring the request for scene " + std::to_string(index));
        return false;
    }
    requestedIndex_ = index;
    return true;
}

bool Engine::loadScene(std::string_view name) {
    int index = sceneIndexOf(name);
    if (index < 0) {
        log::error("Scene '" + std::string(name) + "' could not be loaded: it is not in the scene table");
        return false;
    }
    return loadScene(index);
}

std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(int index) {
    if (index < 0 || index >= static_cast<int>(scenes_.size())) {
        log::error("Scene with build index " + std::to_string(index) + " could not be loaded: it is not in the scene table");
        return nullptr;
    }
    if (requestedIndex_ >= 0 || pendingLoad_) {
        log::warning("a scene load is already pending; ignoring the request for scene " + std::to_string(index));
        return nullptr;
    }
    pendingLoad_ = std::make_shared<AsyncLoad>();
    pendingLoad_->index_ = index;
    pendingIndex_ = index;
    return pendingLoad_;
}

std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(std::string_view name) {
    int index = sceneIndexOf(name);
    if (index < 0) {
        log::error("Scene '" + std::string(name) + "' could not be loaded: it is not in the scene table");
        return nullptr;
    }
    return loadSceneAsync(index);
}

void Engine::advanceAsyncLoad() {
    // Loading takes at least three frames, longer while a subsystem prepares (navigation meshes).
    constexpr int minimumFrames = 3;
    auto& load = *pendingLoad_;
    ++load.frames_;
    bool ready = true;
    for (auto& s : subsystems_) ready = s.system->prepareScene(load.index_) && ready;
    float p = std::min(0.9f, 0.9f * static_cast<float>(load.frames_) / minimumFrames);
    if (!ready) p = std::min(p, 0.85f);
    load.progress_ = std::max(load.progress_, p);
    if (load.progress_ < 0.9f || !load.allowSceneActivation) return;
    auto done = std::move(pendingLoad_);
    pendingIndex_ = -1;
    activateScene(done->index_);
    done->progress_ = 1.0f;
    done->done_ = true;
}

// --- routines ---

namespace detail {
Wait makeSecondsWait(Engine& e, double seconds, bool strict) {
    Wait w;
    w.kind = Wait::Kind::seconds;
    w.strict = strict;
    w.frame = e.clock_.frameCount();
    if (!(seconds >= 0)) seconds = 0;  // negative and NaN waits end next frame
    Ticks add = seconds > 1e12 ? std::numeric_limits<Ticks>::max() / 2 : toTicks(seconds);
    w.deadline = e.clock_.ticks() + add;
    return w;
}

Wait makeFrameWait(Engine& e, Wait::Kind kind) {
    Wait w;
    w.kind = kind;
    w.frame = e.clock_.frameCount();
    w.endOfFrameRound = e.endOfFrameRound_;
    return w;
}
}  // namespace detail

RoutineId Engine::startRoutine(Behaviour& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    h.promise().engine = this;
    RoutineId id{nextRoutineId_++};
    routines_.push_back({id, owner.weak_from_this(), &owner, h, false});
    resume(routines_.back());
    return id;
}

// Resumes one routine by id; the entry may move while it runs, so it is looked up again after.
void Engine::resume(RoutineEntry& entry) {
    RoutineId id = entry.id;
    Routine::Handle h = entry.handle;
    running_.push_back(h);
    h.resume();
    running_.pop_back();
    for (auto& e : routines_) {
        if (e.id != id) continue;
        if (e.handle && (e.stop || e.handle.done())) {
            e.handle.destroy();
            e.handle = {};
            routinesDirty_ = true;
        }
        break;
    }
}

bool Engine::ownerCanRun(const RoutineEntry& e) const {
    auto owner = e.owner.lock();
    return owner && !owner->isRemoved() && owner->object_ && owner->object_->scene() &&
           owner->object_->activeInHierarchy();
}

bool Engine::resumable(const Wait& w) const {
    if (clock_.frameCount() <= w.frame) return false;
    switch (w.kind) {
        case Wait::Kind::seconds: return w.strict ? clock_.ticks() > w.deadline : clock_.ticks() >= w.deadline;
        case Wait::Kind::nextFrame: return true;
        case Wait::Kind::until: return !w.condition || w.condition();
        default: return false;
    }
}

void Engine::resumeRoutines(bool endOfFramePass) {
    std::uint64_t round = endOfFramePass ? endOfFrameRound_++ : 0;
    // Routines started during this pass already ran to their first wait; they resume from a later pass.
    for (std::size_t i = 0, n = routines_.size(); i < n; ++i) {
        RoutineEntry& e = routines_[i];
        if (!e.handle) continue;
        const Wait& w = e.handle.promise().wait;
        bool isEnd = w.kind == Wait::Kind::endOfFrame;
        if (isEnd != endOfFramePass) continue;
        if (!ownerCanRun(e)) {
            e.handle.destroy();
            e.handle = {};
            routinesDirty_ = true;
            continue;
        }
        bool due = endOfFramePass ? w.endOfFrameRound <= round : resumable(w);
        if (due) resume(routines_[i]);
    }
}

void Engine::stopRoutine(const Behaviour& owner, RoutineId id) {
    for (auto& e : routines_) {
        if (e.id != id || e.ownerKey != &owner || !e.handle) continue;
        if (std::find(running_.begin(), running_.end(), e.handle) != running_.end()) {
            e.stop = true;  // a routine stopping itself ends when it next suspends
        } else {
            e.handle.destroy();
            e.handle = {};
            routinesDirty_ = true;
        }
        return;
    }
}

void Engine::stopAllRoutines(const Behaviour& owner) {
    for (auto& e : routines_) {
        if (e.ownerKey != &owner || !e.handle) continue;
        if (std::find(running_.begin(), running_.end(), e.handle) != running_.end()) {
            e.stop = true;
        } else {
            e.handle.destroy();
            e.handle = {};
            routinesDirty_ = true;
        }
    }
}

void Engine::pruneRoutines() {
    for (auto& e : routines_) {
        if (e.handle && !ownerCanRun(e) && std::find(running_.begin(), running_.end(), e.handle) == running_.end()) {
            // Owner gone or inactive: the routine would end at its next wait anyway.
            auto owner = e.owner.lock();
            if (!owner || owner->isRemoved()) {
                e.handle.destroy();
                e.handle = {};
                routinesDirty_ = true;
            }
        }
    }
    if (!routinesDirty_) return;
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return !e.handle; }),
                    routines_.end());
    routinesDirty_ = false;
}

// --- delayed calls ---

void Engine::invokeLater(Behaviour& owner, std::string name, float delay, std::function<void()> call) {
    Ticks add = std::isfinite(delay) && delay > 0 ? toTicks(delay) : 0;
    delayed_.push_back(
        {owner.weak_from_this(), &owner, std::move(name), clock_.ticks() + add, clock_.frameCount(), std::move(call)});
}

void Engine::callLater(float delay, std::function<void()> call) {
    Ticks add = std::isfinite(delay) && delay > 0 ? toTicks(delay) : 0;
    delayed_.push_back({{}, nullptr, {}, clock_.ticks() + add, clock_.frameCount(), std::move(call)});
}

void Engine::cancelInvoke(const Behaviour& owner, std::string_view name) {
    for (auto& d : delayed_)
        if (d.ownerKey == &owner && (name.empty() || d.name == name)) d.cancelled = true;
}

bool Engine::isInvoking(const Behaviour& owner, std::string_view name) const {
    for (const auto& d : delayed_)
        if (!d.cancelled && d.ownerKey == &owner && (name.empty() || d.name == name)) return true;
    return false;
}

void Engine::runDelayedCalls() {
    bool any = false;
    for (std::size_t i = 0, n = delayed_.size(); i < n; ++i) {
        if (delayed_[i].cancelled) continue;
        if (delayed_[i].ownerKey) {
            auto owner = delayed_[i].owner.lock();
            if (!owner || owner->isRemoved()) {
                delayed_[i].cancelled = true;
                any = true;
                continue;
            }
        }
        if (clock_.frameCount() <= delayed_[i].frame || clock_.ticks() < delayed_[i].deadline) continue;
        delayed_[i].cancelled = true;
        any = true;
        auto call = std::move(delayed_[i].call);  // the list may grow while it runs
        call();
    }
    if (any)
        delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(), [](const DelayedCall& d) { return d.cancelled; }),
                       delayed_.end());
}

}  // namespace gearbrawl::engine
