// The world's object bookkeeping: creation, copies, lookups, the per-frame hook passes and removal.
#include "engine/core/scene.h"

#include <algorithm>
#include <iterator>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/tree_copy.h"

namespace gearbrawl::engine {

// Objects are owned through roots_ and each parent's child list, while the name, tag and behaviour
// lists hold raw pointers that have to be dropped before an object is freed. A new component
// passes through activate, which runs awake and onEnable, then runStarts, and then the per-frame
// passes. While a batch is open, activate only queues, so a whole tree can be built before its
// hooks run. The destroy calls also only flag and queue; processRemovals later runs the closing
// hooks, unlinks the objects and frees them last.
Scene::Scene(Engine& engine) : engine_(engine) {}

Scene::~Scene() {
    // Every hook still runs (onDisable, onDestroy) so components release their servers cleanly.
    auto roots = roots_;
    // The loop walks a copy of the root list, so a hook that changes roots_ cannot invalidate it.
    for (auto& r : roots) destroyTree(*r);
    roots_.clear();
    // The local copy of the roots still owns the trees here, so destroyed_ can be read through the
    // raw pointers.
    compactBehaviourLists();
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    auto o = std::make_shared<GameObject>(GameObject::Token{}, std::move(name));
    GameObject& ref = *o;
    o->scene_ = this;
    o->sceneIndex_ = currentIndex_;
    // A parent outside this scene is ignored and the object becomes a root. Under an inactive
    // parent the object starts out inactive in the hierarchy.
    if (parent && parent->scene_ == this) {
        o->parent_ = parent;
        o->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(o));
    } else {
        roots_.push_back(std::move(o));
    }
    registerObject(ref);
    return ref;
}

// Copies one object and its subtree, objects only: every object exists before any component is
// copied, so references to objects anywhere in the tree point at their copies as they are made.
GameObject& Scene::copyObjects(const GameObject& src, GameObject* parent, detail::TreeCopy& copy) {
    std::size_t children = src.children().size();  // counted first: a copy may go under its own source
    GameObject& made = createObject(src.name(), parent);
    made.setTag(src.tag());
    made.setLayer(src.layer());
    made.setLocalPosition(src.localPosition());
    made.setLocalRotation(src.localRotation());
    made.setLocalScale(src.localScale());
    if (!src.activeSelf()) made.setActive(false);
    copy.addObject(src, made);
    // With two children and a copy placed directly under its source, the count stays 2 although
    // the copy is now the third child, so it is not copied into itself. Indexing also survives a
    // reallocation of the child list.
    for (std::size_t i = 0; i < children; ++i) copyObjects(*src.children()[i], &made, copy);
    return made;
}

// Copies the components of the tree, depth first, each onto the copy of its object; they are
// attached while the caller's batch is open, so no hook runs yet.
void Scene::copyComponents(const GameObject& src, GameObject& made, detail::TreeCopy& copy) {
    for (const auto& c : src.components()) {
        if (c->isRemoved()) continue;
        // A type without a clone function loses only this component; the rest of the tree is still
        // copied.
        if (!c->type().clone) {
            log::error("component " + std::string(c->typeName()) + " on " + src.name() + " cannot be copied");
            continue;
        }
        auto clone = c->type().clone(*c);
        copy.addComponent(*c, *clone);
        made.attach(std::move(clone), c->type());
    }
    // The copy's child count is the limit because the source may have gained the copy itself as an
    // extra last child. Both lists share the same order, so index i pairs a child with its copy.
    for (std::size_t i = 0; i < made.children().size(); ++i)
        copyComponents(*src.children()[i], *made.children()[i], copy);
}

GameObject& Scene::instantiate(const GameObject& original, GameObject* parent) {
    // Declared before the TreeCopy so that it is destroyed after it: reference redirection has
    // ended by the time the closing batch runs creation hooks.
    Batch batch(*this);
    detail::TreeCopy copy;
    GameObject& made = copyObjects(original, parent, copy);
    copyComponents(original, made, copy);
    copy.finish();
    made.setName(original.name() + " (copy)");
    return made;
}

