// Rigid-body physics for game code: colliders, rigid bodies, fixed joints, contacts, ray casts.
// Bullet does the work behind Physics; no library type crosses this header.
#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace gearbrawl::engine {

class Mesh;
class Rigidbody;
class Physics;

namespace layers {
inline constexpr int defaultLayer = 0;
inline constexpr int ignoreRaycast = 2;  // left out of ray casts unless a mask names it
}  // namespace layers
inline constexpr int allLayers = ~0;
inline constexpr int defaultRaycastLayers = ~(1 << layers::ignoreRaycast);

// Whether a query reports trigger colliders.
enum class QueryTriggers { ignore, collide };

namespace detail {
struct ColliderRec;
struct BodyRec;
struct JointRec;
// A registration slot that a copied component does not inherit.
template <class T>
struct PhysicsSlot {
    T* rec = nullptr;
    std::uint64_t serial = 0;  // contact order; kept across disable and enable
    PhysicsSlot() = default;
    PhysicsSlot(const PhysicsSlot&) {}
    PhysicsSlot& operator=(const PhysicsSlot&) { return *this; }
};
}  // namespace detail

// What a collider's shape is made of; compared every step, so code may change fields directly.
struct ShapeDesc {
    enum class Kind { box, sphere, capsule, mesh } kind = Kind::box;
    Vec3 center;           // local offset
    Vec3 size{1, 1, 1};    // box
    float radius = 0.5f;   // sphere, capsule
    float height = 2.0f;   // capsule, end to end
    int axis = 1;          // capsule: 0 x, 1 y, 2 z
    const Mesh* mesh = nullptr;
    std::uint64_t meshVersion = 0;
    bool convex = false;   // mesh: the hull round its vertices instead of its triangles
    bool operator==(const ShapeDesc&) const = default;
};

// Base of every collider. The collider's layer is its object's layer; its scale is the object's
// world scale. Enabling and disabling (the component or its object) takes effect for the next step.
class Collider : public Component {
public:
    bool isTrigger = false;
    // Solid colliders without a rigid body go into navigation meshes unless this is false.
    bool navigationStatic = true;

    int layer() const { return object().layer(); }
    // The nearest enabled rigid body at or above this collider's object, if any.
    Rigidbody* attachedRigidbody() const;
    // The object contacts and ray hits name: the rigid body's object, else the collider's own.
    GameObject& reportedObject() const;
    // True for a triangle-mesh collider that holds a mesh.
    virtual bool isMeshWithMesh() const { return false; }
    // Whether a world point lies inside the shape (ray casts skip colliders around their origin).
    virtual bool containsPoint(Vec3 worldPoint) const = 0;
    virtual ShapeDesc shape() const = 0;
    // Whether shape() would give d; checked every step, so cheaper than building a description.
    virtual bool hasShape(const ShapeDesc& d) const { return shape() == d; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class Physics;
    detail::PhysicsSlot<detail::ColliderRec> slot_;
};

class BoxCollider final : public Collider {
public:
    Vec3 center;
    Vec3 size{1, 1, 1};
    GB_FIELDS(BoxCollider, isTrigger, center, size);
    bool containsPoint(Vec3 worldPoint) const override;
    ShapeDesc shape() const override;
    bool hasShape(const ShapeDesc& d) const override {
        return d.kind == ShapeDesc::Kind::box && d.center == center && d.size == size;
    }
};

class SphereCollider final : public Collider {
public:
    Vec3 center;
    float radius = 0.5f;
    GB_FIELDS(SphereCollider, isTrigger, center, radius);
    bool containsPoint(Vec3 worldPoint) const override;
    ShapeDesc shape() const override;
    bool hasShape(const ShapeDesc& d) const override {
        return d.kind == ShapeDesc::Kind::sphere && d.center == center && d.radius == radius;
    }
};

class CapsuleCollider final : public Collider {
public:
    Vec3 center;
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included
    int direction = 1;    // axis: 0 x, 1 y, 2 z
    GB_FIELDS(CapsuleCollider, isTrigger, center, radius, height, direction);
    bool containsPoint(Vec3 worldPoint) const override;
    ShapeDesc shape() const override;
    bool hasShape(const ShapeDesc& d) const override {
        return d.kind == ShapeDesc::Kind::capsule && d.center == center && d.radius == radius &&
               d.height == height && d.axis == std::clamp(direction, 0, 2);
    }
};

// A triangle mesh (static geometry, paintable models). Under a rigid body it follows the body
// but adds nothing to its dynamics. Ray hits on it carry texture coordinates.
// A convex one is the hull round the mesh's vertices instead (round props): far cheaper for sweeps
// and contacts than the triangles, with no texture coordinates, and part of a rigid body's shape.
class MeshCollider final : public Collider {
public:
    std::shared_ptr<const Mesh> mesh;
    bool convex = false;
    GB_FIELDS(MeshCollider, isTrigger, convex);
    bool isMeshWithMesh() const override { return mesh != nullptr && !convex; }
    bool containsPoint(Vec3) const override { return false; }
    ShapeDesc shape() const override;
};

// Per-axis freezes, combinable as bit flags.
namespace constraints {
inline constexpr int none = 0;
inline constexpr int freezePositionX = 1 << 1, freezePositionY = 1 << 2, freezePositionZ = 1 << 3;
inline constexpr int freezeRotationX = 1 << 4, freezeRotationY = 1 << 5, freezeRotationZ = 1 << 6;
inline constexpr int freezePosition = freezePositionX | freezePositionY | freezePositionZ;
inline constexpr int freezeRotation = freezeRotationX | freezeRotationY | freezeRotationZ;
inline constexpr int freezeAll = freezePosition | freezeRotation;
}  // namespace constraints

enum class ForceMode {
    force,           // newtons, acting over one physics step
    impulse,         // a kick of momentum, at once
    velocityChange,  // like impulse, ignoring mass
    acceleration     // like force, ignoring mass
};

// A rigid body: every solid collider at or below its object (up to the next body) forms its
// compound shape. Code that moves the object moves the body; dynamic bodies move the object back.
// Fields may be written directly; they take effect at the next physics step.
class Rigidbody final : public Component {
public:
    float mass = 1;
    float drag = 0;            // linear damping per second
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;  // follows its object's world pose every step, pushes dynamic bodies
    int constraints = constraints::none;
    Vec3 centerOfMass;         // local offset of the centre of mass (low for vehicles)
    Vec3 velocity;             // read back after every step
    Vec3 angularVelocity;      // radians per second, world axes

