// Scene objects: name, tag, active flag, ordered children, transform and components.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace gearbrawl::engine {

class Scene;
class Engine;
class Behaviour;
struct TypeInfo;

enum class Space { self, world };

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    // Objects are made by Scene::createObject (live) or GameObject::createTemplate (for the registry).
    struct Token {};
    GameObject(Token, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // An object outside any scene: the root of an object template, never live.
    static std::shared_ptr<GameObject> createTemplate(std::string name);

    // --- identity ---
    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool hasTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }
    // "Root/Child/Grandchild", as the console prints references.
    std::string path() const;

    // The scene this object is live in; nullptr for templates.
    Scene* scene() const { return scene_; }
    Engine* engine() const;
    bool isTemplate() const { return scene_ == nullptr; }
    // True once removal was requested; the object goes at the end of the frame.
    bool isBeingRemoved() const { return removing_; }
    // The scene index this object belongs to (objects made at run time belong to the current one).
    int sceneIndex() const { return sceneIndex_; }
    bool survivesSceneLoads() const;
    void keepAcrossSceneLoads();

    // --- active flag ---
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Deactivating runs the disable hooks below; (re)activating runs creation and enable hooks.
    void setActive(bool active);

    // --- hierarchy ---
    GameObject* parent() const { return parent_; }
    GameObject& root();
    // The n-th ancestor (1 = parent); nullptr when the chain is shorter.
    GameObject* ancestor(int n) const;
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* child(int index) const;
    int siblingIndex() const;
    // Child by name or by path "A/B/C"; inactive children are found too.
    GameObject* findChild(std::string_view nameOrPath) const;
    // Any descendant with this name, depth first.
    GameObject* findDescendant(std::string_view name) const;
    bool isChildOf(const GameObject& ancestor) const;
    // The new child goes last among its siblings; keepWorldPose keeps the world pose instead of the local one.
    void setParent(GameObject* parent, bool keepWorldPose = true);

    // --- transform ---
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat r);
    void setLocalScale(Vec3 s);
    void setLocalPositionAndRotation(Vec3 p, Quat r);  // one pose change instead of two
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::euler(degrees)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(Vec3 p);
    void setRotation(Quat r);
    void setPositionAndRotation(Vec3 p, Quat r);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    void translate(Vec3 delta, Space space = Space::self);
    // Turns about the object's own axes (Space::self) or the world axes by Euler degrees.
    void rotate(Vec3 eulerDegrees, Space space = Space::self);
    void rotate(Vec3 axis, float degrees, Space space = Space::self);
    // Turns about a world axis through a world point (orbiting cameras).
    void rotateAround(Vec3 point, Vec3 axis, float degrees);
    void lookAt(Vec3 target, Vec3 up = Vec3::up());

    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const { return localToWorld().inverse(); }
    Vec3 transformPoint(Vec3 p) const { return localToWorld().transformPoint(p); }
    Vec3 inverseTransformPoint(Vec3 p) const { return worldToLocal().transformPoint(p); }
    Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(Vec3 d) const { return rotation().inverse() * d; }
    // Counts every change of this object's world pose or scale; physics and rendering poll it.
    std::uint64_t poseVersion() const;
    // Engine-internal: a number the physics server gives objects it keeps records for (0: none).
    // The first pose change of such an object in each round is noted in its scene (Scene::takePoseChanges),
    // so the server need not look at objects that stood still.
    void setPoseWatch(std::uint32_t id) { poseWatch_ = id; }
    std::uint32_t poseWatch() const { return poseWatch_; }

    // --- components ---
    template <class T, class... Args>
    T& addComponent(Args&&... args);
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    // Calls f(T&) for each, in order, without building a list; components that f adds are not visited.
    template <class T, class F>
    void forEachComponent(F&& f) const;
    // This object first, then its descendants depth first; inactive ones too unless asked not to.
    template <class T>
    T* getComponentInChildren(bool includeInactive = true) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = true) const;
    // This object first, then its ancestors.
    template <class T>
    T* getComponentInParent() const;
    template <class T>
    std::vector<T*> getComponentsInParent() const;
    const std::vector<std::shared_ptr<Behaviour>>& components() const { return components_; }
    // Component by its class name ("Health"); nullptr when there is none.
    Behaviour* componentByTypeName(std::string_view typeName) const;

    // Calls `operation` with one string argument on every behaviour of this object and its active
    // descendants that has it; logs an error when nothing receives it. Returns the receiver count.
    int broadcastMessage(std::string_view operation, std::string_view argument);

private:
    friend class Scene;
    friend class Behaviour;

    Behaviour& attach(std::shared_ptr<Behaviour> component, const TypeInfo& type);
    void markPoseDirty();
    void updateActiveInHierarchy(bool runHooks);
    void appendPath(std::string& out) const;

    std::string name_, tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool removing_ = false;
    bool persistent_ = false;
    int sceneIndex_ = -1;
    std::uint32_t poseWatch_ = 0;  // fills padding, so objects stay the same size
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Behaviour>> components_;

    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    mutable Mat4 world_;
    mutable Quat worldRotation_{};
    mutable bool worldDirty_ = true;
    std::uint32_t poseRound_ = 0;  // the scene's round in which the last change was noted (fills padding)
    std::uint64_t poseVersion_ = 0;
    void markOwnPoseDirty() {
        worldDirty_ = true;
        ++poseVersion_;
        if (poseWatch_ && scene_) notePoseChange();
    }
    void notePoseChange();
    void refreshWorld() const;
};

inline ObjectRef::ObjectRef(GameObject* object) {
    if (object) ref_ = detail::WeakTarget<GameObject>::of(*object);
    redirectInCopy();
}

}  // namespace gearbrawl::engine

#include "engine/core/object_impl.h"