GameObject& Scene::instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent) {
    // This outer batch keeps the depth at 1 when the inner instantiate closes its own, so awake
    // and onEnable already see the final position and rotation.
    Batch batch(*this);
    GameObject& copy = instantiate(original, parent);
    copy.setPositionAndRotation(position, rotation);
    return copy;
}

void Scene::destroy(GameObject& object) {
    if (object.scene_ != this) {
        log::error("cannot remove " + object.name() + ": it is not a live object");
        return;
    }
    // A second request in the same frame is ignored, so an object is queued once.
    if (object.removing_) return;
    object.removing_ = true;
    removals_.push_back(object.weak_from_this());
}

void Scene::destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds <= 0) return destroy(object);
    std::weak_ptr<GameObject> weak = object.weak_from_this();
    // The weak pointer lets the object go earlier by another route; the delayed call then finds
    // nothing to do.
    engine_.callLater(delaySeconds, [this, weak] {
        if (auto o = weak.lock()) destroy(*o);
    });
}

void Scene::destroy(Behaviour& component) {
    if (component.removed_) return;
    // The flag stops the frame passes from calling the component at once, while its onDisable and
    // onDestroy wait for processRemovals.
    component.removed_ = true;
    componentRemovals_.push_back(component.weak_from_this());
}

// --- lookups ---

GameObject* Scene::find(std::string_view nameOrPath) const {
    // For "A/B/C" the slash is at 1, so "A" is looked up in the index and "B/C" is handed to
    // findChild. If one active A has no such active descendant, the next A is tried.
    auto slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    auto it = byName_.find(first);
    if (it == byName_.end()) return nullptr;
    for (GameObject* o : it->second) {
        if (!o->activeInHierarchy_) continue;
        if (slash == std::string_view::npos) return o;
        GameObject* c = o->findChild(nameOrPath.substr(slash + 1));
        if (c && c->activeInHierarchy_) return c;
    }
    return nullptr;
}

std::vector<GameObject*> Scene::findAllNamed(std::string_view name, bool includeInactive) const {
    std::vector<GameObject*> out;
    auto it = byName_.find(name);
    if (it == byName_.end()) return out;
    for (GameObject* o : it->second)
        if (includeInactive || o->activeInHierarchy_) out.push_back(o);
    return out;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return nullptr;
    for (GameObject* o : it->second)
        if (o->activeInHierarchy_) return o;
    return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return out;
    for (GameObject* o : it->second)
        if (o->activeInHierarchy_) out.push_back(o);
    return out;
}

// --- bookkeeping ---

void Scene::registerObject(GameObject& o) {
    byName_[o.name_].push_back(&o);
    byTag_[o.tag_].push_back(&o);
    ++objectCount_;
}

namespace {
template <class Index>
void eraseFrom(Index& index, const std::string& key, GameObject* o) {
    auto it = index.find(key);
    if (it == index.end()) return;
    auto& v = it->second;
    v.erase(std::remove(v.begin(), v.end(), o), v.end());
    // Empty lists are erased so that names and tags no longer in use do not pile up in the index.
    if (v.empty()) index.erase(it);
}
}  // namespace

void Scene::unregisterObject(GameObject& o) {
    eraseFrom(byName_, o.name_, &o);
    eraseFrom(byTag_, o.tag_, &o);
    --objectCount_;
}

// Expects name_ to hold the new name already. The object goes behind the others that bear that
// name, which affects which one find returns first.
void Scene::renamed(GameObject& o, const std::string& oldName) {
    eraseFrom(byName_, oldName, &o);
    byName_[o.name_].push_back(&o);
}

void Scene::retagged(GameObject& o, const std::string& oldTag) {
    eraseFrom(byTag_, oldTag, &o);
    byTag_[o.tag_].push_back(&o);
}

void Scene::componentAttached(Behaviour& b) { activate(b); }

