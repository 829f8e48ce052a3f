// The loaded arena's physics rebuilt in Bullet alone: the least a game would write itself for the
// same world, as the reference a match frame is measured against.
//
// Copied from the live scene, so it stays the arena's world whatever the designers change: every
// solid box collider without a rigid body becomes a static box, every wheeled robot a ray-cast
// vehicle with the same hull, mass, centre of mass, damping and wheels. No triggers. Each step the
// robots get the drive calls the match's robots got in the same step, through the same drive law
// and grip aids, and after it the game reads what it needs to draw and to react: the chassis and
// wheel poses, and which pairs began or ended touching.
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
    float topSpeed = 20, reverseTop = 12, brakeSpeed = 0.5f, radius = 0.4f, maxSteer = 30, restLength = 0.35f;
    float motorTorque = 500, reverseTorque = 350, brakeTorque = 900;
    float downforce = 10, steerHelper = 0.5f, tractionControl = 0.5f, antiRoll = 3000;
    float lastYaw = 0;
    bool haveYaw = false;
    btTransform drawnPose;  // what a game would draw this frame
    std::vector<btTransform> drawnWheels;
    std::vector<char> onGround;  // per wheel, after the last step
    int wheelsOnGround = 0;
};

class Roof {
public:
    explicit Roof(const Scene& scene) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        // As the engine's world: statics sleep, so Bullet does not recompute their bounds every step.
        world_.setForceUpdateAllAabbs(false);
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

