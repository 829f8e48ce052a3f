// Engine-internal: one copy of an object tree in progress, which redirects references into it.
#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"

namespace gearbrawl::engine::detail {

// While it lives it is the thread's active copy (see ref.h): every object reference made or
// copied that points at an object of the source tree points at that object's copy instead.
// Objects are all copied before any component, so object references resolve at once; a
// reference to a component that is copied later waits in a list until finish().
class TreeCopy {
public:
    TreeCopy();
    ~TreeCopy();
    TreeCopy(const TreeCopy&) = delete;
    TreeCopy& operator=(const TreeCopy&) = delete;

    void addObject(const GameObject& from, GameObject& to) { objects_[&from] = &to; }
    void addComponent(const Behaviour& from, Behaviour& to) { components_[&from] = &to; }
    // Points the waiting component references at their copies.
    void finish();

    void redirect(WeakTarget<GameObject>& ref) const;
    void redirect(WeakTarget<Behaviour>& ref);
    void moved(const WeakTarget<Behaviour>& from, WeakTarget<Behaviour>& to);
    void dropped(const WeakTarget<Behaviour>& ref);

private:
    struct Waiting {
        WeakTarget<Behaviour>* ref;  // inside a copied component (tracked while it moves)
        const Behaviour* source;
    };
    std::unordered_map<const GameObject*, GameObject*> objects_;
    std::unordered_map<const Behaviour*, Behaviour*> components_;
    std::vector<Waiting> waiting_;
    TreeCopy* previous_;
};

}  // namespace gearbrawl::engine::detail
