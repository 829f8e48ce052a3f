// Keeping Bullet in step with the scene: the records' shapes and bodies, the sync before each step
// and the write-back after it.
#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh.h"

namespace gearbrawl::engine {

using detail::BodyRec;
using detail::ColliderRec;
using detail::JointRec;

namespace {
Vec3 absScale(Vec3 s) { return {std::abs(s.x), std::abs(s.y), std::abs(s.z)}; }
float maxOf(float a, float b, float c) { return std::max(a, std::max(b, c)); }
}  // namespace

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

// The convex hull round a mesh's scaled vertices, kept to its corners.
bool buildHull(ColliderRec& r, const Mesh& m, Vec3 s) {
    r.meshVerts.clear();
    r.meshIndices.clear();
    r.meshUVs.clear();
    if (m.vertices().size() < 4) return false;
    auto hull = std::make_unique<btConvexHullShape>();
    for (Vec3 p : m.vertices()) hull->addPoint(toBt(engine::scale(p, s)), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();  // seams and poles repeat vertices; the hull needs each corner once
    hull->setMargin(0.01f);      // the margin rounds the hull outwards: keep it to a centimetre
    r.shape = std::move(hull);
    return true;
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
            if (d.convex) return buildHull(r, *m, s);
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
    bool convex = c.desc.kind != ShapeDesc::Kind::mesh || c.desc.convex;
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

// ---------------------------------------------------------------------------------------------
// The sync before each step: whatever code changed in the scene since the last step reaches Bullet
// ---------------------------------------------------------------------------------------------

void Physics::World::sync() {
    takeMovedObjects();
    for (auto& c : colliders) syncCollider(*c);
    if (bodiesNeedSort) sortBodies();
    bool placing = false;  // some body may go into Bullet or leave it
    for (auto& b : bodies) placing = syncBody(*b) || placing;
    for (std::uint32_t id : movedList) moved[id - 1] = 0;
    movedList.clear();
    syncJoints();
    if (placing) placeBodies();
}

// Which watched objects moved since the last step: their scene noted them as they moved.
void Physics::World::takeMovedObjects() {
    if (!scene) return;
    scene->takePoseChanges(movedScratchIds);
    for (std::uint32_t id : movedScratchIds)
        if (id && id <= moved.size() && !moved[id - 1]) {
            moved[id - 1] = 1;
            movedList.push_back(id);
        }
}

// --- colliders: owner, shape and pose ---

// Most colliders stood still and kept their shape: one look at the record and the component's
// shape fields, which code may change directly.
void Physics::World::syncCollider(ColliderRec& c) {
    Collider& col = *c.collider;
    bool moved = movedSinceLastStep(c.watch);
    bool sameShape = c.trigger == col.isTrigger && col.hasShape(c.desc);
    if (!moved && c.built && c.ownerSet == bodySet && sameShape) return;
    GameObject& o = col.object();
    std::uint64_t pose = o.poseVersion();
    bool rebuild = !c.built;
    if (!sameOwnerChain(c, o, moved) && findOwner(c, o)) rebuild = true;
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
    } else if (pose != c.posePushed) {
        pushColliderPose(c, pose);
    }
}

// Whether the owning body found last still holds: no body came or went and the ancestry is the
// same (a new parent moves the object, so an object that stood still kept its ancestry).
bool Physics::World::sameOwnerChain(const ColliderRec& c, const GameObject& o, bool moved) const {
    if (bodySet != c.ownerSet) return false;
    if (!moved) return true;
    std::size_t depth = 0;
    for (const GameObject* g = o.parent(); g; g = g->parent(), ++depth)
        if (depth >= c.chain.size() || c.chain[depth] != g) return false;
    return depth == c.chain.size();
}

// Looks up the nearest body at or above the collider again; true when it is another one.
bool Physics::World::findOwner(ColliderRec& c, const GameObject& o) {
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
    if (owner == c.rbRec) return false;
    c.rbRec = owner;
    return true;
}

void Physics::World::pushColliderPose(ColliderRec& c, std::uint64_t pose) {
    c.posePushed = pose;
    if (c.inWorld) {
        c.object->setWorldTransform(shapePose(*c.collider, c.desc));
        dynamics.updateSingleAabb(c.object.get());
    } else if (c.body) {
        c.body->childPosesDirty = true;
    }
}

// --- bodies: shape, settings, pose moved by code, velocities and forces ---

// Parents before children: the write-back then places a parent before the children whose poses
// are relative to it.
void Physics::World::sortBodies() {
    for (auto& b : bodies) b->depth = depthOf(b->rb->object());
    std::stable_sort(bodies.begin(), bodies.end(), [](const auto& x, const auto& y) { return x->depth < y->depth; });
    for (std::size_t i = 0; i < bodies.size(); ++i) bodies[i]->index = i;
    bodiesNeedSort = false;
}

// True when the body may have to go into Bullet or leave it (see placeBodies).
bool Physics::World::syncBody(BodyRec& b) {
    Rigidbody& rb = *b.rb;
    bool moved = movedSinceLastStep(b.watch);
    b.jointed = false;  // set again from the joints, when bodies are placed
    if (b.body && (b.kinematic != rb.isKinematic || !(b.com == rb.centerOfMass))) {
        destroyBody(b);
        b.childPosesDirty = !b.children.empty();  // child poses are relative to the centre of mass
    }
    if (!b.body) {
        createBody(b);
        moved = true;
    }
    if (b.childPosesDirty) pushChildPoses(b);
    pushSettings(b);
    // Without joints, whether the body belongs in Bullet is known already.
    bool placing = !joints.empty() || (!b.kinematic || !b.children.empty() || b.pins > 0) != b.inWorld;
    // Outside Bullet (a trigger carrier), nothing reads a kinematic body's pose there.
    if (b.inWorld || !b.kinematic) {
        pushPose(b, moved);
        if (!b.kinematic) pushMotion(b);
    }
    rb.pending_.clear();
    return placing;
}

void Physics::World::pushChildPoses(BodyRec& b) {
    btTransform bodyInv = (poseOf(b.rb->object()) * b.comOffset()).inverse();
    for (std::size_t k = 0; k < b.children.size(); ++k) {
        ColliderRec& c = *b.children[k];
        b.compound->updateChildTransform(static_cast<int>(k), bodyInv * shapePose(*c.collider, c.desc), false);
    }
    b.compound->recalculateLocalAabb();
    b.childPosesDirty = false;
}

// Mass, damping, gravity and frozen axes, where code changed the component's fields.
void Physics::World::pushSettings(BodyRec& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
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
}

// A pose code gave the object. Kinematic bodies follow their object; Bullet derives their velocity
// from the motion state, which keeps the last pose while the object stands still.
void Physics::World::pushPose(BodyRec& b, bool moved) {
    if (!moved) return;
    const GameObject& o = b.rb->object();
    if (b.kinematic) {
        b.motion->setWorldTransform(b.com == Vec3{} ? poseOf(o) : poseOf(o) * b.comOffset());
        return;
    }
    if (o.poseVersion() == b.poseWritten) return;  // only the step's own write-back moved it
    btTransform pose = b.com == Vec3{} ? poseOf(o) : poseOf(o) * b.comOffset();
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.motion->setWorldTransform(pose);
    b.poseWritten = o.poseVersion();
}

// Velocities code wrote, and the forces and impulses it added since the last step.
void Physics::World::pushMotion(BodyRec& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    if (!(rb.velocity == b.velocityWritten)) body.setLinearVelocity(toBt(rb.velocity));
    if (!(rb.angularVelocity == b.angularWritten)) body.setAngularVelocity(toBt(rb.angularVelocity));
    auto& p = rb.pending_;
    if (!p.any) return;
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

// Kinematic bodies that carry only triggers stay out of Bullet unless a joint or a vehicle holds
// them: their triggers follow the object anyway.
void Physics::World::placeBodies() {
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

}  // namespace gearbrawl::engine