    // Puts each bare robot where the scene's robot is, with its motion: the match may place its
    // robots (a respawn), and small differences grow, so both worlds stay in the same situation.
    void follow(const std::vector<WheeledVehicle*>& scene) {
        for (std::size_t i = 0; i < robots_.size() && i < scene.size(); ++i) {
            const GameObject& o = scene[i]->object();
            const Rigidbody* rb = o.getComponent<Rigidbody>();
            if (!rb) continue;
            Robot& r = robots_[i];
            btTransform pose = btTransform(bt(o.rotation()), bt(o.position())) *
                               btTransform(btQuaternion::getIdentity(), bt(rb->centerOfMass));
            r.body->setWorldTransform(pose);
            r.body->setInterpolationWorldTransform(pose);
            r.motion->setWorldTransform(pose);
            r.body->setLinearVelocity(bt(rb->velocity));
            r.body->setAngularVelocity(bt(rb->angularVelocity));
            r.haveYaw = false;
        }
    }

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
        o->setActivationState(ISLAND_SLEEPING);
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
        r.restLength = std::max(v.suspensionRestLength, 1e-3f);
        r.downforce = v.downforce;
        r.steerHelper = std::clamp(v.steerHelper, 0.0f, 1.0f);
        r.tractionControl = std::clamp(v.tractionControl, 0.0f, 1.0f);
        r.antiRoll = v.antiRoll;
        r.drawnWheels.resize(v.wheelPositions.size());
        r.onGround.resize(v.wheelPositions.size());
    }

    // The engine car's drive law and grip aids, written for Bullet alone: the top speed cut at
    // once, the drive force below it, the foot brake while rolling forward (reverse drive otherwise),
    // a holding brake at rest, traction control, then downforce, anti-roll and the steer helper.
    static void drive(Robot& r, Input in, float dt) {
        btRaycastVehicle& v = *r.vehicle;
        btRigidBody& body = *r.body;
        const btMatrix3x3& basis = body.getWorldTransform().getBasis();
        btVector3 fwd = basis.getColumn(2), up = basis.getColumn(1), vel = body.getLinearVelocity();
        bool grounded = r.wheelsOnGround > 0;
        btVector3 flat(vel.x(), 0, vel.z());
        if (grounded && flat.length() > r.topSpeed) {
            btVector3 capped = flat.normalized() * r.topSpeed;
            body.setLinearVelocity(btVector3(capped.x(), vel.y(), capped.z()));
            vel = body.getLinearVelocity();
        }
        float speed = static_cast<float>(vel.dot(fwd)), footbrake = -in.brake, force = 0, brake = 0;
        if (in.throttle > 0 && speed < r.topSpeed) force += in.throttle * r.motorTorque / r.radius;
        if (footbrake > 0 && speed > r.brakeSpeed) brake = footbrake * r.brakeTorque / r.radius;
        if (footbrake > 0 && speed <= r.brakeSpeed) force -= footbrake * r.reverseTorque / r.radius;
        float mass = 1 / static_cast<float>(body.getInvMass());
        if (force > 0) force = std::min(force, std::max(0.0f, (r.topSpeed - speed) * mass / dt));
        if (force < 0) force = std::max(force, -std::max(0.0f, (r.reverseTop + speed) * mass / dt));
        if (in.throttle <= 0 && footbrake <= 0 && std::abs(speed) < 0.5f) brake = 0.5f * r.brakeTorque / r.radius;
        int n = v.getNumWheels();
        float slip = 1;
        for (int k = 0; k < n; ++k) slip = std::min(slip, static_cast<float>(v.getWheelInfo(k).m_skidInfo));
        force *= 1 - r.tractionControl * (1 - slip);
        for (int k = 0; k < n; ++k) {
            v.applyEngineForce(force / static_cast<float>(n), k);
            v.setBrake(brake / static_cast<float>(n) * dt, k);
            if (k < 2) v.setSteeringValue(in.steer * r.maxSteer * SIMD_RADS_PER_DEG, k);
        }
        if (grounded) gripAids(r, fwd, up, speed);
        else r.haveYaw = false;
    }

    static void gripAids(Robot& r, const btVector3& fwd, const btVector3& up, float speed) {
        btRigidBody& body = *r.body;
        body.applyCentralForce(-up * (r.downforce * static_cast<float>(body.getLinearVelocity().length())));
        for (int k = 0; k + 1 < r.vehicle->getNumWheels() && std::abs(speed) > 1; k += 2) {
            const btWheelInfo& left = r.vehicle->getWheelInfo(k);
            const btWheelInfo& right = r.vehicle->getWheelInfo(k + 1);
            bool inL = r.onGround[static_cast<std::size_t>(k)], inR = r.onGround[static_cast<std::size_t>(k) + 1];
            float travelL = inL ? static_cast<float>(left.m_raycastInfo.m_suspensionLength) / r.restLength : 1;
            float travelR = inR ? static_cast<float>(right.m_raycastInfo.m_suspensionLength) / r.restLength : 1;
            float f = (travelL - travelR) * r.antiRoll;
            btVector3 c = body.getCenterOfMassPosition();
            if (inL) body.applyForce(up * -f, left.m_raycastInfo.m_hardPointWS - c);
            if (inR) body.applyForce(up * f, right.m_raycastInfo.m_hardPointWS - c);
        }
        float yaw = std::atan2(fwd.x(), fwd.z());
        if (r.haveYaw && std::abs(yaw - r.lastYaw) < 0.5f) {
            btQuaternion q(btVector3(0, 1, 0), (yaw - r.lastYaw) * r.steerHelper);
            body.setLinearVelocity(quatRotate(q, body.getLinearVelocity()));
        }
        r.lastYaw = yaw;
        r.haveYaw = true;
    }

    // The chassis and wheels where the step left them, and which wheels touch the ground (Bullet
    // clears that flag while it places a wheel).
    static void readPoses(Robot& r) {
        r.drawnPose = r.body->getWorldTransform();
        r.wheelsOnGround = 0;
        for (int k = 0; k < r.vehicle->getNumWheels(); ++k) {
            auto i = static_cast<std::size_t>(k);
            r.onGround[i] = r.vehicle->getWheelInfo(k).m_raycastInfo.m_isInContact;
            r.wheelsOnGround += r.onGround[i];
            r.vehicle->updateWheelTransform(k, false);
            r.drawnWheels[i] = r.vehicle->getWheelTransformWS(k);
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
