// The engine: clock, world, scene table and loading, routines, subsystems, and the frame order.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/subsystem.h"

namespace gearbrawl::engine {

// A scene in the scene table: its name and the function that builds its objects.
struct SceneEntry {
    std::string name;
    std::function<void(Scene&)> build;
};

// An asynchronous load: progress rises 0 ... 0.9 while loading, the scene activates once allowed,
// and isDone turns true only after activation.
class AsyncLoad {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    int sceneIndex() const { return index_; }

private:
    friend class Engine;
    float progress_ = 0;
    bool done_ = false;
    int index_ = -1;
    int frames_ = 0;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Random& random() { return random_; }
    Scene& scene() { return *scene_; }
    Resources& resources() { return resources_; }

    // --- subsystems ---
    // The layers above the core plug in here and are reached by type; most have an accessor of
    // their own that adds them on first use (inputOf, settingsOf, rendererOf, uiSystemOf).
    template <class T, class... Args>
    T& addSubsystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        subsystems_.push_back({std::type_index(typeid(T)), std::move(s)});
        return ref;
    }
    template <class F>
    void forEachSubsystem(F&& f) const {
        for (const auto& s : subsystems_) f(*s.system);
    }
    template <class T>
    T* subsystem() const {
        for (const auto& s : subsystems_) {
            // A final class is found by its type alone, much cheaper than a cast.
            if constexpr (std::is_final_v<T>) {
                if (s.type == typeid(T)) return static_cast<T*>(s.system.get());
            } else if (auto* t = dynamic_cast<T*>(s.system.get())) {
                return t;
            }
        }
        return nullptr;
    }
    // Finds a subsystem or adds it; engine components use it to reach their server.
    template <class T>
    T& ensureSubsystem() {
        if (T* t = subsystem<T>()) return *t;
        return addSubsystem<T>();
    }

    // --- scene table and loading ---
    void addScene(std::string name, std::function<void(Scene&)> build);
    const std::vector<SceneEntry>& sceneTable() const { return scenes_; }
    int sceneIndexOf(std::string_view name) const;
    // Loads now (outside a frame: start-up, tests, the console). False for an unknown scene.
    bool loadSceneNow(int index);
    bool loadSceneNow(std::string_view name);
    // Blocking load requested from game code: happens at the end of this frame.
    bool loadScene(int index);
    bool loadScene(std::string_view name);
    // Asynchronous load over several frames; nullptr (with a log line) when refused.
    std::shared_ptr<AsyncLoad> loadSceneAsync(int index);
    std::shared_ptr<AsyncLoad> loadSceneAsync(std::string_view name);
    bool isLoading() const { return pendingIndex_ >= 0; }

    // --- the frame ---
    // One frame of `realSeconds` wall time, in the order of the table below.
    void frame(double realSeconds);
    // Steps whole frames at a fixed frame time (the headless runner's and tests' clock).
    void stepFrames(int count, double frameSeconds = 0.02);
    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }
    // True while Engine::frame is between steps 3 and 4 (contact hooks, fixed updates).
    bool inFixedStep() const { return inFixedStep_; }

    // --- routines and delayed calls (started through Behaviour) ---
    RoutineId startRoutine(Behaviour& owner, Routine routine);
    void stopRoutine(const Behaviour& owner, RoutineId id);
    void stopAllRoutines(const Behaviour& owner);
    void invokeLater(Behaviour& owner, std::string name, float delay, std::function<void()> call);
    // A delayed call that belongs to no behaviour (delayed removals).
    void callLater(float delay, std::function<void()> call);
    void cancelInvoke(const Behaviour& owner, std::string_view name);  // empty name cancels all
    bool isInvoking(const Behaviour& owner, std::string_view name) const;
    std::size_t routineCount() const { return routines_.size(); }

private:
    friend class Scene;
    friend Wait detail::makeSecondsWait(Engine&, double, bool);
    friend Wait detail::makeFrameWait(Engine&, Wait::Kind);

    struct RoutineEntry {
        RoutineId id;
        std::weak_ptr<Behaviour> owner;
        const Behaviour* ownerKey;
        Routine::Handle handle;
        bool stop = false;  // stopped from inside itself; destroyed when it next suspends
    };
    struct DelayedCall {
        std::weak_ptr<Behaviour> owner;
        const Behaviour* ownerKey;
        std::string name;
        Ticks deadline;
        std::uint64_t frame;
        std::function<void()> call;
        bool cancelled = false;
    };
    struct SubsystemEntry {
        std::type_index type;
        std::unique_ptr<Subsystem> system;
    };

    bool resumable(const Wait& w) const;
    void resume(RoutineEntry& e);
    bool ownerCanRun(const RoutineEntry& e) const;
    void resumeRoutines(bool endOfFramePass);
    void runDelayedCalls();
    void pruneRoutines();
    void advanceAsyncLoad();
    void activateScene(int index);

    Clock clock_;
    Random random_;
    Resources resources_;
    std::vector<SubsystemEntry> subsystems_;
    std::unique_ptr<Scene> scene_;

    std::vector<SceneEntry> scenes_;
    int requestedIndex_ = -1;  // blocking load at the end of this frame
    int pendingIndex_ = -1;    // asynchronous load in progress
    std::shared_ptr<AsyncLoad> pendingLoad_;

    std::vector<RoutineEntry> routines_;
    std::vector<Routine::Handle> running_;  // routines resuming now, innermost last
    std::uint64_t nextRoutineId_ = 1;
    std::uint64_t endOfFrameRound_ = 0;
    bool routinesDirty_ = false;
    std::vector<DelayedCall> delayed_;
    bool inFixedStep_ = false;
    bool quit_ = false;
};

}  // namespace gearbrawl::engine
