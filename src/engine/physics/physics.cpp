// The physics server: components, registration, the step, contacts and queries (the sync with the
// scene before each step is in world_sync.cpp).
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

// Gives nullptr for template objects, so their components never register from onEnable(). For
// others the server is created on first use.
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
        // Two objects without a rigid body, such as two static walls, give null on both sides and
        // are refused. Two colliders of one body give the same record twice and are refused as
        // well.
        if (!side(o0, b0) || !side(o1, b1)) return false;
        if (!b0 && !b1) return false;
        return b0 != b1;
    }
    // The body a Bullet object belongs to; false for objects that take part in no pair.
    static bool side(const btCollisionObject* o, BodyRec*& body) {
        if (o->getUserIndex() == detail::tagBody) {
            body = static_cast<BodyRec*>(o->getUserPointer());
            // A body whose colliders are all gone has nothing to touch with, so it is kept out of
            // pairs and, through queryable(), out of queries.
            return !body->children.empty();
        }
        if (o->getUserIndex() == detail::tagCollider) {
            // A collider with a Bullet object of its own can still belong to a rigid body. Naming
            // that body lets the caller refuse pairs between it and the body's other parts.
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
    // The record exists only after a registration, and remove() clears it. That makes a second
    // call harmless, which onDestroy() relies on after a disable.
    if (slot_.rec) physicsOf(*this)->remove(*this);
}
void Collider::onDestroy() { onDisable(); }

// The record answers when it already names an owner. Otherwise, as before the first sync, the
// nearest active rigid body is searched for from the object itself upwards.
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
    // The point was taken into local space, so the object's rotation and scale are already
    // accounted for and the plain size is compared. The surface counts as inside.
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
    // A sphere stays a sphere under uneven scale by following the largest axis: radius 0.5 at
    // scale (1, 2, 3) reaches 1.5.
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
    // Half the length between the cap centres. At unit scale, height 2 and radius 0.5 give 0.5. A
    // height below twice the radius would give a negative value and is held at 0, leaving a
    // sphere.
    float half = std::max(0.0f, height * axisScale * 0.5f - r);
    Vec3 axis = ax == 0 ? Vec3::right() : (ax == 1 ? Vec3::up() : Vec3::forward());
    Vec3 c = object().transformPoint(center);
    Vec3 dir = object().rotation() * axis;
    // Finds the point on the segment nearest to p; the clamp keeps it between the cap centres, so
    // the last line measures to a cap or to the side as needed.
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
    d.convex = convex;
    return d;
}

void Rigidbody::onEnable() {
    if (auto* p = physicsOf(*this)) p->add(*this);
}
void Rigidbody::onDisable() {
    if (slot_.rec) physicsOf(*this)->remove(*this);
}
void Rigidbody::onDestroy() { onDisable(); }

// Nothing moves at once: the push is summed in pending_. The two modes that ignore mass are
// multiplied by it first, so with mass 2 an acceleration of 3 is stored as a force of 6.
void Rigidbody::addForce(Vec3 f, ForceMode mode) {
    // One NaN or infinity added to the sums would spoil every other push waiting there, so such a
    // call is dropped whole.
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
    // After this the four modes are down to two: continuous pushes go to forcesAt and sudden ones
    // to impulsesAt, each with its world point.
    if (mode == ForceMode::acceleration || mode == ForceMode::velocityChange) f = f * m;
    pending_.any = true;
    if (mode == ForceMode::force || mode == ForceMode::acceleration)
        pending_.forcesAt.emplace_back(f, p);
    else
        pending_.impulsesAt.emplace_back(f, p);
}

// Unlike the linear case, the modes that ignore mass keep sums of their own: turning depends on
// the inertia about each axis, so multiplying by the mass would not convert them.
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
        // Bullet expects the offset from the centre of mass in world axes and adds the part due to
        // spin. Without a body the plain velocity field is returned, spin left out.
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
// Being registered is not enough: the record can exist while no constraint has been built for it.
bool FixedJoint::isActing() const { return slot_.rec && slot_.rec->constraint; }

