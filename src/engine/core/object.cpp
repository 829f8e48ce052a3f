// Scene objects: hierarchy, active state, transforms and messages.
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace gearbrawl::engine {

// Keeps a tree of objects in which a parent owns its children through shared pointers and a child
// points back with a plain one. Poses are stored as local values: a setter works out the local
// pose and marks the whole subtree dirty, and a later world read rebuilds the cached matrix from
// the parents down. The active flag also flows down the tree, with the effective result cached in
// each object and the hooks run by the scene. An object without a scene takes the same paths, but
// no scene is told of its changes.
GameObject::GameObject(Token, std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() = default;

std::shared_ptr<GameObject> GameObject::createTemplate(std::string name) {
    return std::make_shared<GameObject>(Token{}, std::move(name));
}

Engine* GameObject::engine() const { return scene_ ? &scene_->engine() : nullptr; }

void GameObject::setName(std::string name) {
    if (name == name_) return;
    // The new name is in place before the scene hears of it, and the old one is passed along
    // because the object no longer holds it.
    std::string old = std::exchange(name_, std::move(name));
    if (scene_) scene_->renamed(*this, old);
}

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::exchange(tag_, std::move(tag));
    if (scene_) scene_->retagged(*this, old);
}

// Recurses to the root first and appends on the way back, so one string collects the names in
// order: Root, then Root/Arm, then Root/Arm/Hand.
void GameObject::appendPath(std::string& out) const {
    if (parent_) {
        parent_->appendPath(out);
        out += '/';
    }
    out += name_;
}

std::string GameObject::path() const {
    std::string out;
    appendPath(out);
    return out;
}

// Only the root's mark counts, so the answer can change when the object is moved to another tree.
bool GameObject::survivesSceneLoads() const {
    const GameObject* r = this;
    while (r->parent_) r = r->parent_;
    return r->persistent_;
}

void GameObject::keepAcrossSceneLoads() {
    // Only whole trees survive a load, so the mark goes on the root.
    GameObject* r = this;
    while (r->parent_) r = r->parent_;
    r->persistent_ = true;
}

// --- active flag ---

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    updateActiveInHierarchy(true);
}

// Recomputes the cached flag from the own flag and the parent's cached one, so a parent must be
// updated before its children. An unchanged result ends the walk: a child that is switched off
// itself stays inactive when its parent is switched on, and nothing below it needs a visit.
void GameObject::updateActiveInHierarchy(bool runHooks) {
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (scene_ && runHooks) {
        // Copy: hooks may add components to this object.
        auto comps = components_;
        for (auto& c : comps) {
            if (now)
                scene_->activate(*c);
            else
                scene_->deactivate(*c);
        }
    }
    // A copy again, since hooks may change the child list; its shared pointers also keep each
    // child alive during the loop.
    auto kids = children_;
    for (auto& child : kids) child->updateActiveInHierarchy(runHooks);
}

// --- hierarchy ---

GameObject& GameObject::root() {
    GameObject* r = this;
    while (r->parent_) r = r->parent_;
    return *r;
}

// With n of 0 or less the loop does not run and the object itself comes back.
GameObject* GameObject::ancestor(int n) const {
    const GameObject* o = this;
    for (int i = 0; i < n && o; ++i) o = o->parent_;
    return const_cast<GameObject*>(o);
}

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

int GameObject::siblingIndex() const {
    if (!parent_) return 0;
    const auto& sib = parent_->children_;
    for (std::size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return 0;
}

// Takes one name per round and goes down to the first child that has it, without backtracking: for
// "A/B" only the first child named A is searched for B. A trailing slash is harmless, as "A/"
// leaves an empty rest and ends at A. An empty path never leaves this object and gives nullptr.
GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : current->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<GameObject*>(current);
}

GameObject* GameObject::findDescendant(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (GameObject* d = c->findDescendant(name)) return d;
    }
    return nullptr;
}

bool GameObject::isChildOf(const GameObject& a) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == &a) return true;
    return false;
}