void Scene::activate(Behaviour& b) {
    if (b.removed_ || !b.object_ || !b.object_->activeInHierarchy_) return;
    // Queued weakly, since the component may be gone before the batch closes; its state is checked
    // again then.
    if (batchDepth_ > 0) {
        pendingActivation_.push_back(b.weak_from_this());
        return;
    }
    if (!b.awoken_) {
        // Set before the hook so that a nested activation cannot run awake twice. Joining the
        // lists first also lets lookups made inside awake find this component.
        b.awoken_ = true;
        awoke(b);
        b.awake();
    }
    // Checked afresh because awake may have disabled or removed the component, or deactivated its
    // object.
    if (b.enabled_ && !b.enableDelivered_ && !b.removed_ && b.object_->activeInHierarchy_) {
        b.enableDelivered_ = true;
        // Only a component that has not started is queued, so enabling it again later brings
        // another onEnable but no second start.
        if (!b.started_) pendingStart_.push_back(b.weak_from_this());
        b.onEnable();
    }
}

// Joins the lists the frame passes and lookups read, behind every behaviour that awoke before it.
void Scene::awoke(Behaviour& b) {
    behaviours_.push_back(&b);
    if (b.type_->hasFixedUpdate) fixedUpdaters_.push_back(&b);
    if (b.type_->hasUpdate) updaters_.push_back(&b);
    if (b.type_->hasLateUpdate) lateUpdaters_.push_back(&b);
    byType_[b.type_].push_back(&b);
}

void Scene::deactivate(Behaviour& b) {
    if (!b.enableDelivered_) return;
    // Cleared before the hook, so each delivered onEnable is matched by one onDisable even if the
    // hook leads back here.
    b.enableDelivered_ = false;
    b.onDisable();
}

Scene::Batch::Batch(Scene& s) : scene_(s) { ++scene_.batchDepth_; }
Scene::Batch::~Batch() { scene_.closeBatch(); }

void Scene::closeBatch() {
    if (--batchDepth_ > 0) return;
    while (!pendingActivation_.empty()) {
        // The depth is already 0, so activate runs hooks now. Taking the list out lets a hook
        // build more objects: its own batch goes from 0 to 1 and back, and drains just the new
        // entries.
        auto pending = std::move(pendingActivation_);
        pendingActivation_.clear();
        for (auto& w : pending)
            if (auto b = w.lock()) activate(*b);
    }
}

// --- frame passes ---

void Scene::runStarts() {
    // Repeats until nothing is queued, so components enabled by a start hook also start in this
    // call.
    while (!pendingStart_.empty()) {
        auto pending = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& w : pending) {
            auto b = w.lock();
            // A component disabled before its start is dropped here and queued again when next
            // enabled. One enabled twice in between has two entries, and started_ skips the
            // second.
            if (!b || b->started_ || b->removed_ || !b->enableDelivered_) continue;
            b->started_ = true;
            b->start();
        }
    }
}

// Behaviours added during a pass join from the next pass (the list grows behind the end read
// here); removed and disabled ones are skipped, and leave the list at the end of the frame.
#define GEARBRAWL_HOOK_PASS(list, hook)                                         \
    for (std::size_t i = 0, n = list.size(); i < n; ++i) {                      \
        Behaviour* b = list[i];                                                 \
        if (b->started_ && b->enableDelivered_ && !b->removed_) b->hook();      \
    }

void Scene::runFixedUpdates() { GEARBRAWL_HOOK_PASS(fixedUpdaters_, fixedUpdate) }
void Scene::runUpdates() { GEARBRAWL_HOOK_PASS(updaters_, update) }
void Scene::runLateUpdates() { GEARBRAWL_HOOK_PASS(lateUpdaters_, lateUpdate) }
#undef GEARBRAWL_HOOK_PASS

