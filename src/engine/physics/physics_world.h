// Private to the physics and navigation folders: the Bullet world behind Physics and its records.
#pragma once
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/physics.h"

namespace gearbrawl::engine {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
// A root object's world pose is its local one: read it without building the world matrix.
inline btTransform poseOf(const GameObject& o) {
    if (!o.parent()) return btTransform(toBt(o.localRotation()), toBt(o.localPosition()));
    return btTransform(toBt(o.rotation()), toBt(o.position()));
}

namespace detail {

// userIndex values on Bullet objects, so a hit or a pair can be traced back to its record.
enum : int { tagCollider = 1, tagBody = 2 };

// Aligned, so what every step looks at shares the first cache lines.
struct alignas(64) ColliderRec {
    // What every step looks at first, together.
    Collider* collider = nullptr;
    std::uint32_t watch = 0;  // the object's watch number
    bool trigger = false;
    bool built = false;
    bool standalone = false;
    bool inWorld = false;
    std::uint64_t ownerSet = 0;
    ShapeDesc desc;
    std::uint64_t posePushed = ~0ull;
    std::unique_ptr<btCollisionObject> object;  // standalone objects only
    BodyRec* body = nullptr;        // compound it belongs to (solid convex under a body)
    BodyRec* rbRec = nullptr;       // nearest body at or above, for reports and following
    Vec3 scale{1, 1, 1};

    std::weak_ptr<Behaviour> weak;
    std::uint64_t serial = 0;
    std::size_t index = 0;          // in World::colliders
    std::vector<const GameObject*> chain;  // ancestors when the owner was last looked up
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::vector<btVector3> meshVerts;  // scaled local vertices
    std::vector<int> meshIndices;
    std::vector<Vec2> meshUVs;
};

struct alignas(64) BodyRec {
    // What every step looks at first, together: the settings last pushed to Bullet, so field
    // writes are noticed.
    Rigidbody* rb = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::uint32_t watch = 0;      // the object's watch number
    bool inWorld = false;
    bool jointed = false;
    bool childPosesDirty = false;
    bool kinematic = false, gravity = true;
    int pins = 0;  // vehicles that need this body simulated even without solid colliders
    float mass = -1, drag = -1, angularDrag = -1;
    int constraintFlags = -1;
    Vec3 com;
    Vec3 velocityWritten, angularWritten;
    std::uint64_t poseWritten = ~0ull;
    std::vector<ColliderRec*> children;  // compound order

    std::weak_ptr<Behaviour> weak;
    std::uint64_t serial = 0;
    std::size_t index = 0;
    int depth = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;  // a body without solid colliders touches nothing
    std::unique_ptr<btDefaultMotionState> motion;
    std::uint64_t generation = 0;
    btTransform comOffset() const { return btTransform(btQuaternion::getIdentity(), toBt(com)); }
};

struct JointRec {
    FixedJoint* joint = nullptr;
    std::size_t index = 0;
    std::unique_ptr<btFixedConstraint> constraint;
    BodyRec* a = nullptr;
    BodyRec* b = nullptr;
    std::uint64_t genA = 0, genB = 0;
};

// Static colliders sleep, so Bullet leaves their bounds alone until code moves them; their pairs
// are still looked at, as overlap needs no awake side.
class Dispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return a->checkCollideWith(b) && b->checkCollideWith(a);
    }
};

// Something that acts inside the step (the wheeled vehicle).
class StepListener {
public:
    virtual ~StepListener() = default;
    virtual void beforeStep(float dt) = 0;
    virtual void afterStep(float dt) = 0;
    // The Bullet body is about to be deleted (removed or rebuilt): drop anything that points at it.
    virtual void bodyGone(const btRigidBody& body) = 0;
};

}  // namespace detail

struct Physics::World {
    explicit World(Physics& p);
    ~World();

    Physics& physics;
    btDefaultCollisionConfiguration config;
    detail::Dispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    std::unique_ptr<btOverlapFilterCallback> filter;

