// The physics server: keeps Bullet in step with the scene, steps it, and reports contacts.
#include "engine/physics/physics.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh.h"

namespace gearbrawl::engine {

using detail::BodyRec;
using detail::ColliderRec;
using detail::JointRec;

namespace {

Physics* physicsOf(Behaviour& b) {
    if (b.object().isTemplate()) return nullptr;
    return &b.engine().ensureSubsystem<Physics>();
}

Vec3 absScale(Vec3 s) { return {std::abs(s.x), std::abs(s.y), std::abs(s.z)}; }
float maxOf(float a, float b, float c) { return std::max(a, std::max(b, c)); }

// Pairs need at least one rigid body, never two parts of one body, and never an empty body.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        BodyRec* b0 = nullptr;
        BodyRec* b1 = nullptr;
        if (!side(o0, b0) || !side(o1, b1)) return false;
        if (!b0 && !b1) return false;
        return b0 != b1;
    }
    // The body a Bullet object belongs to; false for objects that take part in no pair.
    static bool side(const btCollisionObject* o, BodyRec*& body) {
        if (o->getUserIndex() == detail::tagBody) {
            body = static_cast<BodyRec*>(o->getUserPointer());
            return !body->children.empty();
        }
        if (o->getUserIndex() == detail::tagCollider) {
            body = static_cast<ColliderRec*>(o->getUserPointer())->rbRec;
            return true;
        }
        return false;  // vehicle probes and query shapes
    }
};

// Analytic point-in-shape tests in the collider's local space.
Vec3 localPoint(const Collider& c, Vec3 world, Vec3 center) { return c.object().inverseTransformPoint(world) - center; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Components
// ---------------------------------------------------------------------------------------------

void Collider::onEnable() {
    if (auto* p = physicsOf(*this)) p->add(*this);
}
void Collider::onDisable() {
    if (slot_.rec) physicsOf(*this)->remove(*this);
}
void Collider::onDestroy() { onDisable(); }

Rigidbody* Collider::attachedRigidbody() const {
    if (slot_.rec && slot_.rec->rbRec) return slot_.rec->rbRec->rb;
    for (const GameObject* o = &object(); o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->isActiveAndEnabled() && !rb->isRemoved())
                return rb;
    return nullptr;
}

GameObject& Collider::reportedObject() const {
    Rigidbody* rb = attachedRigidbody();
    return rb ? rb->object() : object();
}

bool BoxCollider::containsPoint(Vec3 p) const {
    Vec3 l = localPoint(*this, p, center);
    return std::abs(l.x) <= size.x * 0.5f && std::abs(l.y) <= size.y * 0.5f && std::abs(l.z) <= size.z * 0.5f;
}
ShapeDesc BoxCollider::shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::box;
    d.center = center;
    d.size = size;
    return d;
}

bool SphereCollider::containsPoint(Vec3 p) const {
    Vec3 s = absScale(object().lossyScale());
    float r = radius * maxOf(s.x, s.y, s.z);
    return distance(p, object().transformPoint(center)) <= r;
}
ShapeDesc SphereCollider::shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::sphere;
    d.center = center;
    d.radius = radius;
    return d;
}

bool CapsuleCollider::containsPoint(Vec3 p) const {
    // In world units: the segment between the cap centres, and the scaled radius.
    Vec3 s = absScale(object().lossyScale());
    int ax = std::clamp(direction, 0, 2);
    float axisScale = ax == 0 ? s.x : (ax == 1 ? s.y : s.z);
    float sideScale = ax == 0 ? std::max(s.y, s.z) : (ax == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
    float r = radius * sideScale;
    float half = std::max(0.0f, height * axisScale * 0.5f - r);
    Vec3 axis = ax == 0 ? Vec3::right() : (ax == 1 ? Vec3::up() : Vec3::forward());
    Vec3 c = object().transformPoint(center);
    Vec3 dir = object().rotation() * axis;
    float t = std::clamp(dot(p - c, dir), -half, half);
    return distance(p, c + dir * t) <= r;
}
ShapeDesc CapsuleCollider::shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::capsule;
    d.center = center;
    d.radius = radius;
    d.height = height;
    d.axis = std::clamp(direction, 0, 2);
    return d;
}

ShapeDesc MeshCollider::shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::mesh;
    d.mesh = mesh.get();
    d.meshVersion = mesh ? mesh->version() : 0;
    return d;
}

void Rigidbody::onEnable() {
    if (auto* p = physicsOf(*this)) p->add(*this);
}
void Rigidbody::onDisable() {
    if (slot_.rec) physicsOf(*this)->remove(*this);
}
void Rigidbody::onDestroy() { onDisable(); }

void Rigidbody::addForce(Vec3 f, ForceMode mode) {
    if (!isFinite(f)) return;
    float m = std::max(mass, 1e-4f);
    pending_.any = true;
    switch (mode) {
        case ForceMode::force: pending_.force += f; break;
        case ForceMode::acceleration: pending_.force += f * m; break;
        case ForceMode::impulse: pending_.impulse += f; break;
        case ForceMode::velocityChange: pending_.impulse += f * m; break;
    }
}

void Rigidbody::addForceAtPosition(Vec3 f, Vec3 p, ForceMode mode) {
    if (!isFinite(f) || !isFinite(p)) return;
    float m = std::max(mass, 1e-4f);
    if (mode == ForceMode::acceleration || mode == ForceMode::velocityChange) f = f * m;
    pending_.any = true;
    if (mode == ForceMode::force || mode == ForceMode::acceleration)
        pending_.forcesAt.emplace_back(f, p);
    else
        pending_.impulsesAt.emplace_back(f, p);
}

void Rigidbody::addTorque(Vec3 t, ForceMode mode) {
    if (!isFinite(t)) return;
    pending_.any = true;
    switch (mode) {
        case ForceMode::force: pending_.torque += t; break;
        case ForceMode::acceleration: pending_.angularAcceleration += t; break;
        case ForceMode::impulse: pending_.angularImpulse += t; break;
        case ForceMode::velocityChange: pending_.angularVelocityChange += t; break;
    }
}

Vec3 Rigidbody::pointVelocity(Vec3 worldPoint) const {
    if (slot_.rec && slot_.rec->body) {
        const btRigidBody& b = *slot_.rec->body;
        return fromBt(b.getVelocityInLocalPoint(toBt(worldPoint) - b.getCenterOfMassPosition()));
    }
    return velocity;
}

void FixedJoint::onEnable() {
    if (auto* p = physicsOf(*this)) p->add(*this);
}
void FixedJoint::onDisable() {
    if (slot_.rec) physicsOf(*this)->remove(*this);
}
void FixedJoint::onDestroy() { onDisable(); }
bool FixedJoint::isActing() const { return slot_.rec && slot_.rec->constraint; }