// ---------------------------------------------------------------------------------------------
// Registration
// ---------------------------------------------------------------------------------------------

// A contact event; defined before the world, whose members hold them (clang needs it complete there).
struct Physics::World::Event {
    enum class Kind { enter, stay, exit, collision } kind;
    std::shared_ptr<Behaviour> a, b;  // the two colliders, kept alive through delivery
    std::weak_ptr<GameObject> bodyA, bodyB;
    std::vector<std::shared_ptr<GameObject>> keepA, keepB;  // removed colliders' objects and ancestors, until their exit is heard
    std::vector<ContactPoint> contacts;        // collisions: as seen from a
    Vec3 relativeVelocity;                     // collisions: b's motion relative to a's
};

Physics::World::World(Physics& p) : physics(p) {
    // Bullet stores only the raw pointer, so the world has to own the filter for as long as the
    // pair cache may call it.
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
    // Listeners hear of each body while it is still whole and in the world, so they can let go of
    // what they hold on it. Constraints went first because they refer to bodies.
    for (auto& b : bodies) {
        for (auto* l : listeners)
            if (b->body) l->bodyGone(*b->body);
        if (b->body && b->inWorld) dynamics.removeRigidBody(b->body.get());
    }
    for (auto& c : colliders)
        if (c->inWorld) dynamics.removeCollisionObject(c->object.get());
}

Physics::Physics() : world_(std::make_unique<World>(*this)) {}
// Clearing the slots keeps a later onDisable() from asking a server for a record that no longer
// exists.
Physics::~Physics() {
    // Components outlive the server only in a torn-down engine; leave them unregistered.
    for (auto& c : world_->colliders) c->collider->slot_.rec = nullptr;
    for (auto& b : world_->bodies) b->rb->slot_.rec = nullptr;
    for (auto& j : world_->joints) j->joint->slot_.rec = nullptr;
}

// Makes only the record here; no Bullet object is created in this call. A collider that already
// has a record is left as it is.
void Physics::add(Collider& c) {
    if (c.slot_.rec) return;
    auto rec = std::make_unique<ColliderRec>();
    rec->collider = &c;
    rec->weak = c.weak_from_this();
    // The serial is kept in the component's slot and survives disabling, so a collider that is
    // switched off and on keeps its place in the order of pairs and query results.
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
    // Must come first: the exits are worked out from the record, which still knows its body and
    // collider at this point.
    w.forgetPairsOf(*rec, true);
    w.detachCollider(*rec);
    w.unwatch(c.object());
    c.slot_.rec = nullptr;
    std::size_t i = rec->index;
    // Removal in constant time: the last record takes the freed place and learns its new index.
    // Removing 1 of 4 moves record 3 to place 1. When the removed one is itself last, the swap
    // changes nothing. After pop_back() `rec` is gone.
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
    // Counts changes to the set of bodies, so both adding and removing raise it.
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
    // `children` need not hold every collider of the body. Any other record that still names it
    // must be cleared too, or it would point at freed memory after the removal below.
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
    // The world holds a raw pointer to the constraint, which the record owns, so it has to be
    // taken out before the record is freed.
    if (rec->constraint) w.dynamics.removeConstraint(rec->constraint.get());
    j.slot_.rec = nullptr;
    std::size_t i = rec->index;
    std::swap(w.joints[i], w.joints.back());
    w.joints[i]->index = i;
    w.joints.pop_back();
}

// ---------------------------------------------------------------------------------------------
// Contacts
// ---------------------------------------------------------------------------------------------

namespace {

// Empty when the collider has no rigid body. The weak pointer lets an event mention the body's
// object without keeping it alive.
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
    // The body's object hears the contact too, after the collider's own. When both are the same
    // object it is skipped here, so a behaviour is not called twice.
    if (auto bo = bodyObject.lock(); bo && bo.get() != &own) eachListener(*bo, f);
}

