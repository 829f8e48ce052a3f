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
// The copy of an object tree running on this thread (Scene::instantiate), or nullptr. While it
// runs, every reference made or copied that points into the copied tree is pointed at the copy,
// whether a field list names it or not; outside a copy the checks below cost one compare.
inline constinit thread_local TreeCopy* activeTreeCopy = nullptr;
void redirectObject(std::weak_ptr<GameObject>& ref);
void redirectComponent(std::weak_ptr<Behaviour>& ref);
void componentRefMoved(const std::weak_ptr<Behaviour>& from, std::weak_ptr<Behaviour>& to);
void componentRefDropped(const std::weak_ptr<Behaviour>& ref);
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

    const std::weak_ptr<GameObject>& weak() const { return ref_; }
    explicit ObjectRef(std::weak_ptr<GameObject> w) : ref_(std::move(w)) {}

private:
    void redirectInCopy() {
        if (detail::activeTreeCopy) [[unlikely]]
            detail::redirectObject(ref_);
    }
    std::weak_ptr<GameObject> ref_;
};

// A weak reference to a component of type T. It holds the component as a Behaviour, so copying
// and redirecting it never needs T's definition; get() does.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* component) {
        if (component) ref_ = component->weak_from_this();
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
    bool operator==(const Ref& o) const { return ref_.lock() == o.ref_.lock(); }
    // Never set (or reset), unlike a reference whose component has gone.
    bool unset() const {
        std::weak_ptr<Behaviour> none;
        return !ref_.owner_before(none) && !none.owner_before(ref_);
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
    std::weak_ptr<Behaviour> ref_;
};

}  // namespace gearbrawl::engine