// ---------------------------------------------------------------------------------------------
// Registration
// ---------------------------------------------------------------------------------------------

// A contact event; defined before the world, whose members hold them (clang needs it complete there).
struct Physics::World::Event {
    enum class Kind { enter, stay, exit, collision } kind;
    std::shared_ptr<Behaviour> a, b;  // the two colliders, kept alive through delivery
    std::weak_ptr<GameObject> bodyA, bodyB;
    std::shared_ptr<GameObject> keepA, keepB;  // trees of removed colliders, until their exit is heard
    std::vector<ContactPoint> contacts;        // collisions: as seen from a
    Vec3 relativeVelocity;                     // collisions: b's motion relative to a's
};

Physics::World::World(Physics& p) : physics(p) {
    filter = std::make_unique<PairFilter>();
    dynamics.getPairCache()->setOverlapFilterCallback(filter.get());
    // Bounds of sleeping static colliders are updated where code moves them (sync).
    dynamics.setForceUpdateAllAabbs(false);
    dynamics.setGravity(toBt(p.gravity));
}

Physics::World::~World() {
    // Bullet keeps raw pointers everywhere: take everything out of the world before deleting it.
    for (auto& j : joints)
        if (j->constraint) dynamics.removeConstraint(j->constraint.get());
    for (auto& b : bodies) {
        for (auto* l : listeners)
            if (b->body) l->bodyGone(*b->body);
        if (b->body && b->inWorld) dynamics.removeRigidBody(b->body.get());
    }
    for (auto& c : colliders)
        if (c->inWorld) dynamics.removeCollisionObject(c->object.get());
}

Physics::Physics() : world_(std::make_unique<World>(*this)) {}
Physics::~Physics() {
    // Components outlive the server only in a torn-down engine; leave them unregistered.
    for (auto& c : world_->colliders) c->collider->slot_.rec = nullptr;
    for (auto& b : world_->bodies) b->rb->slot_.rec = nullptr;
    for (auto& j : world_->joints) j->joint->slot_.rec = nullptr;
}

void Physics::add(Collider& c) {
    if (c.slot_.rec) return;
    auto rec = std::make_unique<ColliderRec>();
    rec->collider = &c;
    rec->weak = c.weak_from_this();
    if (!c.slot_.serial) c.slot_.serial = world_->nextSerial++;
    rec->serial = c.slot_.serial;
    rec->index = world_->colliders.size();
    c.slot_.rec = rec.get();
    rec->watch = world_->watch(c.object());
    world_->colliders.push_back(std::move(rec));
}

void Physics::remove(Collider& c) {
    ColliderRec* rec = c.slot_.rec;
    if (!rec) return;
    World& w = *world_;
    w.forgetPairsOf(*rec, true);
    w.detachCollider(*rec);
    w.unwatch(c.object());
    c.slot_.rec = nullptr;
    std::size_t i = rec->index;
    std::swap(w.colliders[i], w.colliders.back());
    w.colliders[i]->index = i;
    w.colliders.pop_back();
}

void Physics::add(Rigidbody& b) {
    if (b.slot_.rec) return;
    auto rec = std::make_unique<BodyRec>();
    rec->rb = &b;
    rec->weak = b.weak_from_this();
    rec->serial = world_->nextSerial++;
    rec->index = world_->bodies.size();
    // Start from what the fields say, so code that set a velocity before the first step keeps it.
    rec->velocityWritten = Vec3{1e30f, 0, 0};
    rec->angularWritten = Vec3{1e30f, 0, 0};
    b.slot_.rec = rec.get();
    rec->watch = world_->watch(b.object());
    world_->bodies.push_back(std::move(rec));
    ++world_->bodySet;
    world_->bodiesNeedSort = true;
}

void Physics::remove(Rigidbody& b) {
    BodyRec* rec = b.slot_.rec;
    if (!rec) return;
    World& w = *world_;
    // Colliders of this body look for a new owner (a body above, or none) before the next step.
    for (auto* c : rec->children) {
        c->body = nullptr;
        c->built = false;
        c->shape.reset();
    }
    rec->children.clear();
    for (auto& c : w.colliders)
        if (c->rbRec == rec) {
            c->rbRec = nullptr;
            c->built = false;
        }
    w.destroyBody(*rec);
    w.unwatch(b.object());
    b.slot_.rec = nullptr;
    std::size_t i = rec->index;
    std::swap(w.bodies[i], w.bodies.back());
    w.bodies[i]->index = i;
    w.bodies.pop_back();
    ++w.bodySet;
    w.bodiesNeedSort = true;
}

void Physics::add(FixedJoint& j) {
    if (j.slot_.rec) return;
    auto rec = std::make_unique<JointRec>();
    rec->joint = &j;
    rec->index = world_->joints.size();
    j.slot_.rec = rec.get();
    world_->joints.push_back(std::move(rec));
}

void Physics::remove(FixedJoint& j) {
    JointRec* rec = j.slot_.rec;
    if (!rec) return;
    World& w = *world_;
    if (rec->constraint) w.dynamics.removeConstraint(rec->constraint.get());
    j.slot_.rec = nullptr;
    std::size_t i = rec->index;
    std::swap(w.joints[i], w.joints.back());
    w.joints[i]->index = i;
    w.joints.pop_back();
}

// ---------------------------------------------------------------------------------------------
// Keeping Bullet in step with the scene
// ---------------------------------------------------------------------------------------------

std::uint32_t Physics::World::watch(GameObject& o) {
    if (!scene) scene = o.scene();
    std::uint32_t id = o.poseWatch();
    if (!id || id > watches.size() || watches[id - 1].object != &o) {
        if (!freeWatches.empty()) {
            id = freeWatches.back();
            freeWatches.pop_back();
        } else {
            watches.emplace_back();
            moved.push_back(0);
            id = static_cast<std::uint32_t>(watches.size());
        }
        watches[id - 1].object = &o;
        o.setPoseWatch(id);
        // A new record looks at its pose in the next step whatever the object did.
        if (!moved[id - 1]) {
            moved[id - 1] = 1;
            movedList.push_back(id);
        }
    }
    ++watches[id - 1].records;
    return id;
}

void Physics::World::unwatch(GameObject& o) {
    std::uint32_t id = o.poseWatch();
    if (!id || id > watches.size() || watches[id - 1].object != &o) return;
    Watch& w = watches[id - 1];
    if (--w.records > 0) return;
    w.object = nullptr;
    o.setPoseWatch(0);
    freeWatches.push_back(id);
}