// What keeps a collider's object, and every ancestor its hooks may walk to, alive until its exit
// is heard: each of them. Holding only the topmost is not enough: an object removed under an
// ancestor that is removed too is cut from it first, and would be freed on its own.
std::vector<std::shared_ptr<GameObject>> keepersOf(GameObject& o) {
    std::vector<std::shared_ptr<GameObject>> keep;
    for (GameObject* p = &o; p; p = p->parent()) keep.push_back(p->shared_from_this());
    return keep;
}

}  // namespace

// Drops all pairs that involve the collider. With `reportExits`, its trigger pairs leave an exit
// event behind first; solid pairs have no exit event and just disappear.
void Physics::World::forgetPairsOf(ColliderRec& c, bool reportExits) {
    auto touches = [&](const Pair& p) { return p.a == &c || p.b == &c; };
    if (reportExits) {
        for (const Pair& p : triggerPairs) {
            if (!touches(p)) continue;
            Event e{Event::Kind::exit, p.a->weak.lock(), p.b->weak.lock(), bodyObjectOf(*p.a), bodyObjectOf(*p.b), {}, {}, {}, {}};
            // A collider already too far gone to be locked cannot be handed to a hook, so that
            // exit is dropped.
            if (!e.a || !e.b) continue;
            // Keep both trees alive: the removed side may be freed before the next step.
            e.keepA = keepersOf(static_cast<Collider&>(*e.a).object());
            e.keepB = keepersOf(static_cast<Collider&>(*e.b).object());
            // Delivered by the next gatherAndDeliver(), ahead of the events found in that step.
            pendingExits.push_back(std::move(e));
        }
    }
    // remove_if keeps the remaining pairs in order, and the binary searches in gatherAndDeliver()
    // need these lists sorted.
    triggerPairs.erase(std::remove_if(triggerPairs.begin(), triggerPairs.end(), touches), triggerPairs.end());
    solidPairs.erase(std::remove_if(solidPairs.begin(), solidPairs.end(), touches), solidPairs.end());
}