    std::vector<std::unique_ptr<detail::ColliderRec>> colliders;
    std::vector<std::unique_ptr<detail::BodyRec>> bodies;
    std::vector<std::unique_ptr<detail::JointRec>> joints;

    // Objects that carry records, by the watch number they hold (GameObject::setPoseWatch): their
    // scene notes which of them moved, so a step looks again only at those records.
    struct Watch {
        GameObject* object = nullptr;  // nullptr: a free number
        int records = 0;
    };
    std::vector<Watch> watches;       // number - 1
    std::vector<std::uint8_t> moved;  // number - 1: the object moved since the last step
    std::vector<std::uint32_t> freeWatches;
    std::vector<std::uint32_t> movedList;  // the numbers set in `moved`
    std::vector<std::uint32_t> movedScratchIds;
    Scene* scene = nullptr;
    std::uint32_t watch(GameObject& o);
    void unwatch(GameObject& o);
    bool movedSinceLastStep(std::uint32_t id) const { return moved[id - 1] != 0; }

    std::vector<detail::StepListener*> listeners;
    std::vector<detail::StepListener*> listenerScratch;  // the step's copy, kept for its storage
    std::uint64_t nextSerial = 1;
    std::uint64_t bodySet = 1;  // bumps when a body comes or goes; colliders look for owners again
    bool bodiesNeedSort = true;

    // The body record behind a rigid body, brought up to date for this step; nullptr when not live.
    detail::BodyRec* recordOf(const Rigidbody& rb) const { return rb.slot_.rec; }
    // The collider record a Bullet object and compound child index stand for.
    static detail::ColliderRec* colliderOf(const btCollisionObject* o, int childIndex);

    // Before each step, whatever code changed since the last one reaches Bullet (world_sync.cpp).
    void sync();
    void takeMovedObjects();
    void syncCollider(detail::ColliderRec& c);
    bool sameOwnerChain(const detail::ColliderRec& c, const GameObject& o, bool moved) const;
    bool findOwner(detail::ColliderRec& c, const GameObject& o);
    void pushColliderPose(detail::ColliderRec& c, std::uint64_t pose);
    void sortBodies();
    bool syncBody(detail::BodyRec& b);
    void pushChildPoses(detail::BodyRec& b);
    void pushSettings(detail::BodyRec& b);
    void pushPose(detail::BodyRec& b, bool moved);
    void pushMotion(detail::BodyRec& b);
    void placeBodies();
    // After each step, bodies' poses and velocities go back to their objects.
    void writeBack();
    void rebuildCompound(detail::BodyRec& b);
    void destroyBody(detail::BodyRec& b);
    void createBody(detail::BodyRec& b);
    void detachCollider(detail::ColliderRec& c);
    void attachCollider(detail::ColliderRec& c);
    void syncJoints();

    // Contacts.
    struct Pair {
        detail::ColliderRec* a;
        detail::ColliderRec* b;
        bool trigger;
        std::uint64_t sa, sb;  // serials, a < b
        bool operator<(const Pair& o) const { return sa != o.sa ? sa < o.sa : sb < o.sb; }
        bool sameAs(const Pair& o) const { return sa == o.sa && sb == o.sb; }
    };
    struct Event;
    struct Found {
        Pair pair;
        std::vector<ContactPoint> contacts;  // from a's side
    };
    std::vector<Pair> triggerPairs;  // overlapping after the last step, sorted
    std::vector<Pair> solidPairs;
    std::vector<Event> pendingExits;
    // Storage gatherAndDeliver reuses from step to step; taken while in use, so a nested call is safe.
    std::vector<Found> foundScratch;
    std::vector<Event> eventScratch;
    std::vector<Pair> triggerScratch, solidScratch;
    void gatherAndDeliver();
    void forgetPairsOf(detail::ColliderRec& c, bool reportExits);
};

}  // namespace gearbrawl::engine