void GameObject::setParent(GameObject* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    // A cycle would make every walk up the parents endless and leave the objects owning each
    // other.
    if (newParent && (newParent == this || newParent->isChildOf(*this))) {
        log::error("cannot parent " + name_ + " under its own descendant");
        return;
    }
    if (newParent && newParent->scene_ != scene_) {
        log::error("cannot parent " + name_ + " under an object of another world");
        return;
    }
    // Read before relinking, because lossyScale multiplies along the current parent chain.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();

    // Take our owning pointer out of the old place.
    std::shared_ptr<GameObject> self = shared_from_this();
    auto& oldList = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    if (parent_ || scene_) {
        auto it = std::find(oldList.begin(), oldList.end(), self);
        if (it != oldList.end()) oldList.erase(it);
    }
    parent_ = newParent;
    if (newParent)
        newParent->children_.push_back(self);
    else if (scene_)
        scene_->roots_.push_back(self);

    if (keepWorldPose) {
        if (newParent) {
            localPosition_ = newParent->inverseTransformPoint(worldPos);
            localRotation_ = (newParent->rotation().inverse() * worldRot).normalized();
            Vec3 ps = newParent->lossyScale();
            // A parent scale near zero cannot be divided out, so the world value is kept. World
            // scale 6 under parent scale 2 gives local 3; under parent scale 0 it stays 6.
            auto div = [](float a, float b) { return std::abs(b) > 1e-8f ? a / b : a; };
            localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    // Needed even when the local values stay the same, since the world pose now depends on another
    // parent. It comes before the active update so that hooks read the new pose.
    markPoseDirty();
    updateActiveInHierarchy(true);
}

// --- transform ---

void GameObject::notePoseChange() { scene_->notePoseChange(*this); }

void GameObject::markPoseDirty() {
    markOwnPoseDirty();
    // Most parts are leaves: marked here, without a call each (a robot's pose reaches dozens).
    for (auto& c : children_) {
        if (c->children_.empty())
            c->markOwnPoseDirty();
        else
            c->markPoseDirty();
    }
}

std::uint64_t GameObject::poseVersion() const { return poseVersion_; }

// Asking the parent for its matrix refreshes the ancestors first, so a clean object always has
// clean ancestors. Rotation is cached separately, built from quaternions alone, so scale never
// enters it.
void GameObject::refreshWorld() const {
    if (!worldDirty_) return;
    Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
    if (parent_) {
        world_ = parent_->localToWorld() * local;
        worldRotation_ = (parent_->rotation() * localRotation_).normalized();
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    worldDirty_ = false;
}

const Mat4& GameObject::localToWorld() const {
    refreshWorld();
    return world_;
}

void GameObject::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    markPoseDirty();
}
void GameObject::setLocalRotation(Quat r) {
    localRotation_ = r.normalized();
    markPoseDirty();
}
void GameObject::setLocalScale(Vec3 s) {
    localScale_ = s;
    markPoseDirty();
}
void GameObject::setLocalPositionAndRotation(Vec3 p, Quat r) {
    localPosition_ = p;
    localRotation_ = r.normalized();
    markPoseDirty();
}

Vec3 GameObject::position() const {
    refreshWorld();
    // The translation is the fourth column of the world matrix.
    return {world_.at(0, 3), world_.at(1, 3), world_.at(2, 3)};
}

Quat GameObject::rotation() const {
    refreshWorld();
    return worldRotation_;
}

// Multiplies scales axis by axis and ignores rotation, so it is only approximate when a turned
// object sits under an unevenly scaled parent.
Vec3 GameObject::lossyScale() const {
    Vec3 s = localScale_;
    for (const GameObject* p = parent_; p; p = p->parent_) s = engine::scale(s, p->localScale_);
    return s;
}

void GameObject::setPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    markPoseDirty();
}

void GameObject::setRotation(Quat r) {
    // World rotation is parent times local, so the parent's inverse goes on the left to solve for
    // local.
    localRotation_ = (parent_ ? parent_->rotation().inverse() * r : r).normalized();
    markPoseDirty();
}

void GameObject::setPositionAndRotation(Vec3 p, Quat r) {
    if (parent_) {
        localPosition_ = parent_->inverseTransformPoint(p);
        localRotation_ = (parent_->rotation().inverse() * r).normalized();
    } else {
        localPosition_ = p;
        localRotation_ = r.normalized();
    }
    markPoseDirty();
}

void GameObject::translate(Vec3 delta, Space space) {
    // For Space::self the delta is turned by the rotation but not scaled, so its length is in
    // world units.
    setPosition(position() + (space == Space::self ? rotation() * delta : delta));
}

void GameObject::rotate(Vec3 eulerDegrees, Space space) {
    Quat q = Quat::euler(eulerDegrees);
    if (space == Space::self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void GameObject::rotate(Vec3 axis, float degrees, Space space) {
    Quat q = Quat::angleAxis(degrees, axis);
    if (space == Space::self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void GameObject::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat q = Quat::angleAxis(degrees, axis);
    // Both the offset from the point and the orientation turn by q. An object at (2, 0, 0) turned
    // 180 degrees about the y axis through the origin ends at (-2, 0, 0), facing the opposite way.
    setPositionAndRotation(point + q * (position() - point), q * rotation());
}

void GameObject::lookAt(Vec3 target, Vec3 up) {
    Vec3 dir = target - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (dir.lengthSquared() < 1e-12f) return;
    setRotation(Quat::lookRotation(dir, up));
}

// --- components ---

Behaviour& GameObject::attach(std::shared_ptr<Behaviour> component, const TypeInfo& type) {
    Behaviour& ref = *component;
    // Owner and type are set before the scene is told, so it receives a component that is already
    // linked to its object.
    component->object_ = this;
    component->type_ = &type;
    components_.push_back(std::move(component));
    if (scene_) scene_->componentAttached(ref);
    return ref;
}

Behaviour* GameObject::componentByTypeName(std::string_view typeName) const {
    for (const auto& c : components_)
        if (c->typeName() == typeName) return c.get();
    return nullptr;
}

namespace {
int broadcastTo(GameObject& o, std::string_view operation, std::string_view argument) {
    // An inactive object stops the message for its whole subtree.
    if (!o.activeInHierarchy()) return 0;
    int received = 0;
    std::string arg(argument);
    // Copies of both lists, here and for the children, let an operation add or remove entries
    // while the loops run.
    auto comps = o.components();
    for (auto& c : comps) {
        const OperationInfo* op = c->type().operation(operation);
        // Operations with more than one parameter are passed over; one without parameters is
        // called with an empty span and the argument is dropped.
        if (!op || op->arity > 1) continue;
        FieldContext ctx{o.scene()};
        std::span<const std::string> args(&arg, op->arity == 1 ? 1 : 0);
        if (op->call(*c, args, ctx)) ++received;
    }
    auto kids = o.children();
    for (auto& child : kids) received += broadcastTo(*child, operation, argument);
    return received;
}
}  // namespace

int GameObject::broadcastMessage(std::string_view operation, std::string_view argument) {
    int received = broadcastTo(*this, operation, argument);
    // Also reached when this object is inactive, since the walk then ends at once.
    if (received == 0) log::error("BroadcastMessage " + std::string(operation) + " has no receiver!");
    return received;
}

}  // namespace gearbrawl::engine