void Physics::World::gatherAndDeliver() {
    // What overlaps after this step, from Bullet's contact manifolds.
    std::vector<Found> found;
    // The working lists are borrowed from members by swapping and given back at the end, so their
    // memory is reused from step to step.
    found.swap(foundScratch);
    found.clear();
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        Found* last = nullptr;  // points of one manifold nearly always name one pair
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            // The index of the touched part goes along because one Bullet body can carry several
            // colliders; colliderOf() uses it to pick the right one.
            ColliderRec* a = colliderOf(m->getBody0(), pt.m_index0);
            ColliderRec* b = colliderOf(m->getBody1(), pt.m_index1);
            if (!a || !b || a == b) continue;
            // The rules of PairFilter again, now for the individual colliders instead of the
            // Bullet objects.
            if (!a->rbRec && !b->rbRec) continue;
            if (a->rbRec && a->rbRec == b->rbRec) continue;
            bool trigger = a->trigger || b->trigger;
            // Triggers count real overlap; solids also count resting contact within a hair.
            if (pt.getDistance() > (trigger ? 0.0f : 0.01f)) continue;
            Vec3 normalOnB = fromBt(pt.m_normalWorldOnB);
            ContactPoint cp{fromBt(pt.getPositionWorldOnA()), -normalOnB, pt.getDistance()};
            // The lower serial always becomes `a`, so a pair looks the same whichever way round
            // Bullet reports it: serials 7 and 3 are stored as 3, 7. The contact is then taken
            // from the other surface to match.
            if (a->serial > b->serial) {
                std::swap(a, b);
                cp = ContactPoint{fromBt(pt.getPositionWorldOnB()), normalOnB, pt.getDistance()};
            }
            if (!last || last->pair.a != a || last->pair.b != b) {
                found.push_back({Pair{a, b, trigger, a->serial, b->serial}, {}});
                last = &found.back();
            }
            // Trigger pairs carry no contact points, and solid pairs keep at most four, here and
            // when manifolds are merged.
            if (!trigger && last->contacts.size() < 4) last->contacts.push_back(cp);
        }
    }
    // Puts equal pairs side by side for the merge. The new pair lists are filled in this order
    // too, which is what makes the binary searches valid in this step and the next.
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
    // Exits left by removed colliders go first. A collider that was switched off and on between
    // steps is thus heard leaving before it is heard entering again.
    for (Event& e : pendingExits) events.push_back(std::move(e));
    pendingExits.clear();
    std::vector<Pair> nowTriggers, nowSolids;
    nowTriggers.swap(triggerScratch);
    nowSolids.swap(solidScratch);
    nowTriggers.clear();
    nowSolids.clear();
    // Locks both colliders so they outlive any hook that removes them during delivery. If a lock
    // fails the event stays in the list and is skipped later.
    auto lockPair = [](const Pair& p, Event::Kind k) {
        return Event{k, p.a->weak.lock(), p.b->weak.lock(), bodyObjectOf(*p.a), bodyObjectOf(*p.b), {}, {}, {}, {}};
    };
    for (auto& f : found) {
        const Pair& p = f.pair;
        if (p.trigger) {
            // Present in the last step's list means stay, otherwise enter. A pair first found in
            // step 10 and still there in 11 gives enter, then stay.
            bool was = std::binary_search(triggerPairs.begin(), triggerPairs.end(), p);
            events.push_back(lockPair(p, was ? Event::Kind::stay : Event::Kind::enter));
            nowTriggers.push_back(p);
        } else {
            // Solid pairs are reported only when they begin: a lasting contact gives no further
            // event, and a parting one is simply not carried over.
            bool was = std::binary_search(solidPairs.begin(), solidPairs.end(), p);
            if (!was) {
                Event e = lockPair(p, Event::Kind::collision);
                e.contacts = std::move(f.contacts);
                auto velocityOf = [](const ColliderRec& c, Vec3 at) {
                    return c.rbRec && c.rbRec->body ? c.rbRec->rb->pointVelocity(at) : Vec3{};
                };
                Vec3 at = e.contacts.empty() ? Vec3{} : e.contacts.front().point;
                // Both velocities are taken at the first contact point, and a collider without a
                // body counts as still. With b static and a moving at 5 along x without spin, the
                // result is -5 along x.
                e.relativeVelocity = velocityOf(*p.b, at) - velocityOf(*p.a, at);
                events.push_back(std::move(e));
            }
            nowSolids.push_back(p);
        }
    }
    // Whatever overlapped in the last step and was not found in this one has ended.
    for (const Pair& p : triggerPairs)
        if (!std::binary_search(nowTriggers.begin(), nowTriggers.end(), p)) events.push_back(lockPair(p, Event::Kind::exit));
    // The new lists must be in place before any hook runs. A hook that removes a collider reaches
    // forgetPairsOf(), which then works on the current pairs and leaves its exits for the next
    // step.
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
                    // The body is asked for only while its object is alive; otherwise the report
                    // names the collider's own object and no rigid body.
                    c.rigidbody = bo ? other.attachedRigidbody() : nullptr;
                    c.gameObject = bo ? bo.get() : &other.object();
                    return c;
                };
                // Both reports are filled before the first hook runs, so the contacts and velocity
                // told to b do not depend on what the hooks of a do.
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
    // Gravity is a plain field that code may change at any time, so it is compared before each
    // step and passed on only when it differs.
    if (!(fromBt(w.dynamics.getGravity()) == gravity)) w.dynamics.setGravity(toBt(gravity));
    // Scene changes must reach Bullet before the listeners and the solver see the world.
    w.sync();
    // Works on a copy, because a listener may add or remove listeners while beforeStep() runs.
    std::vector<detail::StepListener*> listeners;
    listeners.swap(w.listenerScratch);
    listeners.assign(w.listeners.begin(), w.listeners.end());
    for (auto* l : listeners) l->beforeStep(dt);
    w.listenerScratch.swap(listeners);
    // At most one substep of exactly dt, so each call advances the simulation by one whole step
    // and leaves no remainder to interpolate.
    w.dynamics.stepSimulation(dt, 1, dt);
    // Results go back to the components before afterStep() and the contact hooks, so both see
    // where things ended up.
    w.writeBack();
    for (auto* l : w.listeners) l->afterStep(dt);
    ++steps_;
    // Comes last because hooks may change the world freely; by now the step is over and counted.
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
    // One bit per layer: layer 3 is bit 8, so mask 8 accepts it and mask 4 does not. The & 31
    // keeps the shift within the width of an int.
    return (mask & (1 << (c->collider->layer() & 31))) != 0;
}

