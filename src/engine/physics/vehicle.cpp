// The wheeled vehicle on Bullet's ray-cast vehicle: drive limits, top speed, grip aids, sound pitch.
#include "engine/physics/vehicle.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"

namespace gearbrawl::engine {

namespace {

float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// Wheel rays ignore the vehicle's own colliders, triggers and anything that takes no contacts.
class WheelRaycaster final : public btVehicleRaycaster {
public:
    WheelRaycaster(btDynamicsWorld& world, const detail::BodyRec& self) : world_(world), self_(self) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Callback final : btCollisionWorld::ClosestRayResultCallback {
            Callback(const btVector3& f, const btVector3& t, const detail::BodyRec& s) : ClosestRayResultCallback(f, t), self(s) {}
            const detail::BodyRec& self;
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                if (o == self.body.get() || !o->hasContactResponse()) return false;
                if (o->getUserIndex() == detail::tagCollider)
                    return static_cast<const detail::ColliderRec*>(o->getUserPointer())->rbRec != &self;
                if (o->getUserIndex() == detail::tagBody)
                    return !static_cast<const detail::BodyRec*>(o->getUserPointer())->children.empty();
                return false;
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
    const detail::BodyRec& self_;
};

// The wheel's pose in the chassis body's frame, placed as Bullet places it in the world: on its
// suspension at the length the last ray found, turned by the steering, spun about the axle. With
// the wheel's axes as the vehicle sets them up (down along -y, axle along -x), the wheel's rest
// basis is the body's own.
// Kept as a quaternion throughout: a matrix in between would only be turned back.
struct WheelPose {
    btVector3 at;
    btQuaternion turn;
};
WheelPose wheelInBody(const btWheelInfo& w) {
    btQuaternion steer(-w.m_wheelDirectionCS, w.m_steering), spin(w.m_wheelAxleCS, -w.m_rotation);
    return {w.m_chassisConnectionPointCS + w.m_wheelDirectionCS * w.m_raycastInfo.m_suspensionLength, steer * spin};
}

// Whether a wheel model can be posed in its parent's frame straight from the wheel's pose in the
// body: it hangs directly under the chassis, a root object (so no parent's scale shears it).
bool posedInChassisFrame(const GameObject& model, const GameObject& chassis) {
    Vec3 s = chassis.localScale();
    return model.parent() == &chassis && !chassis.parent() && std::min({std::abs(s.x), std::abs(s.y), std::abs(s.z)}) > 1e-6f;
}

}  // namespace

class WheeledVehicle::Drive final : public detail::StepListener {
public:
    Drive(WheeledVehicle& v, Physics& p) : owner_(v), physics_(p) { p.world().listeners.push_back(this); }
    ~Drive() override {
        release();
        auto& l = physics_.world().listeners;
        l.erase(std::remove(l.begin(), l.end(), this), l.end());
    }
    Drive(const Drive&) = delete;
    Drive& operator=(const Drive&) = delete;

    void beforeStep(float dt) override;
    void afterStep(float dt) override;
    void bodyGone(const btRigidBody& body) override {
        if (chassis_ == &body) release();
    }

private:
    bool ensureVehicle();
    void placeModel(int wheel, GameObject& model);
    void release() {
        if (vehicle_) physics_.world().dynamics.removeVehicle(vehicle_.get());
        if (rec_ && chassis_) --rec_->pins;
        rec_ = nullptr;
        vehicle_.reset();
        raycaster_.reset();
        chassis_ = nullptr;
    }

