// Redirecting references while an object tree is copied.
#include "engine/core/tree_copy.h"

#include <algorithm>
#include <utility>

#include "engine/core/behaviour.h"

namespace gearbrawl::engine::detail {

TreeCopy::TreeCopy() : previous_(std::exchange(activeTreeCopy, this)) {}

TreeCopy::~TreeCopy() { activeTreeCopy = previous_; }

void TreeCopy::finish() {
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (const Waiting& w : waiting)
        if (auto it = components_.find(w.source); it != components_.end()) *w.ref = it->second->weak_from_this();
}

void TreeCopy::redirect(std::weak_ptr<GameObject>& ref) const {
    if (auto it = objects_.find(ref.lock().get()); it != objects_.end()) ref = it->second->weak_from_this();
}

void TreeCopy::redirect(std::weak_ptr<Behaviour>& ref) {
    dropped(ref);
    const Behaviour* source = ref.lock().get();
    if (!source) return;
    if (auto it = components_.find(source); it != components_.end()) {
        ref = it->second->weak_from_this();
        return;
    }
    // A component of the source tree that is not copied yet: resolved in finish().
    if (source->object_ && objects_.contains(source->object_)) waiting_.push_back({&ref, source});
}

void TreeCopy::moved(const std::weak_ptr<Behaviour>& from, std::weak_ptr<Behaviour>& to) {
    dropped(to);
    for (Waiting& w : waiting_)
        if (w.ref == &from) w.ref = &to;
}

void TreeCopy::dropped(const std::weak_ptr<Behaviour>& ref) {
    if (waiting_.empty()) return;
    std::erase_if(waiting_, [&](const Waiting& w) { return w.ref == &ref; });
}

void redirectObject(std::weak_ptr<GameObject>& ref) { activeTreeCopy->redirect(ref); }
void redirectComponent(std::weak_ptr<Behaviour>& ref) { activeTreeCopy->redirect(ref); }
void componentRefMoved(const std::weak_ptr<Behaviour>& from, std::weak_ptr<Behaviour>& to) {
    activeTreeCopy->moved(from, to);
}
void componentRefDropped(const std::weak_ptr<Behaviour>& ref) { activeTreeCopy->dropped(ref); }

}  // namespace gearbrawl::engine::detail