    GB_FIELDS(Rigidbody, mass, drag, angularDrag, useGravity, isKinematic, constraints, centerOfMass, velocity,
              angularVelocity);

    void addForce(Vec3 force, ForceMode mode = ForceMode::force);
    void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::force);
    // World velocity of a point fixed to the body.
    Vec3 pointVelocity(Vec3 worldPoint) const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class Physics;
    friend struct detail::BodyRec;
    struct Pending {
        bool any = false;  // something was added since the last clear; first, next to the fields
        Vec3 force, torque, impulse, angularImpulse;
        // Scaled by the world inertia tensor in the step, when the body's pose is known.
        Vec3 angularAcceleration, angularVelocityChange;
        std::vector<std::pair<Vec3, Vec3>> forcesAt, impulsesAt;  // (force, world point)
        // Keeps the lists' storage, so steady forces allocate nothing per step.
        void clear() {
            if (!any) return;
            force = torque = impulse = angularImpulse = angularAcceleration = angularVelocityChange = Vec3{};
            forcesAt.clear();
            impulsesAt.clear();
            any = false;
        }
    };
    Pending pending_;
    detail::PhysicsSlot<detail::BodyRec> slot_;
};

// Holds its object's rigid body fixed to the connected body, in the pose they had when the two
// were joined. Without a connected body it does nothing; it never anchors to the world.
class FixedJoint final : public Component {
public:
    Ref<Rigidbody> connectedBody;
    void setConnectedBody(Rigidbody* body) { connectedBody = Ref<Rigidbody>(body); }
    void clearConnectedBody() { connectedBody.reset(); }
    GB_FIELDS(FixedJoint, connectedBody, clearConnectedBody);
    // True while the joint holds two bodies together.
    bool isActing() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class Physics;
    detail::PhysicsSlot<detail::JointRec> slot_;
};

struct ContactPoint {
    Vec3 point;
    Vec3 normal;       // pointing from the other collider toward this one
    float separation;  // negative while penetrating
};

// What onCollisionEnter receives; pointers are valid during the hook.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other collider's body, if any
    GameObject* gameObject = nullptr;  // the other body's object, else the other collider's
    Collider* thisCollider = nullptr;
    Vec3 relativeVelocity;
    std::vector<ContactPoint> contacts;
};

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* object = nullptr;  // the collider's rigid body's object, else the collider's own
    Vec2 textureCoord;             // on mesh colliders whose mesh has texture coordinates
    int triangleIndex = -1;        // on mesh colliders
    bool isMeshCollider() const { return collider && collider->isMeshWithMesh(); }
};

inline constexpr float unlimited = std::numeric_limits<float>::infinity();

// The physics server: one Bullet world for every collider in the scene, stepped in the fixed step.
class Physics final : public Subsystem {
public:
    Physics();
    ~Physics() override;

    Vec3 gravity{0, -9.81f, 0};

    void fixedStep(float dt) override;

    // First hit along the ray within maxDistance; direction need not be unit length.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = unlimited,
                                      int layerMask = defaultRaycastLayers,
                                      QueryTriggers triggers = QueryTriggers::ignore);
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = unlimited, int layerMask = defaultRaycastLayers,
                                      QueryTriggers triggers = QueryTriggers::ignore) {
        return raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
    }
    // First collider a sphere meets when swept along the ray (particles, thick rays).
    std::optional<RaycastHit> sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance = unlimited,
                                         int layerMask = defaultRaycastLayers,
                                         QueryTriggers triggers = QueryTriggers::ignore);
    // Every collider overlapping the sphere, each once, in a stable order.
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, int layerMask = allLayers,
                                         QueryTriggers triggers = QueryTriggers::ignore);

    // Pairs currently in contact (triggers and solids); tests and the console look at it.
    std::size_t contactPairCount() const;
    std::uint64_t stepCount() const { return steps_; }

    // Engine-internal: the Bullet side, for the vehicle and the navigation builder.
    struct World;
    World& world() { return *world_; }

private:
    friend class Collider;
    friend class Rigidbody;
    friend class FixedJoint;
    void add(Collider& c);
    void remove(Collider& c);
    void add(Rigidbody& b);
    void remove(Rigidbody& b);
    void add(FixedJoint& j);
    void remove(FixedJoint& j);

    std::unique_ptr<World> world_;
    std::uint64_t steps_ = 0;
};

}  // namespace gearbrawl::engine