    WheeledVehicle& owner_;
    Physics& physics_;
    btRaycastVehicle::btVehicleTuning tuning_;
    std::unique_ptr<WheelRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    const btRigidBody* chassis_ = nullptr;
    detail::BodyRec* rec_ = nullptr;
    bool warned_ = false;
    float lastYaw_ = 0;
    bool haveYaw_ = false;
};

bool WheeledVehicle::Drive::ensureVehicle() {
    auto* rb = owner_.object().getComponent<Rigidbody>();
    detail::BodyRec* rec = rb ? physics_.world().recordOf(*rb) : nullptr;
    if (!rec || !rec->body || rec->kinematic) {
        if (!warned_) log::warning("WheeledVehicle on '" + owner_.object().name() + "' needs a dynamic Rigidbody on the same object");
        warned_ = true;
        return false;
    }
    if (vehicle_ && chassis_ == rec->body.get()) return true;
    release();
    rec_ = rec;
    ++rec_->pins;
    btRigidBody& body = *rec->body;
    chassis_ = &body;
    raycaster_ = std::make_unique<WheelRaycaster>(physics_.world().dynamics, *rec);
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning_, &body, raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2);
    std::vector<Vec3> points = owner_.wheelPositions;
    if (points.size() < 2) points = {{-0.9f, 0, 1.2f}, {0.9f, 0, 1.2f}, {-0.9f, 0, -1.2f}, {0.9f, 0, -1.2f}};
    float mass = std::max(rb->mass, 1e-3f);
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Wheel points live in the body's frame, which sits at the centre of mass.
        btVector3 at = toBt(points[i] - rec->com);
        btWheelInfo& w = vehicle_->addWheel(at, btVector3(0, -1, 0), btVector3(-1, 0, 0), owner_.suspensionRestLength,
                                            owner_.wheelRadius, tuning_, i < 2);
        w.m_suspensionStiffness = owner_.suspensionStiffness;
        w.m_wheelsDampingCompression = owner_.suspensionDamping;
        w.m_wheelsDampingRelaxation = owner_.suspensionDamping * 1.3f;
        w.m_frictionSlip = owner_.wheelFriction;
        w.m_rollInfluence = std::clamp(owner_.rollInfluence, 0.0f, 1.0f);
        w.m_maxSuspensionTravelCm = owner_.suspensionRestLength * 100;
        w.m_maxSuspensionForce = std::max(6000.0f, mass * 9.81f * 4);
    }
    physics_.world().dynamics.addVehicle(vehicle_.get());
    haveYaw_ = false;
    return true;
}