void Scene::deliverSceneLoaded(int index) {
    for (std::size_t i = 0, n = behaviours_.size(); i < n; ++i) {
        Behaviour* b = behaviours_[i];
        // Neither enabled nor started is asked for: a disabled component that has awoken is told
        // too.
        if (!b->removed_ && !b->destroyed_) b->onSceneLoaded(index);
    }
}

void Scene::destroyTree(GameObject& o) {
    // Disable hooks everywhere below first, then removal hooks, so no hook sees a half-removed tree.
    std::vector<std::shared_ptr<Behaviour>> comps;
    std::vector<GameObject*> objects;
    auto collect = [&](auto& self, GameObject& g) -> void {
        objects.push_back(&g);
        // Shared ownership keeps the components alive even if a hook alters the tree.
        for (auto& c : g.components_) comps.push_back(c);
        for (auto& ch : g.children_) self(self, *ch);
    };
    collect(collect, o);
    for (auto& c : comps) deactivate(*c);
    for (auto& c : comps) {
        c->removed_ = true;
        // onDestroy pairs with awake, so a component that never awoke is only marked as destroyed.
        if (!c->destroyed_ && c->awoken_) {
            c->destroyed_ = true;
            c->onDestroy();
        }
        c->destroyed_ = true;
    }
    for (GameObject* g : objects) {
        g->removing_ = true;
        unregisterObject(*g);
        // Objects leave the indexes after all hooks have run, so the hooks can still look them up.
        // The null scene marks the object as gone; unlinking it from its owner is left to the
        // caller.
        g->scene_ = nullptr;
    }
    behavioursDirty_ = true;
}

void Scene::compactBehaviourLists() {
    if (!behavioursDirty_) return;
    auto compact = [](std::vector<Behaviour*>& list) {
        list.erase(std::remove_if(list.begin(), list.end(), [](Behaviour* b) { return b->destroyed_; }), list.end());
    };
    compact(behaviours_);
    compact(fixedUpdaters_);
    compact(updaters_);
    compact(lateUpdaters_);
    for (auto it = byType_.begin(); it != byType_.end();) {
        compact(it->second);
        it = it->second.empty() ? byType_.erase(it) : std::next(it);
    }
    behavioursDirty_ = false;
}

void Scene::processRemovals() {
    std::vector<std::shared_ptr<GameObject>> graveyard;
    std::vector<std::shared_ptr<Behaviour>> componentGraveyard;
    // Hooks run below may queue further removals, which are handled in this same call.
    while (!removals_.empty() || !componentRemovals_.empty()) {
        auto comps = std::move(componentRemovals_);
        componentRemovals_.clear();
        for (auto& w : comps) {
            auto c = w.lock();
            if (!c || c->destroyed_ || !c->object_) continue;
            deactivate(*c);
            if (c->awoken_) c->onDestroy();
            c->destroyed_ = true;
            behavioursDirty_ = true;
            auto& list = c->object_->components_;
            // Searched for only after the hooks, which may have changed the list. The graveyard
            // takes ownership so the raw pointers stay valid until the lists are compacted.
            auto it = std::find(list.begin(), list.end(), c);
            if (it != list.end()) {
                componentGraveyard.push_back(*it);
                list.erase(it);
            }
        }
        auto objects = std::move(removals_);
        removals_.clear();
        for (auto& w : objects) {
            auto o = w.lock();
            if (!o) continue;
            if (!o->scene_) continue;  // went with an ancestor removed earlier in this pass
            destroyTree(*o);
            auto& list = o->parent_ ? o->parent_->children_ : roots_;
            auto it = std::find(list.begin(), list.end(), o);
            if (it != list.end()) {
                graveyard.push_back(*it);
                list.erase(it);
            }
            o->parent_ = nullptr;
        }
    }
    // Drop raw pointers before the objects are freed.
    compactBehaviourLists();
    graveyard.clear();
    componentGraveyard.clear();
}

void Scene::unloadSceneObjects() {
    for (auto& r : roots_)
        if (!r->persistent_) destroy(*r);
    processRemovals();
}

}  // namespace gearbrawl::engine
