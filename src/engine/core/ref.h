// Weak handles between scene objects and components: empty once their target is gone.
#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

namespace gearbrawl::engine {

class GameObject;
class Behaviour;

namespace detail {
class TreeCopy;

// A weak pointer and the pointer it was made from. Objects live and die on the game's thread, so
// while the weak pointer has not expired the plain one is still its target: a read looks at the
// use count instead of taking and dropping a share. Both change together, always.
template <class T>
class WeakTarget {
public:
    WeakTarget() = default;
    explicit WeakTarget(std::weak_ptr<T> w) : weak_(std::move(w)), raw_(weak_.lock().get()) {}
    // Of a live target (one whose weak_from_this() is set).
    template <class U>
    static WeakTarget of(U& target) {
        WeakTarget t;
        t.weak_ = target.weak_from_this();
        t.raw_ = t.weak_.expired() ? nullptr : &target;
        return t;
    }

    T* get() const { return weak_.expired() ? nullptr : raw_; }
    bool expired() const { return weak_.expired(); }
    const std::weak_ptr<T>& weak() const { return weak_; }
    void reset() {
        weak_.reset();
        raw_ = nullptr;
    }

private:
    std::weak_ptr<T> weak_;
    T* raw_ = nullptr;
};

// The copy of an object tree running on this thread (Scene::instantiate), or nullptr. While it
// runs, every reference made or copied that points into the copied tree is pointed at the copy,
// whether a field list names it or not; outside a copy the checks below cost one compare.
inline constinit thread_local TreeCopy* activeTreeCopy = nullptr;
void redirectObject(WeakTarget<GameObject>& ref);
void redirectComponent(WeakTarget<Behaviour>& ref);
void componentRefMoved(const WeakTarget<Behaviour>& from, WeakTarget<Behaviour>& to);
void componentRefDropped(const WeakTarget<Behaviour>& ref);
}  // namespace detail

// A weak reference to a scene object (or a template object).
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(GameObject* object);
    ObjectRef(GameObject& object) : ObjectRef(&object) {}
    ObjectRef(const ObjectRef& o) : ref_(o.ref_) { redirectInCopy(); }
    ObjectRef& operator=(const ObjectRef& o) {
        ref_ = o.ref_;
        redirectInCopy();
        return *this;
    }
    ObjectRef(ObjectRef&&) noexcept = default;
    ObjectRef& operator=(ObjectRef&&) noexcept = default;

    // The object, or nullptr when it has been removed (or was never set).
    GameObject* get() const;
    GameObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { ref_.reset(); }
    bool operator==(const ObjectRef& o) const { return get() == o.get(); }
    bool operator==(const GameObject* o) const { return get() == o; }

    const std::weak_ptr<GameObject>& weak() const { return ref_.weak(); }
    explicit ObjectRef(std::weak_ptr<GameObject> w) : ref_(std::move(w)) {}

private:
    void redirectInCopy() {
        if (detail::activeTreeCopy) [[unlikely]]
            detail::redirectObject(ref_);
    }
    detail::WeakTarget<GameObject> ref_;
};

// A weak reference to a component of type T. It holds the component as a Behaviour, so copying
// and redirecting it never needs T's definition; get() does.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* component) {
        if (component) ref_ = detail::WeakTarget<Behaviour>::of(*component);
        redirectInCopy();
    }
    Ref(T& component) : Ref(&component) {}
    template <class U>
        requires std::is_base_of_v<T, U>
    Ref(const Ref<U>& o) : ref_(o.ref_) {
        redirectInCopy();
    }
    Ref(const Ref& o) : ref_(o.ref_) { redirectInCopy(); }
    Ref(Ref&& o) noexcept : ref_(std::move(o.ref_)) {
        if (detail::activeTreeCopy) [[unlikely]]
            detail::componentRefMoved(o.ref_, ref_);
    }
    Ref& operator=(const Ref& o) {
        if (this == &o) return *this;
        dropInCopy();
        ref_ = o.ref_;
        redirectInCopy();
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        if (this == &o) return *this;
        dropInCopy();
        ref_ = std::move(o.ref_);
        if (detail::activeTreeCopy) [[unlikely]]
            detail::componentRefMoved(o.ref_, ref_);
        return *this;
    }
    ~Ref() { dropInCopy(); }

    // The component, or nullptr once it (or its object) has been removed.
    T* get() const;
    T* operator->() const { return get(); }
    explicit operator bool() const { return !ref_.expired(); }
    void reset() {
        dropInCopy();
        ref_.reset();
    }
    bool operator==(const Ref& o) const { return ref_.get() == o.ref_.get(); }
    // Never set (or reset), unlike a reference whose component has gone.
    bool unset() const {
        std::weak_ptr<Behaviour> none;
        return !ref_.weak().owner_before(none) && !none.owner_before(ref_.weak());
    }

private:
    template <class U>
    friend class Ref;
    void redirectInCopy() {
        if (detail::activeTreeCopy) [[unlikely]]
            detail::redirectComponent(ref_);
    }
    void dropInCopy() {
        if (detail::activeTreeCopy) [[unlikely]]
            detail::componentRefDropped(ref_);
    }
    detail::WeakTarget<Behaviour> ref_;
};

}  // namespace gearbrawl::engine