ColliderRec* Physics::World::colliderOf(const btCollisionObject* o, int childIndex) {
    if (!o) return nullptr;
    if (o->getUserIndex() == detail::tagCollider) return static_cast<ColliderRec*>(o->getUserPointer());
    if (o->getUserIndex() == detail::tagBody) {
        auto* b = static_cast<BodyRec*>(o->getUserPointer());
        if (childIndex >= 0 && childIndex < static_cast<int>(b->children.size()))
            return b->children[static_cast<std::size_t>(childIndex)];
        if (b->children.size() == 1) return b->children[0];
    }
    return nullptr;
}

namespace {

// The shape's world pose: the object's position and rotation, moved by its scaled centre.
btTransform shapePose(const Collider& c, const ShapeDesc& d) {
    const GameObject& o = c.object();
    bool centred = d.kind == ShapeDesc::Kind::mesh || d.center == Vec3{};
    if (centred) return poseOf(o);
    return btTransform(toBt(o.rotation()), toBt(o.transformPoint(d.center)));
}

// The world inertia tensor of a body in its current pose (zero about axes without inertia).
btMatrix3x3 worldInertia(const btRigidBody& body) {
    btVector3 inv = body.getInvInertiaDiagLocal();
    btVector3 d(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0, inv.z() > 0 ? 1 / inv.z() : 0);
    const btMatrix3x3& r = body.getWorldTransform().getBasis();
    return r.scaled(d) * r.transpose();
}

bool buildShape(ColliderRec& r) {
    const ShapeDesc& d = r.desc;
    Vec3 s = r.scale;
    switch (d.kind) {
        case ShapeDesc::Kind::box: {
            Vec3 h = scale(absScale(d.size), absScale(s)) * 0.5f;
            auto box = std::make_unique<btBoxShape>(toBt(h));
            // Keep the margin inside small boxes, so thin walls and patches are not inflated.
            box->setMargin(std::min(0.04f, 0.5f * std::min(h.x, std::min(h.y, h.z))));
            r.shape = std::move(box);
            return true;
        }
        case ShapeDesc::Kind::sphere:
            r.shape = std::make_unique<btSphereShape>(std::abs(d.radius) * maxOf(s.x, s.y, s.z));
            return true;
        case ShapeDesc::Kind::capsule: {
            float axisScale = d.axis == 0 ? s.x : (d.axis == 1 ? s.y : s.z);
            float side = d.axis == 0 ? std::max(s.y, s.z) : (d.axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
            float rad = std::abs(d.radius) * side;
            float cyl = std::max(0.0f, std::abs(d.height) * axisScale - 2 * rad);
            if (d.axis == 0) r.shape = std::make_unique<btCapsuleShapeX>(rad, cyl);
            else if (d.axis == 1) r.shape = std::make_unique<btCapsuleShape>(rad, cyl);
            else r.shape = std::make_unique<btCapsuleShapeZ>(rad, cyl);
            return true;
        }
        case ShapeDesc::Kind::mesh: {
            const Mesh* m = d.mesh;
            if (!m) return false;
            const auto& v = m->vertices();
            const auto& t = m->triangles();
            r.meshVerts.clear();
            r.meshIndices.clear();
            r.meshVerts.reserve(v.size());
            for (Vec3 p : v) r.meshVerts.push_back(toBt(engine::scale(p, s)));
            for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
                int a = t[i], b = t[i + 1], c = t[i + 2];
                int n = static_cast<int>(v.size());
                if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
                r.meshIndices.insert(r.meshIndices.end(), {a, b, c});
            }
            r.meshUVs = m->uv().size() == v.size() ? m->uv() : std::vector<Vec2>{};
            if (r.meshIndices.empty()) return false;
            btIndexedMesh part;
            part.m_numTriangles = static_cast<int>(r.meshIndices.size() / 3);
            part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(r.meshIndices.data());
            part.m_triangleIndexStride = 3 * sizeof(int);
            part.m_numVertices = static_cast<int>(r.meshVerts.size());
            part.m_vertexBase = reinterpret_cast<const unsigned char*>(r.meshVerts.data());
            part.m_vertexStride = sizeof(btVector3);
            part.m_indexType = PHY_INTEGER;
            part.m_vertexType = PHY_FLOAT;
            r.meshArray = std::make_unique<btTriangleIndexVertexArray>();
            r.meshArray->addIndexedMesh(part, PHY_INTEGER);
            r.shape = std::make_unique<btBvhTriangleMeshShape>(r.meshArray.get(), true);
            return true;
        }
    }
    return false;
}

int depthOf(const GameObject& o) {
    int d = 0;
    for (const GameObject* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

}  // namespace

// Takes a collider out of whatever holds it in Bullet (its own object or a compound).
void Physics::World::detachCollider(ColliderRec& c) {
    if (c.inWorld) {
        dynamics.removeCollisionObject(c.object.get());
        c.inWorld = false;
    }
    if (c.body) {
        auto& list = c.body->children;
        list.erase(std::remove(list.begin(), list.end(), &c), list.end());
        BodyRec* b = c.body;
        c.body = nullptr;
        rebuildCompound(*b);  // at once: the compound must not keep a shape that goes now
    }
    c.object.reset();
    c.shape.reset();
    c.meshArray.reset();
    c.built = false;
}

void Physics::World::attachCollider(ColliderRec& c) {
    if (!buildShape(c)) {
        c.built = true;  // nothing to add (an empty mesh); rebuilt when the mesh changes
        return;
    }
    bool convex = c.desc.kind != ShapeDesc::Kind::mesh;
    c.standalone = c.trigger || !convex || !c.rbRec;
    c.posePushed = c.collider->object().poseVersion();
    if (!c.standalone) {
        c.body = c.rbRec;
        c.body->children.push_back(&c);
        rebuildCompound(*c.body);
    } else {
        c.object = std::make_unique<btCollisionObject>();
        c.object->setCollisionShape(c.shape.get());
        c.object->setUserIndex(detail::tagCollider);
        c.object->setUserPointer(&c);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        c.object->setCollisionFlags(flags);
        c.object->setActivationState(ISLAND_SLEEPING);
        c.object->setWorldTransform(shapePose(*c.collider, c.desc));
        dynamics.addCollisionObject(c.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        c.inWorld = true;
    }
    c.built = true;
}

void Physics::World::createBody(BodyRec& b) {
    Rigidbody& rb = *b.rb;
    b.kinematic = rb.isKinematic;
    b.mass = rb.mass;
    b.com = rb.centerOfMass;
    if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.01f);
    if (!b.compound) b.compound = std::make_unique<btCompoundShape>(true, 0);
    btCollisionShape* shape = b.children.empty() ? static_cast<btCollisionShape*>(b.placeholder.get()) : b.compound.get();
    btScalar mass = b.kinematic ? 0 : std::max(rb.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    if (mass > 0 && (inertia.x() <= 0 || inertia.y() <= 0 || inertia.z() <= 0)) inertia = btVector3(mass, mass, mass) * 0.1f;
    btTransform pose = poseOf(rb.object()) * b.comOffset();
    b.motion = std::make_unique<btDefaultMotionState>(pose);
    btRigidBody::btRigidBodyConstructionInfo info(mass, b.motion.get(), shape, inertia);
    info.m_friction = 0.6f;
    info.m_restitution = 0.0f;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserIndex(detail::tagBody);
    b.body->setUserPointer(&b);
    b.body->setActivationState(DISABLE_DEACTIVATION);
    if (b.kinematic) b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    b.inWorld = false;  // placed by sync(), which knows whether anything needs it simulated
    ++b.generation;
    b.poseWritten = rb.object().poseVersion();
    b.constraintFlags = -1;  // pushed again below
    b.drag = b.angularDrag = -1;
    b.gravity = !rb.useGravity;
    if (!b.kinematic && b.velocityWritten.x < 1e29f) {
        // A rebuild keeps the motion.
        b.body->setLinearVelocity(toBt(rb.velocity));
        b.body->setAngularVelocity(toBt(rb.angularVelocity));
    }
}

void Physics::World::destroyBody(BodyRec& b) {
    if (!b.body) return;
    for (auto& j : joints)
        if (j->constraint && (j->a == &b || j->b == &b)) {
            dynamics.removeConstraint(j->constraint.get());
            j->constraint.reset();
            j->a = j->b = nullptr;
        }
    for (auto* l : listeners) l->bodyGone(*b.body);
    if (b.inWorld) dynamics.removeRigidBody(b.body.get());
    b.inWorld = false;
    b.body.reset();
    b.motion.reset();
}

void Physics::World::rebuildCompound(BodyRec& b) {
    auto fresh = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
    btTransform bodyInv = (poseOf(b.rb->object()) * btTransform(btQuaternion::getIdentity(), toBt(b.rb->centerOfMass))).inverse();
    for (auto* c : b.children) fresh->addChildShape(bodyInv * shapePose(*c->collider, c->desc), c->shape.get());
    if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.01f);
    if (b.body) {
        // Swap the shape outside the world, so Bullet drops pairs that cached the old one.
        if (b.inWorld) dynamics.removeRigidBody(b.body.get());
        b.inWorld = false;
        btCollisionShape* shape = b.children.empty() ? static_cast<btCollisionShape*>(b.placeholder.get()) : fresh.get();
        b.body->setCollisionShape(shape);
        if (!b.kinematic) {
            btScalar m = std::max(b.rb->mass, 1e-4f);
            btVector3 inertia(0, 0, 0);
            shape->calculateLocalInertia(m, inertia);
            if (inertia.x() <= 0 || inertia.y() <= 0 || inertia.z() <= 0) inertia = btVector3(m, m, m) * 0.1f;
            b.body->setMassProps(m, inertia);
            b.body->updateInertiaTensor();
        }
    }
    b.compound = std::move(fresh);  // the old compound goes only now that nothing points at it
    b.childPosesDirty = false;
}

void Physics::World::sync() {
    // Which watched objects moved since the last step: their scene noted them as they moved.
    if (scene) {
        scene->takePoseChanges(movedScratchIds);
        for (std::uint32_t id : movedScratchIds)
            if (id && id <= moved.size() && !moved[id - 1]) {
                moved[id - 1] = 1;
                movedList.push_back(id);
            }
    }

    // 1. Colliders: owner, shape and pose. Most stood still and kept their shape: one look at the
    // record and the component's shape fields, which code may change directly.
    for (auto& cp : colliders) {
        ColliderRec& c = *cp;
        Collider& col = *c.collider;
        bool moved = movedSinceLastStep(c.watch);
        bool sameShape = c.trigger == col.isTrigger && col.hasShape(c.desc);
        if (!moved && c.built && c.ownerSet == bodySet && sameShape) continue;
        GameObject& o = col.object();
        std::uint64_t pose = o.poseVersion();
        bool rebuild = !c.built;
        // Look for the owning body again only when bodies came or went or the ancestry changed
        // (a new parent moves the object, so an object that stood still kept its ancestry).
        bool sameChain = bodySet == c.ownerSet;
        if (sameChain && moved) {
            std::size_t depth = 0;
            for (const GameObject* g = o.parent(); g && sameChain; g = g->parent(), ++depth)
                sameChain = depth < c.chain.size() && c.chain[depth] == g;
            sameChain = sameChain && depth == c.chain.size();
        }
        if (!sameChain) {
            c.ownerSet = bodySet;
            c.chain.clear();
            for (const GameObject* g = o.parent(); g; g = g->parent()) c.chain.push_back(g);
            BodyRec* owner = nullptr;
            for (const GameObject* g = &o; g && !owner; g = g->parent())
                for (const auto& comp : g->components())
                    if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->slot_.rec) {
                        owner = rb->slot_.rec;
                        break;
                    }
            if (owner != c.rbRec) {
                c.rbRec = owner;
                rebuild = true;
            }
        }
        if (pose != c.posePushed || rebuild) {
            Vec3 s = o.lossyScale();
            if (!(s == c.scale)) {
                c.scale = s;
                rebuild = true;
            }
        }
        if (!sameShape) {
            c.desc = col.shape();
            c.trigger = col.isTrigger;
            rebuild = true;
        }
        if (rebuild) {
            detachCollider(c);
            attachCollider(c);
            continue;
        }
        if (pose != c.posePushed) {
            c.posePushed = pose;
            if (c.inWorld) {
                c.object->setWorldTransform(shapePose(col, c.desc));
                dynamics.updateSingleAabb(c.object.get());
            } else if (c.body) {
                c.body->childPosesDirty = true;
            }
        }
    }

    // 2. Bodies: shape, settings, pose moved by code, velocities and forces.
    if (bodiesNeedSort) {
        for (auto& b : bodies) b->depth = depthOf(b->rb->object());
        std::stable_sort(bodies.begin(), bodies.end(), [](const auto& x, const auto& y) { return x->depth < y->depth; });
        for (std::size_t i = 0; i < bodies.size(); ++i) bodies[i]->index = i;
        bodiesNeedSort = false;
    }
    bool placing = false;  // some body may go into Bullet or leave it
    for (auto& bp : bodies) {
        BodyRec& b = *bp;
        Rigidbody& rb = *b.rb;
        GameObject& o = rb.object();
        bool moved = movedSinceLastStep(b.watch);
        b.jointed = false;  // set again below, from the joints
        if (b.body && (b.kinematic != rb.isKinematic || !(b.com == rb.centerOfMass))) {
            destroyBody(b);
            b.childPosesDirty = !b.children.empty();  // child poses are relative to the centre of mass
        }
        if (!b.body) {
            createBody(b);
            moved = true;
        }
        btRigidBody& body = *b.body;
        if (b.childPosesDirty) {
            btTransform bodyInv = (poseOf(o) * b.comOffset()).inverse();
            for (std::size_t k = 0; k < b.children.size(); ++k) {
                ColliderRec& c = *b.children[k];
                b.compound->updateChildTransform(static_cast<int>(k), bodyInv * shapePose(*c.collider, c.desc), false);
            }
            b.compound->recalculateLocalAabb();
            b.childPosesDirty = false;
        }
        if (!b.kinematic && b.mass != rb.mass) {
            b.mass = rb.mass;
            btScalar m = std::max(rb.mass, 1e-4f);
            btVector3 inertia;
            body.getCollisionShape()->calculateLocalInertia(m, inertia);
            if (inertia.x() <= 0 || inertia.y() <= 0 || inertia.z() <= 0) inertia = btVector3(m, m, m) * 0.1f;
            body.setMassProps(m, inertia);
            body.updateInertiaTensor();
        }
        if (b.drag != rb.drag || b.angularDrag != rb.angularDrag) {
            b.drag = rb.drag;
            b.angularDrag = rb.angularDrag;
            auto toDamping = [](float d) { return std::clamp(1.0f - std::exp(-std::max(0.0f, d)), 0.0f, 1.0f); };
            body.setDamping(toDamping(rb.drag), toDamping(rb.angularDrag));
        }
        if (b.gravity != rb.useGravity) {
            b.gravity = rb.useGravity;
            int f = body.getFlags();
            body.setFlags(rb.useGravity ? (f & ~BT_DISABLE_WORLD_GRAVITY) : (f | BT_DISABLE_WORLD_GRAVITY));
            body.setGravity(rb.useGravity ? dynamics.getGravity() : btVector3(0, 0, 0));
        }
        if (b.constraintFlags != rb.constraints) {
            b.constraintFlags = rb.constraints;
            int k = rb.constraints;
            body.setLinearFactor(btVector3(k & constraints::freezePositionX ? 0 : 1, k & constraints::freezePositionY ? 0 : 1,
                                           k & constraints::freezePositionZ ? 0 : 1));
            body.setAngularFactor(btVector3(k & constraints::freezeRotationX ? 0 : 1, k & constraints::freezeRotationY ? 0 : 1,
                                            k & constraints::freezeRotationZ ? 0 : 1));
        }
        // Without joints, whether the body belongs in Bullet is known already (see 3).
        placing = placing || !joints.empty() || (!b.kinematic || !b.children.empty() || b.pins > 0) != b.inWorld;
        if (!b.inWorld && b.kinematic) {
            // Outside Bullet (a trigger carrier): nothing reads its pose there.
            rb.pending_.clear();
            continue;
        }
        if (b.kinematic) {
            // Kinematic bodies follow their object; Bullet derives their velocity from the motion
            // state, which keeps the last pose while the object stands still.
            if (moved) b.motion->setWorldTransform(b.com == Vec3{} ? poseOf(o) : poseOf(o) * b.comOffset());
        } else if (moved && o.poseVersion() != b.poseWritten) {
            btTransform pose = b.com == Vec3{} ? poseOf(o) : poseOf(o) * b.comOffset();
            body.setWorldTransform(pose);
            body.setInterpolationWorldTransform(pose);
            b.motion->setWorldTransform(pose);
            b.poseWritten = o.poseVersion();
        }
        if (!b.kinematic) {
            if (!(rb.velocity == b.velocityWritten)) body.setLinearVelocity(toBt(rb.velocity));
            if (!(rb.angularVelocity == b.angularWritten)) body.setAngularVelocity(toBt(rb.angularVelocity));
            auto& p = rb.pending_;
            if (p.any) {
                if (p.force.lengthSquared() > 0) body.applyCentralForce(toBt(p.force));
                if (p.torque.lengthSquared() > 0) body.applyTorque(toBt(p.torque));
                if (p.impulse.lengthSquared() > 0) body.applyCentralImpulse(toBt(p.impulse));
                if (p.angularImpulse.lengthSquared() > 0) body.applyTorqueImpulse(toBt(p.angularImpulse));
                bool angularAcc = p.angularAcceleration.lengthSquared() > 0;
                bool angularDv = p.angularVelocityChange.lengthSquared() > 0;
                if (angularAcc || angularDv) {
                    btMatrix3x3 inertia = worldInertia(body);
                    if (angularAcc) body.applyTorque(inertia * toBt(p.angularAcceleration));
                    if (angularDv) body.applyTorqueImpulse(inertia * toBt(p.angularVelocityChange));
                }
                for (auto& [f, at] : p.forcesAt) body.applyForce(toBt(f), toBt(at) - body.getCenterOfMassPosition());
                for (auto& [f, at] : p.impulsesAt) body.applyImpulse(toBt(f), toBt(at) - body.getCenterOfMassPosition());
            }
        }
        rb.pending_.clear();
    }
    for (std::uint32_t id : movedList) moved[id - 1] = 0;
    movedList.clear();
    syncJoints();

    // 3. Kinematic bodies that carry only triggers stay out of Bullet unless a joint or a
    // vehicle holds them: their triggers follow the object anyway.
    if (!placing) return;
    for (auto& j : joints) {
        if (j->a) j->a->jointed = true;
        if (j->b) j->b->jointed = true;
    }
    for (auto& bp : bodies) {
        BodyRec& b = *bp;
        bool needed = !b.kinematic || !b.children.empty() || b.jointed || b.pins > 0;
        if (!b.body || needed == b.inWorld) continue;
        if (needed) {
            // Gravity survives: a body without world gravity carries Bullet's flag for it.
            if (b.kinematic) {
                // It was not followed while outside: start from where its object is, at rest.
                btTransform pose = poseOf(b.rb->object()) * b.comOffset();
                b.motion->setWorldTransform(pose);
                b.body->setWorldTransform(pose);
                b.body->setInterpolationWorldTransform(pose);
            }
            dynamics.addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        } else {
            dynamics.removeRigidBody(b.body.get());
        }
        b.inWorld = needed;
    }
}

void Physics::World::syncJoints() {
    for (auto& jp : joints) {
        JointRec& j = *jp;
        FixedJoint& fj = *j.joint;
        BodyRec* a = nullptr;
        for (const auto& comp : fj.object().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->slot_.rec) a = rb->slot_.rec;
        Rigidbody* other = fj.connectedBody.get();
        BodyRec* b = other && !other->isRemoved() ? other->slot_.rec : nullptr;
        if (a == b) b = nullptr;
        bool same = a && b && j.a == a && j.b == b && j.genA == a->generation && j.genB == b->generation && j.constraint;
        if (same) continue;
        if (j.constraint) {
            dynamics.removeConstraint(j.constraint.get());
            j.constraint.reset();
        }
        j.a = a;
        j.b = b;
        if (!a || !b || !a->body || !b->body) continue;
        // Keep the pose the two bodies have now.
        btTransform ta = a->body->getWorldTransform(), tb = b->body->getWorldTransform();
        if (a->kinematic) ta = poseOf(a->rb->object()) * a->comOffset();
        if (b->kinematic) tb = poseOf(b->rb->object()) * b->comOffset();
        btTransform frameB = tb.inverse() * ta;
        j.constraint = std::make_unique<btFixedConstraint>(*a->body, *b->body, btTransform::getIdentity(), frameB);
        j.genA = a->generation;
        j.genB = b->generation;
        dynamics.addConstraint(j.constraint.get(), true);
    }
}

void Physics::World::writeBack() {
    for (auto& bp : bodies) {
        BodyRec& b = *bp;
        if (!b.body || !b.inWorld) continue;
        Rigidbody& rb = *b.rb;
        btRigidBody& body = *b.body;
        if (!b.kinematic) {
            // Compound children moved only along with the body keep their place in the compound.
            bool childrenClean = !b.childPosesDirty;
            for (const ColliderRec* c : b.children)
                childrenClean = childrenClean && c->posePushed == c->collider->object().poseVersion();
            btTransform t = body.getWorldTransform() * b.comOffset().inverse();
            rb.object().setPositionAndRotation(fromBt(t.getOrigin()), fromBt(t.getRotation()));
            b.poseWritten = rb.object().poseVersion();
            if (childrenClean)
                for (ColliderRec* c : b.children) c->posePushed = c->collider->object().poseVersion();
        }
        rb.velocity = fromBt(body.getLinearVelocity());
        rb.angularVelocity = fromBt(body.getAngularVelocity());
        b.velocityWritten = rb.velocity;
        b.angularWritten = rb.angularVelocity;
    }
}

// ---------------------------------------------------------------------------------------------
// Contacts
// ---------------------------------------------------------------------------------------------

namespace {

std::weak_ptr<GameObject> bodyObjectOf(const ColliderRec& c) {
    if (c.rbRec && c.rbRec->rb) return c.rbRec->rb->object().weak_from_this();
    return {};
}

// Whether a contact may still reach an object: live, active, and neither it nor an ancestor on
// its way out. Asked before every hook, so one that removes or deactivates an object (a shot that
// goes on its first hit) ends what that object hears, in this step and the rest of the frame.
bool hearsContacts(const GameObject& o) {
    if (!o.scene() || !o.activeInHierarchy()) return false;
    for (const GameObject* p = &o; p; p = p->parent())
        if (p->isBeingRemoved()) return false;
    return true;
}

// The behaviours on an object that hear contacts: enabled or not, every one not being removed.
template <class F>
void eachListener(GameObject& o, F&& f) {
    if (!hearsContacts(o)) return;
    auto list = o.components();  // hooks may add or remove components
    for (auto& c : list)
        if (!c->isRemoved() && hearsContacts(o)) f(*c);
}

template <class F>
void deliverSide(Collider& self, const std::weak_ptr<GameObject>& bodyObject, F&& f) {
    GameObject& own = self.object();
    eachListener(own, f);
    if (auto bo = bodyObject.lock(); bo && bo.get() != &own) eachListener(*bo, f);
}

// What keeps a collider's object, and every ancestor its hooks may walk to, alive until its
// exit is heard: the topmost of them on its way out (the removal cuts the tree there), else the root.
std::shared_ptr<GameObject> keeperOf(GameObject& o) {
    GameObject* keep = &o.root();
    for (GameObject* p = &o; p; p = p->parent())
        if (p->isBeingRemoved()) keep = p;
    return keep->shared_from_this();
}

}  // namespace

void Physics::World::forgetPairsOf(ColliderRec& c, bool reportExits) {
    auto touches = [&](const Pair& p) { return p.a == &c || p.b == &c; };
    if (reportExits) {
        for (const Pair& p : triggerPairs) {
            if (!touches(p)) continue;
            Event e{Event::Kind::exit, p.a->weak.lock(), p.b->weak.lock(), bodyObjectOf(*p.a), bodyObjectOf(*p.b), {}, {}, {}, {}};
            if (!e.a || !e.b) continue;
            // Keep both trees alive: the removed side may be freed before the next step.
            e.keepA = keeperOf(static_cast<Collider&>(*e.a).object());
            e.keepB = keeperOf(static_cast<Collider&>(*e.b).object());
            pendingExits.push_back(std::move(e));
        }
    }
    triggerPairs.erase(std::remove_if(triggerPairs.begin(), triggerPairs.end(), touches), triggerPairs.end());
    solidPairs.erase(std::remove_if(solidPairs.begin(), solidPairs.end(), touches), solidPairs.end());
}

void Physics::World::gatherAndDeliver() {
    // What overlaps after this step, from Bullet's contact manifolds.
    std::vector<Found> found;
    found.swap(foundScratch);
    found.clear();
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        Found* last = nullptr;  // points of one manifold nearly always name one pair
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            ColliderRec* a = colliderOf(m->getBody0(), pt.m_index0);
            ColliderRec* b = colliderOf(m->getBody1(), pt.m_index1);
            if (!a || !b || a == b) continue;
            if (!a->rbRec && !b->rbRec) continue;
            if (a->rbRec && a->rbRec == b->rbRec) continue;
            bool trigger = a->trigger || b->trigger;
            // Triggers count real overlap; solids also count resting contact within a hair.
            if (pt.getDistance() > (trigger ? 0.0f : 0.01f)) continue;
            Vec3 normalOnB = fromBt(pt.m_normalWorldOnB);
            ContactPoint cp{fromBt(pt.getPositionWorldOnA()), -normalOnB, pt.getDistance()};
            if (a->serial > b->serial) {
                std::swap(a, b);
                cp = ContactPoint{fromBt(pt.getPositionWorldOnB()), normalOnB, pt.getDistance()};
            }
            if (!last || last->pair.a != a || last->pair.b != b) {
                found.push_back({Pair{a, b, trigger, a->serial, b->serial}, {}});
                last = &found.back();
            }
            if (!trigger && last->contacts.size() < 4) last->contacts.push_back(cp);
        }
    }
    std::sort(found.begin(), found.end(), [](const Found& x, const Found& y) { return x.pair < y.pair; });
    // Merge the same pair seen in several manifolds (compound children).
    if (found.size() > 1) {
        std::size_t out = 0;
        for (std::size_t i = 1; i < found.size(); ++i) {
            if (found[i].pair.sameAs(found[out].pair)) {
                auto& c = found[out].contacts;
                for (auto& cp : found[i].contacts)
                    if (c.size() < 4) c.push_back(cp);
            } else {
                found[++out] = std::move(found[i]);
            }
        }
        found.resize(out + 1);
    }

    // Events, from a snapshot: hooks may add, remove or move anything.
    std::vector<Event> events;
    events.swap(eventScratch);
    events.clear();
    for (Event& e : pendingExits) events.push_back(std::move(e));
    pendingExits.clear();
    std::vector<Pair> nowTriggers, nowSolids;
    nowTriggers.swap(triggerScratch);
    nowSolids.swap(solidScratch);
    nowTriggers.clear();
    nowSolids.clear();
    auto lockPair = [](const Pair& p, Event::Kind k) {
        return Event{k, p.a->weak.lock(), p.b->weak.lock(), bodyObjectOf(*p.a), bodyObjectOf(*p.b), {}, {}, {}, {}};
    };
    for (auto& f : found) {
        const Pair& p = f.pair;
        if (p.trigger) {
            bool was = std::binary_search(triggerPairs.begin(), triggerPairs.end(), p);
            events.push_back(lockPair(p, was ? Event::Kind::stay : Event::Kind::enter));
            nowTriggers.push_back(p);
        } else {
            bool was = std::binary_search(solidPairs.begin(), solidPairs.end(), p);
            if (!was) {
                Event e = lockPair(p, Event::Kind::collision);
                e.contacts = std::move(f.contacts);
                auto velocityOf = [](const ColliderRec& c, Vec3 at) {
                    return c.rbRec && c.rbRec->body ? c.rbRec->rb->pointVelocity(at) : Vec3{};
                };
                Vec3 at = e.contacts.empty() ? Vec3{} : e.contacts.front().point;
                e.relativeVelocity = velocityOf(*p.b, at) - velocityOf(*p.a, at);
                events.push_back(std::move(e));
            }
            nowSolids.push_back(p);
        }
    }
    for (const Pair& p : triggerPairs)
        if (!std::binary_search(nowTriggers.begin(), nowTriggers.end(), p)) events.push_back(lockPair(p, Event::Kind::exit));
    triggerPairs.swap(nowTriggers);
    solidPairs.swap(nowSolids);
    triggerScratch.swap(nowTriggers);
    solidScratch.swap(nowSolids);
    found.clear();
    foundScratch.swap(found);

    for (Event& e : events) {
        if (!e.a || !e.b) continue;
        auto& ca = static_cast<Collider&>(*e.a);
        auto& cb = static_cast<Collider&>(*e.b);
        switch (e.kind) {
            case Event::Kind::enter:
                deliverSide(ca, e.bodyA, [&](Behaviour& h) { h.onTriggerEnter(cb); });
                deliverSide(cb, e.bodyB, [&](Behaviour& h) { h.onTriggerEnter(ca); });
                break;
            case Event::Kind::stay:
                deliverSide(ca, e.bodyA, [&](Behaviour& h) { h.onTriggerStay(cb); });
                deliverSide(cb, e.bodyB, [&](Behaviour& h) { h.onTriggerStay(ca); });
                break;
            case Event::Kind::exit:
                deliverSide(ca, e.bodyA, [&](Behaviour& h) { h.onTriggerExit(cb); });
                deliverSide(cb, e.bodyB, [&](Behaviour& h) { h.onTriggerExit(ca); });
                break;
            case Event::Kind::collision: {
                auto make = [](Collider& self, Collider& other, const std::weak_ptr<GameObject>& otherBody) {
                    Collision c;
                    c.thisCollider = &self;
                    c.collider = &other;
                    auto bo = otherBody.lock();
                    c.rigidbody = bo ? other.attachedRigidbody() : nullptr;
                    c.gameObject = bo ? bo.get() : &other.object();
                    return c;
                };
                Collision forA = make(ca, cb, e.bodyB);
                forA.contacts = e.contacts;
                forA.relativeVelocity = e.relativeVelocity;
                Collision forB = make(cb, ca, e.bodyA);
                forB.contacts = e.contacts;
                for (auto& cp : forB.contacts) cp.normal = -cp.normal;
                forB.relativeVelocity = -e.relativeVelocity;
                deliverSide(ca, e.bodyA, [&](Behaviour& h) { h.onCollisionEnter(forA); });
                deliverSide(cb, e.bodyB, [&](Behaviour& h) { h.onCollisionEnter(forB); });
                break;
            }
        }
    }
    events.clear();  // lets go of the colliders kept alive for delivery
    eventScratch.swap(events);
}

