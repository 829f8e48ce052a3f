// Weak handles between scene objects and components: empty once their target is gone.
#pragma once
#include <memory>

namespace gearbrawl::engine {

class GameObject;
class Behaviour;

// A weak reference to a scene object (or a template object).
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(GameObject* object);
    ObjectRef(GameObject& object) : ObjectRef(&object) {}

    // The object, or nullptr when it has been removed (or was never set).
    GameObject* get() const;
    GameObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        ref_.reset();
        raw_ = nullptr;
    }
    bool operator==(const ObjectRef& o) const { return get() == o.get(); }
    bool operator==(const GameObject* o) const { return get() == o; }

    const std::weak_ptr<GameObject>& weak() const { return ref_; }
    explicit ObjectRef(std::weak_ptr<GameObject> w) : ref_(std::move(w)), raw_(ref_.lock().get()) {}

private:
    // Objects live and die on the game's thread, so a handle that has not expired may hand out the
    // pointer it was made from: a read of the use count instead of taking and dropping a share.
    std::weak_ptr<GameObject> ref_;
    GameObject* raw_ = nullptr;
};

// A weak reference to a component of type T.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* component) {
        if (component) ref_ = std::static_pointer_cast<T>(component->shared_from_this());
        raw_ = component;
    }
    Ref(T& component) : Ref(&component) {}
    template <class U>
        requires std::is_base_of_v<T, U>
    Ref(const Ref<U>& o) : ref_(o.weak()), raw_(o.weak().lock().get()) {}

    // The component, or nullptr once it (or its object) has been removed.
    T* get() const;
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        ref_.reset();
        raw_ = nullptr;
    }
    bool operator==(const Ref& o) const { return get() == o.get(); }

    const std::weak_ptr<T>& weak() const { return ref_; }
    explicit Ref(std::weak_ptr<T> w) : ref_(std::move(w)), raw_(ref_.lock().get()) {}

private:
    std::weak_ptr<T> ref_;  // as ObjectRef: the pointer is handed out while the handle has not expired
    T* raw_ = nullptr;
};

}  // namespace gearbrawl::engine