// Fills a hit's collider fields and, on triangle meshes, the texture coordinates of the point.
void describeHit(RaycastHit& hit, ColliderRec& c, int triangle) {
    hit.collider = c.collider;
    hit.rigidbody = c.rbRec ? c.rbRec->rb : nullptr;
    // With a rigid body the hit names the body's object, which may be an ancestor of the object
    // that holds the collider.
    hit.object = hit.rigidbody ? &hit.rigidbody->object() : &c.collider->object();
    // Only non-convex meshes have triangles to name. All three indices must exist: with 12
    // indices, triangle 3 ends at 11 and passes, while triangle 4 would end at 14 and is refused.
    if (c.desc.kind != ShapeDesc::Kind::mesh || c.desc.convex || triangle < 0 || triangle * 3 + 2 >= static_cast<int>(c.meshIndices.size()))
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
    // A triangle without area has no usable weights, so the texture coordinate keeps its default
    // while the triangle index stays set.
    if (std::abs(den) < 1e-20f) return;
    // The three weights add up to 1. For a hit exactly on corner a, v2 is zero, so wb and wc are 0
    // and wa is 1, giving that corner's coordinates.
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

// Whether a query could take anything of the object: triggers and masked layers are turned away
// before the shapes are tested, not after (a sweep's narrow phase costs far more than this).
bool mayAccept(const btCollisionObject* o, int mask, QueryTriggers triggers) {
    if (!queryable(o)) return false;
    if (o->getUserIndex() == detail::tagCollider)
        return acceptsCollider(static_cast<const ColliderRec*>(o->getUserPointer()), mask, triggers);
    // A body passes if at least one of its colliders could be taken. Which one was really touched
    // is known only after the narrow phase, so acceptedHit() checks that one again.
    const auto* b = static_cast<const BodyRec*>(o->getUserPointer());
    return std::any_of(b->children.begin(), b->children.end(),
                       [&](const ColliderRec* c) { return acceptsCollider(c, mask, triggers); });
}

// The collider a ray or sweep touched, when the query takes it: on a compound body the shape
// index names the child; on a mesh it is the triangle, passed back for texture coordinates.
// Colliders that contain the query's origin are skipped.
ColliderRec* acceptedHit(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info, int mask,
                         QueryTriggers triggers, Vec3 origin, int& triangle) {
    bool body = object->getUserIndex() == detail::tagBody;
    // -1 stands for no child, used when the body's shape reports no part or the object is a lone
    // collider.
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

    // Replaces Bullet's own group and mask test, so the layer mask and trigger setting of the
    // query alone decide.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return mayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        int tri = -1;
        ColliderRec* c = accept(r.m_collisionObject, r.m_localShapeInfo, tri);
        // Returning the current fraction unchanged leaves the ray at full length, so a refused
        // collider does not hide what lies behind it.
        if (!c) return m_closestHitFraction;
        btScalar f = ClosestRayResultCallback::addSingleResult(r, normalInWorld);
        // Bullet passes on only hits no farther than the closest so far, so the last one kept
        // belongs to the point the base class has stored.
        keep(c, tri);
        return f;
    }
};

struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback, QueryFilter {
    SweepCallback(const btVector3& from, const btVector3& to, int mask_, QueryTriggers t, Vec3 origin_, float radius_)
        : ClosestConvexResultCallback(from, to), QueryFilter{mask_, t, origin_}, radius(radius_) {}
    float radius;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return mayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        int tri = -1;
        ColliderRec* c = accept(r.m_hitCollisionObject, r.m_localShapeInfo, tri);
        // As for rays: a refused touch must not shorten the sweep.
        if (!c) return m_closestHitFraction;
        btScalar f = ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
        keep(c, tri);
        return f;
    }
};