// ---------------------------------------------------------------------------------------------
// The step
// ---------------------------------------------------------------------------------------------

void Physics::fixedStep(float dt) {
    World& w = *world_;
    if (!(fromBt(w.dynamics.getGravity()) == gravity)) w.dynamics.setGravity(toBt(gravity));
    w.sync();
    std::vector<detail::StepListener*> listeners;
    listeners.swap(w.listenerScratch);
    listeners.assign(w.listeners.begin(), w.listeners.end());
    for (auto* l : listeners) l->beforeStep(dt);
    w.listenerScratch.swap(listeners);
    w.dynamics.stepSimulation(dt, 1, dt);
    w.writeBack();
    for (auto* l : w.listeners) l->afterStep(dt);
    ++steps_;
    w.gatherAndDeliver();
}

std::size_t Physics::contactPairCount() const { return world_->triggerPairs.size() + world_->solidPairs.size(); }

// ---------------------------------------------------------------------------------------------
// Queries
// ---------------------------------------------------------------------------------------------

namespace {

bool acceptsCollider(const ColliderRec* c, int mask, QueryTriggers triggers) {
    if (!c || !c->collider) return false;
    if (c->trigger && triggers == QueryTriggers::ignore) return false;
    return (mask & (1 << (c->collider->layer() & 31))) != 0;
}

// Fills a hit's collider fields and, on triangle meshes, the texture coordinates of the point.
void describeHit(RaycastHit& hit, ColliderRec& c, int triangle) {
    hit.collider = c.collider;
    hit.rigidbody = c.rbRec ? c.rbRec->rb : nullptr;
    hit.object = hit.rigidbody ? &hit.rigidbody->object() : &c.collider->object();
    if (c.desc.kind != ShapeDesc::Kind::mesh || triangle < 0 || triangle * 3 + 2 >= static_cast<int>(c.meshIndices.size()))
        return;
    hit.triangleIndex = triangle;
    if (c.meshUVs.empty()) return;
    // Barycentric weights of the hit point in the triangle's own corners.
    btTransform t = c.inWorld ? c.object->getWorldTransform() : btTransform::getIdentity();
    const int* idx = &c.meshIndices[static_cast<std::size_t>(triangle) * 3];
    Vec3 a = fromBt(t * c.meshVerts[static_cast<std::size_t>(idx[0])]);
    Vec3 b = fromBt(t * c.meshVerts[static_cast<std::size_t>(idx[1])]);
    Vec3 d = fromBt(t * c.meshVerts[static_cast<std::size_t>(idx[2])]);
    Vec3 v0 = b - a, v1 = d - a, v2 = hit.point - a;
    float d00 = dot(v0, v0), d01 = dot(v0, v1), d11 = dot(v1, v1), d20 = dot(v2, v0), d21 = dot(v2, v1);
    float den = d00 * d11 - d01 * d01;
    if (std::abs(den) < 1e-20f) return;
    float wb = (d11 * d20 - d01 * d21) / den;
    float wc = (d00 * d21 - d01 * d20) / den;
    float wa = 1 - wb - wc;
    const auto& uv = c.meshUVs;
    hit.textureCoord = uv[static_cast<std::size_t>(idx[0])] * wa + uv[static_cast<std::size_t>(idx[1])] * wb +
                       uv[static_cast<std::size_t>(idx[2])] * wc;
}

bool queryable(const btCollisionObject* o) {
    BodyRec* b = nullptr;
    return PairFilter::side(o, b);
}

// The collider a ray or sweep touched, when the query takes it: on a compound body the shape
// index names the child; on a mesh it is the triangle, passed back for texture coordinates.
// Colliders that contain the query's origin are skipped.
ColliderRec* acceptedHit(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info, int mask,
                         QueryTriggers triggers, Vec3 origin, int& triangle) {
    bool body = object->getUserIndex() == detail::tagBody;
    int child = body && info ? info->m_triangleIndex : -1;
    ColliderRec* c = Physics::World::colliderOf(object, child);
    if (!acceptsCollider(c, mask, triggers) || c->collider->containsPoint(origin)) return nullptr;
    triangle = !body && info ? info->m_triangleIndex : -1;
    return c;
}

// What ray and sweep queries share: their filter, and the collider and triangle of the hit kept.
struct QueryFilter {
    int mask;
    QueryTriggers triggers;
    Vec3 origin;
    ColliderRec* hitRec = nullptr;
    int triangle = -1;

