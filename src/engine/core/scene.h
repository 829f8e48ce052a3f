// The live world: every loaded object (the current scene's and the persistent ones), lookups,
// copies of templates, and removal at the end of the frame.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace gearbrawl::engine {

class Engine;
namespace detail {
class TreeCopy;
}

class Scene {
public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }
    // Index in the scene table of the scene loaded now; -1 before the first load.
    int currentIndex() const { return currentIndex_; }
    const std::string& currentName() const { return currentName_; }

    // A new, active, empty object (a root unless a parent is given). Its hooks run as components
    // are added, or all together when a build batch (scene build, copy) closes.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);

    // Copies an object tree (a template or a live object). Every object and component exists, with
    // every reference into the tree redirected to the copy (listed in a field list or not), before
    // the first creation hook; all creation and enable hooks have run when this returns. The
    // copy's name gets the suffix " (copy)".
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject& instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent = nullptr);

    // Removal takes effect at the end of the frame; until then the object can still be found.
    void destroy(GameObject& object);
    void destroy(GameObject& object, float delaySeconds);
    void destroy(Behaviour& component);

    // --- lookups ---
    // First active object with this name, or the object at path "A/B/C" (first segment any active object).
    GameObject* find(std::string_view nameOrPath) const;
    // Every object (active or not) whose name matches, in creation order.
    std::vector<GameObject*> findAllNamed(std::string_view name, bool includeInactive = true) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
    // Every component of a type on every loaded object, persistent ones included.
    template <class T>
    std::vector<T*> findAllOfType(bool includeInactive = false) const;
    template <class T>
    T* findFirstOfType(bool includeInactive = false) const;
    std::size_t objectCount() const { return objectCount_; }

    // Engine-internal: the watch numbers (GameObject::setPoseWatch) of objects whose pose changed
    // since the last call, each once, replacing what `out` held; a new round starts.
    void takePoseChanges(std::vector<std::uint32_t>& out) {
        out.clear();
        out.swap(poseChanges_);
        ++poseRound_;
    }

    // Opens a build batch: creation hooks of objects made inside it wait until the outermost closes.
    class Batch {
    public:
        explicit Batch(Scene& s);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Scene& scene_;
    };

private:
    friend class Engine;
    friend class GameObject;
    friend class Behaviour;

    // Lifecycle plumbing used by GameObject and Behaviour.
    void registerObject(GameObject& o);
    void unregisterObject(GameObject& o);
    void renamed(GameObject& o, const std::string& oldName);
    void retagged(GameObject& o, const std::string& oldTag);
    void componentAttached(Behaviour& b);
    void activate(Behaviour& b);    // awake (once) and onEnable as its state asks
    void deactivate(Behaviour& b);  // onDisable if it had been enabled
    void closeBatch();
    void notePoseChange(GameObject& o) {
        if (o.poseRound_ == poseRound_) return;
        o.poseRound_ = poseRound_;
        poseChanges_.push_back(o.poseWatch_);
    }

    // Frame steps, in the order Engine::frame calls them.
    void runStarts();
    void runFixedUpdates();
    void runUpdates();
    void runLateUpdates();
    void deliverSceneLoaded(int index);
    void processRemovals();
    void unloadSceneObjects();  // removes every object that does not survive scene loads
    void destroyTree(GameObject& o);
    GameObject& copyObjects(const GameObject& src, GameObject* parent, detail::TreeCopy& copy);
    void copyComponents(const GameObject& src, GameObject& made, detail::TreeCopy& copy);
    void awoke(Behaviour& b);
    void compactBehaviourLists();
    template <class T>
    const std::vector<Behaviour*>& candidatesOf() const;

    Engine& engine_;
    int currentIndex_ = -1;
    std::string currentName_;
    std::vector<std::shared_ptr<GameObject>> roots_;
    // Looked up by string_view without building a string (names often outgrow the short-string buffer).
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Index = std::unordered_map<std::string, std::vector<GameObject*>, TextHash, std::equal_to<>>;
    Index byName_, byTag_;
    std::size_t objectCount_ = 0;

    int batchDepth_ = 0;
    std::vector<std::weak_ptr<Behaviour>> pendingActivation_;
    std::vector<std::weak_ptr<Behaviour>> pendingStart_;
    // Live behaviours that have awoken, in creation order; removed ones are dropped at the end of the frame.
    std::vector<Behaviour*> behaviours_;
    // The same behaviours, in the same order, for each per-frame hook: only those whose class
    // overrides it, so a pass does not visit the many that would do nothing.
    std::vector<Behaviour*> fixedUpdaters_, updaters_, lateUpdaters_;
    // And by class, so looking up the components of one final class reads only those.
    std::unordered_map<const TypeInfo*, std::vector<Behaviour*>> byType_;
    bool behavioursDirty_ = false;
    std::vector<std::weak_ptr<GameObject>> removals_;
    std::vector<std::weak_ptr<Behaviour>> componentRemovals_;
    std::vector<std::uint32_t> poseChanges_;  // watched objects moved in this round
    std::uint32_t poseRound_ = 1;
};

// The awoken behaviours that may be a T: those of its class for a final class, else all of them.
template <class T>
const std::vector<Behaviour*>& Scene::candidatesOf() const {
    if constexpr (std::is_final_v<T>) {
        static const std::vector<Behaviour*> none;
        auto it = byType_.find(&typeInfoOf<T>());
        return it == byType_.end() ? none : it->second;
    } else {
        return behaviours_;
    }
}

// Active objects: the lists of awoken behaviours, in creation order (no tree walk). Inactive
// ones too: the whole tree, since objects that never were active are not in those lists.
template <class T>
std::vector<T*> Scene::findAllOfType(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive) {
        for (Behaviour* b : candidatesOf<T>())
            if (!b->destroyed_ && b->object_->activeInHierarchy())
                if (T* t = detail::componentAs<T>(b)) out.push_back(t);
        return out;
    }
    for (const auto& r : roots_) {
        auto found = r->getComponentsInChildren<T>(true);
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

template <class T>
T* Scene::findFirstOfType(bool includeInactive) const {
    if (!includeInactive) {
        for (Behaviour* b : candidatesOf<T>())
            if (!b->destroyed_ && b->object_->activeInHierarchy())
                if (T* t = detail::componentAs<T>(b)) return t;
        return nullptr;
    }
    for (const auto& r : roots_)
        if (T* t = r->getComponentInChildren<T>(true)) return t;
    return nullptr;
}

}  // namespace gearbrawl::engine
