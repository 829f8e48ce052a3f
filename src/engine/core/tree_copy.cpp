// Redirecting references while an object tree is copied.
#include "engine/core/tree_copy.h"

#include <algorithm>
#include <utility>

#include "engine/core/behaviour.h"

namespace gearbrawl::engine::detail {

// While a TreeCopy is active, references being copied are turned from the source tree to its copy.
// Object references resolve at once, but a component may not be copied yet, so its reference waits
// by address until finish. The previous active copy is restored on destruction, which lets copies
// nest.
TreeCopy::TreeCopy() : previous_(std::exchange(activeTreeCopy, this)) {}

TreeCopy::~TreeCopy() { activeTreeCopy = previous_; }

void TreeCopy::finish() {
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (const Waiting& w : waiting)
        if (auto it = components_.find(w.source); it != components_.end()) *w.ref = WeakTarget<Behaviour>::of(*it->second);
}

void TreeCopy::redirect(WeakTarget<GameObject>& ref) const {
    // A target outside the copied tree is not in the map and stays as it is.
    if (auto it = objects_.find(ref.get()); it != objects_.end()) ref = WeakTarget<GameObject>::of(*it->second);
}

void TreeCopy::redirect(WeakTarget<Behaviour>& ref) {
    // An older entry for this address would otherwise overwrite the new value in finish.
    dropped(ref);
    const Behaviour* source = ref.get();
    if (!source) return;
    if (auto it = components_.find(source); it != components_.end()) {
        ref = WeakTarget<Behaviour>::of(*it->second);
        return;
    }
    // A component of the source tree that is not copied yet: resolved in finish().
    if (source->object_ && objects_.contains(source->object_)) waiting_.push_back({&ref, source});
}

void TreeCopy::moved(const WeakTarget<Behaviour>& from, WeakTarget<Behaviour>& to) {
    dropped(to);
    // The waiting entry must follow the reference, or finish would write to its old address.
    for (Waiting& w : waiting_)
        if (w.ref == &from) w.ref = &to;
}

void TreeCopy::dropped(const WeakTarget<Behaviour>& ref) {
    if (waiting_.empty()) return;
    std::erase_if(waiting_, [&](const Waiting& w) { return w.ref == &ref; });
}

void redirectObject(WeakTarget<GameObject>& ref) { activeTreeCopy->redirect(ref); }
void redirectComponent(WeakTarget<Behaviour>& ref) { activeTreeCopy->redirect(ref); }
void componentRefMoved(const WeakTarget<Behaviour>& from, WeakTarget<Behaviour>& to) {
    activeTreeCopy->moved(from, to);
}
void componentRefDropped(const WeakTarget<Behaviour>& ref) { activeTreeCopy->dropped(ref); }

}  // namespace gearbrawl::engine::detail