void WheeledVehicle::Drive::beforeStep(float dt) {
    WheeledVehicle& v = owner_;
    if (!v.isActiveAndEnabled() || !ensureVehicle()) return;
    btRigidBody& body = *vehicle_->getRigidBody();
    const int n = vehicle_->getNumWheels();
    const btMatrix3x3& basis = body.getWorldTransform().getBasis();
    btVector3 fwd = basis.getColumn(2), up = basis.getColumn(1);
    btVector3 vel = body.getLinearVelocity();
    float speed = static_cast<float>(vel.dot(fwd));
    float top = finiteOr(v.topSpeed, 0);
    float radius = std::max(v.wheelRadius, 0.05f);
    bool grounded = v.wheelsOnGround > 0;

    // Top speed takes effect at once: horizontal speed above it is cut this step.
    btVector3 flat(vel.x(), 0, vel.z());
    float cap = std::max(top, 0.0f);
    if (grounded && flat.length() > cap) {
        btVector3 capped = flat.length() > 1e-6f ? flat.normalized() * cap : btVector3(0, 0, 0);
        body.setLinearVelocity(btVector3(capped.x(), vel.y(), capped.z()));
        vel = body.getLinearVelocity();
        speed = static_cast<float>(vel.dot(fwd));
    }

    float footbrake = -v.brake;
    float engine = 0, brakeForce = 0;
    if (top > 0) {
        if (v.throttle > 0 && speed < top) engine += v.throttle * v.motorTorque / radius;
        if (footbrake > 0) {
            if (speed > v.brakeSpeed)
                brakeForce = footbrake * v.brakeTorque / radius;
            else
                engine -= footbrake * v.reverseTorque / radius;
        }
    } else if (footbrake > 0 && speed > v.brakeSpeed) {
        brakeForce = footbrake * v.brakeTorque / radius;
    }
    // Drive no harder than reaches the top speed within this step.
    float mass = body.getInvMass() > 0 ? 1.0f / static_cast<float>(body.getInvMass()) : 0.0f;
    if (engine > 0) engine = std::min(engine, std::max(0.0f, (top - speed) * mass / dt));
    float reverseTop = top * std::clamp(v.reverseSpeedFactor, 0.0f, 1.0f);
    if (engine < 0) engine = std::max(engine, -std::max(0.0f, (reverseTop + speed) * mass / dt));
    // Coasting, the wheels roll against resistance until the vehicle stops; at rest with no
    // input, it holds still instead of creeping.
    bool coasting = v.throttle <= 0 && footbrake <= 0;
    if (coasting) brakeForce = std::max(finiteOr(v.rollingResistance, 0), 0.0f) * mass;
    if (coasting && std::abs(speed) < 0.5f) brakeForce = std::max(brakeForce, 0.5f * v.brakeTorque / radius);

    float slip = 1;
    for (int i = 0; i < n; ++i) slip = std::min(slip, static_cast<float>(vehicle_->getWheelInfo(i).m_skidInfo));
    engine *= 1 - std::clamp(v.tractionControl, 0.0f, 1.0f) * (1 - slip);

    v.steerAngle = v.steering * v.maxSteerAngle;
    // Bullet's brake is an impulse limit per wheel per step.
    float brakeImpulse = brakeForce / static_cast<float>(n) * dt;
    float handImpulse = v.handbrake * v.handbrakeTorque / radius / 2 * dt;
    for (int i = 0; i < n; ++i) {
        bool front = i < 2;
        vehicle_->applyEngineForce(engine / static_cast<float>(n), i);
        vehicle_->setBrake(brakeImpulse + (front ? 0 : handImpulse), i);
        if (front) vehicle_->setSteeringValue(v.steerAngle * degToRad, i);
    }

    if (grounded) {
        // Downforce grows with speed; anti-roll pushes the lighter side of each axle down.
        body.applyCentralForce(-up * (v.downforce * static_cast<float>(vel.length())));
        // Only while moving: at rest the springs alone hold the body still.
        for (int i = 0; i + 1 < n && std::abs(speed) > 1; i += 2) {
            const btWheelInfo& l = vehicle_->getWheelInfo(i);
            const btWheelInfo& r = vehicle_->getWheelInfo(i + 1);
            float rest = std::max(v.suspensionRestLength, 1e-3f);
            float travelL = l.m_raycastInfo.m_isInContact ? static_cast<float>(l.m_raycastInfo.m_suspensionLength) / rest : 1;
            float travelR = r.m_raycastInfo.m_isInContact ? static_cast<float>(r.m_raycastInfo.m_suspensionLength) / rest : 1;
            float f = (travelL - travelR) * v.antiRoll;
            btVector3 c = body.getCenterOfMassPosition();
            if (l.m_raycastInfo.m_isInContact) body.applyForce(up * -f, l.m_raycastInfo.m_hardPointWS - c);
            if (r.m_raycastInfo.m_isInContact) body.applyForce(up * f, r.m_raycastInfo.m_hardPointWS - c);
        }
        // Steer helper: the velocity follows part of the heading change.
        float yaw = std::atan2(fwd.x(), fwd.z());
        if (haveYaw_ && std::abs(yaw - lastYaw_) < 0.5f) {
            float turn = (yaw - lastYaw_) * std::clamp(v.steerHelper, 0.0f, 1.0f);
            btQuaternion q(btVector3(0, 1, 0), turn);
            body.setLinearVelocity(quatRotate(q, body.getLinearVelocity()));
        }
        lastYaw_ = yaw;
        haveYaw_ = true;
    } else {
        haveYaw_ = false;
    }
}

