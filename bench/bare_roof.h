// The loaded arena's physics rebuilt in Bullet alone: the least a game would write itself for the
// same world, as the reference a match frame is measured against.
//
// Copied from the live scene, so it stays the arena's world whatever the designers change: every
// solid box collider without a rigid body becomes a static box, every wheeled robot a ray-cast
// vehicle with the same hull, mass, centre of mass, damping and wheels. No triggers. Each step the
// robots get the drive calls the match's robots got in the same step, and after it the game reads
// what it needs to draw and to react: the chassis and wheel poses, and which pairs began or ended
// touching.
#pragma once
#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "engine/physics/vehicle.h"

namespace bare {

using namespace gearbrawl::engine;

inline btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 absOf(Vec3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

// A box as the engine builds it: half extents from the scaled size, the margin kept inside small boxes.
inline std::unique_ptr<btBoxShape> boxOf(const BoxCollider& c) {
    Vec3 h = scale(absOf(c.size), absOf(c.object().lossyScale())) * 0.5f;
    auto box = std::make_unique<btBoxShape>(bt(h));
    box->setMargin(std::min(0.04f, 0.5f * std::min(h.x, std::min(h.y, h.z))));
    return box;
}

inline bool solid(const BoxCollider& c) { return c.enabled() && !c.isTrigger; }

// Wheel rays that skip the car itself and anything without contact response.
class Raycaster final : public btVehicleRaycaster {
public:
    Raycaster(btDynamicsWorld& w, const btCollisionObject& self) : world_(w), self_(self) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Callback final : btCollisionWorld::ClosestRayResultCallback {
            Callback(const btVector3& f, const btVector3& t, const btCollisionObject& s) : ClosestRayResultCallback(f, t), self(s) {}
            const btCollisionObject& self;
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                return o != &self && o->hasContactResponse();
            }
        } cb(from, to, self_);
        world_.rayTest(from, to, cb);
        if (!cb.hasHit()) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        return const_cast<btCollisionObject*>(cb.m_collisionObject);
    }

private:
    btDynamicsWorld& world_;
    const btCollisionObject& self_;
};

// One robot's drive call for a step, as the engine car's move() limited it.
struct Input {
    float steer = 0, throttle = 0, brake = 0;
};

struct Robot {
    std::unique_ptr<btCompoundShape> hull;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<Raycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    float topSpeed = 20, reverseTop = 12, brakeSpeed = 0.5f, radius = 0.4f, maxSteer = 30;
    float motorTorque = 500, reverseTorque = 350, brakeTorque = 900;
    btTransform drawnPose;                  // what a game would draw this frame
    std::vector<btTransform> drawnWheels;
};

class Roof {
public:
    explicit Roof(const Scene& scene) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        for (BoxCollider* c : scene.findAllOfType<BoxCollider>())
            if (solid(*c) && !c->attachedRigidbody()) addStatic(*c);
        for (WheeledVehicle* v : robotsOf(scene)) addRobot(*v);
    }
    ~Roof() {
        for (auto& r : robots_) {
            world_.removeVehicle(r.vehicle.get());
            world_.removeRigidBody(r.body.get());
        }
        for (auto& o : statics_) world_.removeCollisionObject(o.get());
    }
    Roof(const Roof&) = delete;
    Roof& operator=(const Roof&) = delete;

    // The scene's wheeled robots, by name: the order of the bare robots and their inputs.
    static std::vector<WheeledVehicle*> robotsOf(const Scene& scene) {
        auto all = scene.findAllOfType<WheeledVehicle>();
        std::sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->object().name() < b->object().name(); });
        return all;
    }

    std::size_t staticCount() const { return statics_.size(); }
    std::size_t robotCount() const { return robots_.size(); }
    int touching() const { return static_cast<int>(pairs_.size()); }

    // One step with a drive call per robot, in the order of robots().
    void step(float dt, std::span<const Input> inputs) {
        for (std::size_t i = 0; i < robots_.size() && i < inputs.size(); ++i) drive(robots_[i], inputs[i], dt);
        world_.stepSimulation(dt, 1, dt);
        for (auto& r : robots_) readPoses(r);
        readContacts();
    }