// Bullet needs a finite end point, so an unlimited query is given a length of 100000 units.
float queryLength(float maxDistance) { return std::isfinite(maxDistance) ? maxDistance : 1e5f; }

}  // namespace

std::optional<RaycastHit> Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                           QueryTriggers triggers) {
    Vec3 dir = direction.normalized();
    // Written as !(x > 0) so that a NaN distance is refused along with zero and negative ones.
    if (!isFinite(origin) || dir.lengthSquared() == 0 || !(maxDistance > 0)) return std::nullopt;
    float len = queryLength(maxDistance);
    btVector3 from = toBt(origin), to = toBt(origin + dir * len);
    RayCallback cb(from, to, layerMask, triggers, origin);
    world_->dynamics.rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.hitRec) return std::nullopt;
    RaycastHit hit;
    hit.point = fromBt(cb.m_hitPointWorld);
    hit.normal = fromBt(cb.m_hitNormalWorld).normalized();
    // The fraction is of the length really used: 0.25 on a ray of 40 is 10.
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
    // The origin passed along is the sphere's centre, so only colliders containing the centre are
    // skipped, not all those the sphere overlaps at its start.
    SweepCallback cb(from.getOrigin(), to.getOrigin(), layerMask, triggers, origin, radius);
    world_->dynamics.convexSweepTest(&sphere, from, to, cb);
    if (!cb.hasHit() || !cb.hitRec) return std::nullopt;
    RaycastHit hit;
    hit.point = fromBt(cb.m_hitPointWorld);
    hit.normal = fromBt(cb.m_hitNormalWorld).normalized();
    // This is how far the centre travels, not the distance to the contact point: a sphere of
    // radius 0.5 sent straight at a flat wall 10 away gives about 9.5.
    hit.distance = cb.m_closestHitFraction * len;
    describeHit(hit, *cb.hitRec, cb.triangle);
    return hit;
}

std::vector<Collider*> Physics::overlapSphere(Vec3 center, float radius, int layerMask, QueryTriggers triggers) {
    std::vector<ColliderRec*> recs;
    // A NaN radius fails this test too. Zero is allowed and is raised below to a tiny sphere,
    // which makes it a point test.
    if (!isFinite(center) || !(radius >= 0)) return {};
    struct Callback final : btCollisionWorld::ContactResultCallback {
        std::vector<ColliderRec*>* out;
        int mask;
        QueryTriggers triggers;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return mayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
        }
        btScalar addSingleResult(btManifoldPoint& pt, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            // Bullet also reports points that are close but still apart; a positive distance is
            // such a gap and does not count as overlap.
            if (pt.getDistance() > 0) return 0;
            // One side is the query sphere; the other names the collider.
            int tag = w0->getCollisionObject()->getUserIndex();
            bool first = tag == detail::tagCollider || tag == detail::tagBody;
            const btCollisionObject* o = first ? w0->getCollisionObject() : w1->getCollisionObject();
            ColliderRec* c = Physics::World::colliderOf(o, first ? index0 : index1);
            // One collider can give several contact points, so it is added only the first time.
            if (acceptsCollider(c, mask, triggers) && std::find(out->begin(), out->end(), c) == out->end())
                out->push_back(c);
            return 0;
        }
    } cb;
    cb.out = &recs;
    cb.mask = layerMask;
    cb.triggers = triggers;
    btSphereShape sphere(std::max(radius, 1e-4f));
    // Never added to the world. It carries neither the body nor the collider tag, which is how the
    // callback tells it from the object it touches.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    world_->dynamics.contactTest(&probe, cb);
    // Bullet's order depends on its internal trees; sorting by serial gives callers the same order
    // for the same set of colliders.
    std::sort(recs.begin(), recs.end(), [](const ColliderRec* a, const ColliderRec* b) { return a->serial < b->serial; });
    std::vector<Collider*> out;
    out.reserve(recs.size());
    for (auto* r : recs) out.push_back(r->collider);
    return out;
}

}  // namespace gearbrawl::engine
