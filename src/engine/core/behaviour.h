// Behaviours: the components of scene objects, with the lifecycle hooks the engine calls.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace gearbrawl::engine {

class Collider;
struct Collision;
class Clock;
class Random;
struct TypeInfo;
namespace detail {
class TreeCopy;
}

// Lifecycle, in the order the engine calls it (see Engine::frame for the frame order):
//   awake      once, when the object is first active (right after the whole copied tree exists)
//   onEnable   whenever it becomes enabled and its object active in hierarchy
//   start      once, before its first fixed update / update, at the start of the next frame
//   fixedUpdate, update, lateUpdate   every fixed step / frame while enabled and active
//   onDisable  when it is disabled, its object deactivated, or before it is removed
//   onDestroy  once, when it is removed (end of frame) or its scene unloads
// Contact hooks reach every behaviour of an active object, enabled or not; none reach a behaviour
// once it or its object is removed or made inactive, not even later in the same step.
class Behaviour : public std::enable_shared_from_this<Behaviour> {
public:
    Behaviour() = default;
    // A copy starts unattached; the copier attaches it to the new object.
    Behaviour(const Behaviour& other) : std::enable_shared_from_this<Behaviour>(), enabled_(other.enabled_) {}
    Behaviour& operator=(const Behaviour&) { return *this; }
    virtual ~Behaviour() = default;

    GameObject& object() const { return *object_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isRemoved() const { return removed_; }
    std::string_view typeName() const;
    const TypeInfo& type() const { return *type_; }

    // Reached through the object's scene; only valid on live (non-template) objects.
    Engine& engine() const;
    Scene& scene() const;
    const Clock& clock() const;
    Random& random() const;
    double time() const;       // game time in seconds
    float deltaTime() const;   // game time since the previous frame (the fixed step inside fixedUpdate)

    // --- lifecycle hooks ---
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDestroy() {}
    // Scene-loaded event: after the new scene's creation and enable hooks, before its first frame.
    virtual void onSceneLoaded(int /*sceneIndex*/) {}

    // --- contact hooks (fixed step) ---
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
    // A particle of a system on this object (or one of its particles hitting this object) collided.
    virtual void onParticleCollision(GameObject& /*other*/) {}

    // --- routines and delayed calls ---
    // Runs the routine at once up to its first wait; it ends when stopped, or at its next wait
    // after this object is removed or made inactive.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    // Calls the named operation (from the field list) after `delay` game seconds.
    void invoke(std::string_view operation, float delay);
    void invokeLater(float delay, std::function<void()> call);
    void cancelInvoke();
    void cancelInvoke(std::string_view operation);
    bool isInvoking(std::string_view operation) const;

    // Copies the values in this class's field list from another behaviour of the same class (its
    // properties store nothing and are left out).
    bool copyFieldsFrom(const Behaviour& other);

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    friend class detail::TreeCopy;

    GameObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableDelivered_ = false;  // onEnable ran and no onDisable since
    bool removed_ = false;          // removal requested (or done)
    bool destroyed_ = false;        // onDestroy ran
};

// Components are behaviours too; engine components (colliders, cameras, widgets) derive from it.
using Component = Behaviour;

}  // namespace gearbrawl::engine

#include "engine/core/fields.h"