void WheeledVehicle::Drive::placeModel(int wheel, GameObject& model) {
    GameObject& chassis = owner_.object();
    if (posedInChassisFrame(model, chassis)) {
        // The chassis object sits where the body is, moved back by the centre of mass: no world
        // pose to undo.
        WheelPose w = wheelInBody(vehicle_->getWheelInfo(wheel));
        Vec3 p = fromBt(w.at) + rec_->com, s = chassis.localScale();
        model.setLocalPositionAndRotation({p.x / s.x, p.y / s.y, p.z / s.z}, fromBt(w.turn));
        return;
    }
    // The body's pose after the step, as the chassis object got it (the motion state's trails a
    // step behind). Bullet clears the contact flag there, which the grip aids read before the next step.
    btWheelInfo& info = vehicle_->getWheelInfo(wheel);
    bool contact = info.m_raycastInfo.m_isInContact;
    vehicle_->updateWheelTransform(wheel, false);
    info.m_raycastInfo.m_isInContact = contact;
    const btTransform& t = vehicle_->getWheelTransformWS(wheel);
    model.setPositionAndRotation(fromBt(t.getOrigin()), fromBt(t.getRotation()));
}

void WheeledVehicle::Drive::afterStep(float) {
    WheeledVehicle& v = owner_;
    if (!vehicle_) return;
    btRigidBody& body = *vehicle_->getRigidBody();
    btVector3 fwd = body.getWorldTransform().getBasis().getColumn(2);
    v.currentSpeed = static_cast<float>(body.getLinearVelocity().dot(fwd));
    int onGround = 0;
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        if (vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact) ++onGround;
        if (i >= static_cast<int>(v.wheelModels.size())) continue;
        if (GameObject* m = v.wheelModels[static_cast<std::size_t>(i)].get()) placeModel(i, *m);
    }
    v.wheelsOnGround = onGround;
    float top = std::max(finiteOr(v.topSpeed, 0), 1e-3f);
    v.enginePitch = lerp(v.minPitch, v.maxPitch, clamp01(std::abs(v.currentSpeed) / top));
    if (v.engineSound) v.engineSound(v.enginePitch);
}

WheeledVehicle::WheeledVehicle() = default;
WheeledVehicle::WheeledVehicle(const WheeledVehicle& o)
    : Component(o),
      topSpeed(o.topSpeed), motorTorque(o.motorTorque), reverseTorque(o.reverseTorque), brakeTorque(o.brakeTorque),
      handbrakeTorque(o.handbrakeTorque), maxSteerAngle(o.maxSteerAngle), downforce(o.downforce),
      steerHelper(o.steerHelper), tractionControl(o.tractionControl), antiRoll(o.antiRoll),
      rollInfluence(o.rollInfluence), brakeSpeed(o.brakeSpeed), reverseSpeedFactor(o.reverseSpeedFactor),
      rollingResistance(o.rollingResistance), wheelRadius(o.wheelRadius),
      suspensionRestLength(o.suspensionRestLength), suspensionStiffness(o.suspensionStiffness),
      suspensionDamping(o.suspensionDamping), wheelFriction(o.wheelFriction), wheelPositions(o.wheelPositions),
      wheelModels(o.wheelModels), minPitch(o.minPitch), maxPitch(o.maxPitch), enginePitch(o.enginePitch),
      engineSound(o.engineSound) {}
WheeledVehicle::~WheeledVehicle() = default;

void WheeledVehicle::move(float s, float t, float b, float h) {
    // Each input is limited here, so a caller can pass one stick axis to both throttle and brake.
    steering = std::clamp(finiteOr(s, 0), -1.0f, 1.0f);
    throttle = std::clamp(finiteOr(t, 0), 0.0f, 1.0f);
    brake = std::clamp(finiteOr(b, 0), -1.0f, 0.0f);
    handbrake = std::clamp(finiteOr(h, 0), 0.0f, 1.0f);
}

void WheeledVehicle::onEnable() {
    if (object().isTemplate() || drive_) return;
    drive_ = std::make_unique<Drive>(*this, engine().ensureSubsystem<Physics>());
}
void WheeledVehicle::onDisable() { drive_.reset(); }
void WheeledVehicle::onDestroy() { drive_.reset(); }

}  // namespace gearbrawl::engine