private:
    void addStatic(const BoxCollider& c) {
        shapes_.push_back(boxOf(c));
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shapes_.back().get());
        const GameObject& g = c.object();
        o->setWorldTransform(btTransform(bt(g.rotation()), bt(g.transformPoint(c.center))));
        world_.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        statics_.push_back(std::move(o));
    }

    void addRobot(const WheeledVehicle& v) {
        const GameObject& root = v.object();
        const Rigidbody* rb = root.getComponent<Rigidbody>();
        if (!rb) return;
        Robot r;
        Vec3 com = rb->centerOfMass;
        r.hull = std::make_unique<btCompoundShape>();
        for (BoxCollider* c : root.getComponentsInChildren<BoxCollider>(false))
            if (solid(*c)) {
                const GameObject& g = c->object();
                Vec3 at = root.inverseTransformPoint(g.transformPoint(c->center)) - com;
                shapes_.push_back(boxOf(*c));
                r.hull->addChildShape(btTransform(bt(root.rotation().inverse() * g.rotation()), bt(at)), shapes_.back().get());
            }
        float mass = std::max(rb->mass, 1e-4f);
        btVector3 inertia;
        r.hull->calculateLocalInertia(mass, inertia);
        btTransform pose(bt(root.rotation()), bt(root.position()));
        r.motion = std::make_unique<btDefaultMotionState>(pose * btTransform(btQuaternion::getIdentity(), bt(com)));
        btRigidBody::btRigidBodyConstructionInfo info(mass, r.motion.get(), r.hull.get(), inertia);
        info.m_friction = 0.6f;
        info.m_restitution = 0;
        r.body = std::make_unique<btRigidBody>(info);
        auto damping = [](float d) { return std::clamp(1.0f - std::exp(-std::max(0.0f, d)), 0.0f, 1.0f); };
        r.body->setDamping(damping(rb->drag), damping(rb->angularDrag));
        r.body->setActivationState(DISABLE_DEACTIVATION);
        world_.addRigidBody(r.body.get());
        addWheels(r, v, mass, com);
        robots_.push_back(std::move(r));
    }

    void addWheels(Robot& r, const WheeledVehicle& v, float mass, Vec3 com) {
        r.raycaster = std::make_unique<Raycaster>(world_, *r.body);
        r.vehicle = std::make_unique<btRaycastVehicle>(tuning_, r.body.get(), r.raycaster.get());
        r.vehicle->setCoordinateSystem(0, 1, 2);
        for (std::size_t i = 0; i < v.wheelPositions.size(); ++i) {
            btWheelInfo& w = r.vehicle->addWheel(bt(v.wheelPositions[i] - com), {0, -1, 0}, {-1, 0, 0},
                                                 v.suspensionRestLength, v.wheelRadius, tuning_, i < 2);
            w.m_suspensionStiffness = v.suspensionStiffness;
            w.m_wheelsDampingCompression = v.suspensionDamping;
            w.m_wheelsDampingRelaxation = v.suspensionDamping * 1.3f;
            w.m_frictionSlip = v.wheelFriction;
            w.m_rollInfluence = std::clamp(v.rollInfluence, 0.0f, 1.0f);
            w.m_maxSuspensionTravelCm = v.suspensionRestLength * 100;
            w.m_maxSuspensionForce = std::max(6000.0f, mass * 9.81f * 4);
        }
        world_.addVehicle(r.vehicle.get());
        r.topSpeed = v.topSpeed;
        r.motorTorque = v.motorTorque;
        r.reverseTorque = v.reverseTorque;
        r.brakeTorque = v.brakeTorque;
        r.brakeSpeed = v.brakeSpeed;
        r.reverseTop = v.topSpeed * std::clamp(v.reverseSpeedFactor, 0.0f, 1.0f);
        r.radius = std::max(v.wheelRadius, 0.05f);
        r.maxSteer = v.maxSteerAngle;
        r.drawnWheels.resize(v.wheelPositions.size());
    }

    // The engine car's drive law without its grip aids: the drive force below the top speed, the
    // foot brake while rolling forward (reverse drive otherwise), a holding brake at rest.
    static void drive(Robot& r, Input in, float dt) {
        btRaycastVehicle& v = *r.vehicle;
        float speed = v.getCurrentSpeedKmHour() / 3.6f;
        float footbrake = -in.brake, force = 0, brake = 0;
        if (in.throttle > 0 && speed < r.topSpeed) force = in.throttle * r.motorTorque / r.radius;
        if (footbrake > 0 && speed > r.brakeSpeed) brake = footbrake * r.brakeTorque / r.radius;
        if (footbrake > 0 && speed <= r.brakeSpeed && speed > -r.reverseTop) force -= footbrake * r.reverseTorque / r.radius;
        if (in.throttle <= 0 && footbrake <= 0 && std::abs(speed) < 0.5f) brake = 0.5f * r.brakeTorque / r.radius;
        int n = v.getNumWheels();
        for (int k = 0; k < n; ++k) {
            v.applyEngineForce(force / static_cast<float>(n), k);
            v.setBrake(brake / static_cast<float>(n) * dt, k);
        }
        for (int k = 0; k < 2 && k < n; ++k) v.setSteeringValue(in.steer * r.maxSteer * SIMD_RADS_PER_DEG, k);
    }

    static void readPoses(Robot& r) {
        r.motion->getWorldTransform(r.drawnPose);
        for (int k = 0; k < r.vehicle->getNumWheels(); ++k) {
            r.vehicle->updateWheelTransform(k, true);
            r.drawnWheels[static_cast<std::size_t>(k)] = r.vehicle->getWheelTransformWS(k);
        }
    }

    // Which pairs touch after the step, and which began or ended.
    void readContacts() {
        now_.clear();
        for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
            btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
            for (int k = 0; k < m->getNumContacts(); ++k)
                if (m->getContactPoint(k).getDistance() <= 0) {
                    const btCollisionObject* a = m->getBody0();
                    const btCollisionObject* b = m->getBody1();
                    now_.emplace_back(std::min(a, b), std::max(a, b));
                    break;
                }
        }
        std::sort(now_.begin(), now_.end());
        now_.erase(std::unique(now_.begin(), now_.end()), now_.end());
        for (const Pair& p : now_)
            if (!std::binary_search(pairs_.begin(), pairs_.end(), p)) ++began_;
        for (const Pair& p : pairs_)
            if (!std::binary_search(now_.begin(), now_.end(), p)) ++ended_;
        pairs_.swap(now_);
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    btRaycastVehicle::btVehicleTuning tuning_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> statics_;
    std::vector<Robot> robots_;
    using Pair = std::pair<const btCollisionObject*, const btCollisionObject*>;
    std::vector<Pair> pairs_, now_;
    long began_ = 0, ended_ = 0;
};

}  // namespace bare