    // The accepted collider of a touch, else nullptr; kept as the hit by `keep`.
    ColliderRec* accept(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info, int& tri) const {
        return acceptedHit(object, info, mask, triggers, origin, tri);
    }
    void keep(ColliderRec* c, int tri) {
        hitRec = c;
        triangle = tri;
    }
};

struct RayCallback final : btCollisionWorld::ClosestRayResultCallback, QueryFilter {
    RayCallback(const btVector3& from, const btVector3& to, int mask_, QueryTriggers t, Vec3 origin_)
        : ClosestRayResultCallback(from, to), QueryFilter{mask_, t, origin_} {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return queryable(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        int tri = -1;
        ColliderRec* c = accept(r.m_collisionObject, r.m_localShapeInfo, tri);
        if (!c) return m_closestHitFraction;
        btScalar f = ClosestRayResultCallback::addSingleResult(r, normalInWorld);
        keep(c, tri);
        return f;
    }
};

struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback, QueryFilter {
    SweepCallback(const btVector3& from, const btVector3& to, int mask_, QueryTriggers t, Vec3 origin_, float radius_)
        : ClosestConvexResultCallback(from, to), QueryFilter{mask_, t, origin_}, radius(radius_) {}
    float radius;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return queryable(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        int tri = -1;
        ColliderRec* c = accept(r.m_hitCollisionObject, r.m_localShapeInfo, tri);
        if (!c) return m_closestHitFraction;
        btScalar f = ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
        keep(c, tri);
        return f;
    }
};

float queryLength(float maxDistance) { return std::isfinite(maxDistance) ? maxDistance : 1e5f; }

}  // namespace

std::optional<RaycastHit> Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                           QueryTriggers triggers) {
    Vec3 dir = direction.normalized();
    if (!isFinite(origin) || dir.lengthSquared() == 0 || !(maxDistance > 0)) return std::nullopt;
    float len = queryLength(maxDistance);
    btVector3 from = toBt(origin), to = toBt(origin + dir * len);
    RayCallback cb(from, to, layerMask, triggers, origin);
    world_->dynamics.rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.hitRec) return std::nullopt;
    RaycastHit hit;
    hit.point = fromBt(cb.m_hitPointWorld);
    hit.normal = fromBt(cb.m_hitNormalWorld).normalized();
    hit.distance = cb.m_closestHitFraction * len;
    describeHit(hit, *cb.hitRec, cb.triangle);
    return hit;
}

std::optional<RaycastHit> Physics::sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                              int layerMask, QueryTriggers triggers) {
    Vec3 dir = direction.normalized();
    if (!isFinite(origin) || dir.lengthSquared() == 0 || !(maxDistance > 0) || !(radius > 0)) return std::nullopt;
    float len = queryLength(maxDistance);
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), toBt(origin)), to(btQuaternion::getIdentity(), toBt(origin + dir * len));
    SweepCallback cb(from.getOrigin(), to.getOrigin(), layerMask, triggers, origin, radius);
    world_->dynamics.convexSweepTest(&sphere, from, to, cb);
    if (!cb.hasHit() || !cb.hitRec) return std::nullopt;
    RaycastHit hit;
    hit.point = fromBt(cb.m_hitPointWorld);
    hit.normal = fromBt(cb.m_hitNormalWorld).normalized();
    hit.distance = cb.m_closestHitFraction * len;
    describeHit(hit, *cb.hitRec, cb.triangle);
    return hit;
}

std::vector<Collider*> Physics::overlapSphere(Vec3 center, float radius, int layerMask, QueryTriggers triggers) {
    std::vector<ColliderRec*> recs;
    if (!isFinite(center) || !(radius >= 0)) return {};
    struct Callback final : btCollisionWorld::ContactResultCallback {
        std::vector<ColliderRec*>* out;
        int mask;
        QueryTriggers triggers;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return queryable(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        }
        btScalar addSingleResult(btManifoldPoint& pt, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            if (pt.getDistance() > 0) return 0;
            // One side is the query sphere; the other names the collider.
            int tag = w0->getCollisionObject()->getUserIndex();
            bool first = tag == detail::tagCollider || tag == detail::tagBody;
            const btCollisionObject* o = first ? w0->getCollisionObject() : w1->getCollisionObject();
            ColliderRec* c = Physics::World::colliderOf(o, first ? index0 : index1);
            if (acceptsCollider(c, mask, triggers) && std::find(out->begin(), out->end(), c) == out->end())
                out->push_back(c);
            return 0;
        }
    } cb;
    cb.out = &recs;
    cb.mask = layerMask;
    cb.triggers = triggers;
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    world_->dynamics.contactTest(&probe, cb);
    std::sort(recs.begin(), recs.end(), [](const ColliderRec* a, const ColliderRec* b) { return a->serial < b->serial; });
    std::vector<Collider*> out;
    out.reserve(recs.size());
    for (auto* r : recs) out.push_back(r->collider);
    return out;
}

}  // namespace gearbrawl::engine
