// One physics step of a small arena (walls, two vehicles, 50 moving triggers) through the engine,
// against the same world stepped with Bullet directly; prints the overhead ratio.
// Run: bench_physics --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//
// Both sides get the same inputs every step: the 50 triggers move along their circles, and each car
// drives at full lock away from the other at a low top speed, so both cars circle in the open for
// as long as the benchmark runs and the two worlds do the same kind of work whatever their paths.
// Through the engine: the scene's objects are moved, the engine's drive call is made, and the step
// (sync, Bullet, write-back, contact reports to every listener) runs as in the game; the grip aids
// (steer helper, traction control, anti-roll, downforce) are off, as the bare world has none.
// Bare Bullet: the least a game would write itself for the same world: Bullet objects moved directly,
// wheel rays that skip the car itself and triggers, the drive force below the top speed, and after
// the step the overlapping pairs, with the trigger enters and exits and the contacts that begin.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/physics/vehicle.h"

namespace {

using namespace gearbrawl::engine;

constexpr int triggerCount = 50;
constexpr float arena = 40;
// The drive input: circles of about 4 m radius at full lock, well inside the walls.
constexpr float topSpeed = 6;
constexpr float throttle = 0.6f;
float steerOf(int car) { return car == 0 ? -1.0f : 1.0f; }  // each turns away from the other

struct Wall {
    Vec3 at, size;
};
const Wall walls[] = {{{0, -0.5f, 0}, {arena, 1, arena}},
                      {{0, 1, arena / 2}, {arena, 2, 1}},
                      {{0, 1, -arena / 2}, {arena, 2, 1}},
                      {{arena / 2, 1, 0}, {1, 2, arena}},
                      {{-arena / 2, 1, 0}, {1, 2, arena}}};

// Where trigger i is at step n: small circles over a grid.
Vec3 triggerAt(int i, long n) {
    float cx = -15 + (i % 10) * 3.3f, cz = -15 + (i / 10) * 7.0f;
    float a = static_cast<float>(n) * 0.05f + i;
    return {cx + std::cos(a), 0.8f, cz + std::sin(a)};
}

// --- through the engine ---

struct EngineArena {
    Engine engine;
    std::vector<GameObject*> triggers;
    std::vector<WheeledVehicle*> cars;
    long n = 0;

    EngineArena() {
        log::setPrinting(false);
        engine.addSubsystem<Physics>();
        Scene& s = engine.scene();
        for (const auto& w : walls) {
            GameObject& o = s.createObject("wall");
            o.setPosition(w.at);
            o.addComponent<BoxCollider>().size = w.size;
        }
        for (int i = 0; i < 2; ++i) {
            GameObject& robot = s.createObject("robot");
            robot.setPosition({i * 8.0f - 4, 0.9f, 0});
            GameObject& body = s.createObject("body", &robot);
            body.setLocalPosition({0, 0, 0});
            body.addComponent<BoxCollider>().size = {1.6f, 0.6f, 2.6f};
            auto& rb = robot.addComponent<Rigidbody>();
            rb.mass = 150;
            rb.centerOfMass = {0, -0.4f, 0};
            auto& car = robot.addComponent<WheeledVehicle>();
            car.topSpeed = topSpeed;
            // The bare world has no grip aids, so the same world through the engine has none either.
            car.steerHelper = 0;
            car.tractionControl = 0;
            car.antiRoll = 0;
            car.downforce = 0;
            cars.push_back(&car);
        }
        for (int i = 0; i < triggerCount; ++i) {
            GameObject& t = s.createObject("trigger");
            t.setPosition(triggerAt(i, 0));
            auto& c = t.addComponent<SphereCollider>();
            c.isTrigger = true;
            c.radius = 0.5f;
            t.addComponent<Rigidbody>().isKinematic = true;
            triggers.push_back(&t);
        }
        for (int i = 0; i < 50; ++i) step();
    }
    void step(bool wholeFrame = true) {
        ++n;
        for (int i = 0; i < triggerCount; ++i) triggers[static_cast<std::size_t>(i)]->setPosition(triggerAt(i, n));
        for (std::size_t i = 0; i < cars.size(); ++i) cars[i]->move(steerOf(static_cast<int>(i)), throttle, 0, 0);
        if (wholeFrame)
            engine.stepFrames(1, 0.02);
        else
            engine.subsystem<Physics>()->fixedStep(0.02f);
    }
};

// --- the same world with Bullet alone ---

// Wheel rays that land on static collision objects too (Bullet's default caster only reports rigid
// bodies, so its wheels would fall through a floor of plain collision objects), and pass through
// the car itself and the triggers, as the engine's do.
class BareRaycaster final : public btVehicleRaycaster {
public:
    explicit BareRaycaster(btDynamicsWorld& w, const btCollisionObject& self) : world_(w), self_(self) {}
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

struct BareArena {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics, triggers;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<BareRaycaster>> raycasters;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
    btRaycastVehicle::btVehicleTuning tuning;
    long n = 0;
    // Overlapping pairs after the last step, sorted, and what changed in it.
    using Pair = std::pair<const btCollisionObject*, const btCollisionObject*>;
    std::vector<Pair> pairs, now;
    int overlaps = 0, enters = 0, exits = 0;

    BareArena() {
        for (const auto& w : walls) {
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(w.size.x, w.size.y, w.size.z) * 0.5f));
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(shapes.back().get());
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(w.at.x, w.at.y, w.at.z)));
            world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            statics.push_back(std::move(o));
        }
        for (int i = 0; i < 2; ++i) {
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.8f, 0.3f, 1.3f)));
            auto compound = std::make_unique<btCompoundShape>();
            compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.4f, 0)), shapes.back().get());
            btVector3 inertia;
            compound->calculateLocalInertia(150, inertia);
            btCompoundShape* cs = compound.get();
            shapes.push_back(std::move(compound));
            motions.push_back(std::make_unique<btDefaultMotionState>(
                btTransform(btQuaternion::getIdentity(), btVector3(i * 8.0f - 4, 0.5f, 0))));
            // Friction, restitution and damping as the engine gives a body with default fields.
            btRigidBody::btRigidBodyConstructionInfo info(150, motions.back().get(), cs, inertia);
            info.m_friction = 0.6f;
            info.m_restitution = 0;
            auto body = std::make_unique<btRigidBody>(info);
            body->setDamping(0, 1 - std::exp(-0.05f));
            body->setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(body.get());
            raycasters.push_back(std::make_unique<BareRaycaster>(world, *body));
            auto v = std::make_unique<btRaycastVehicle>(tuning, body.get(), raycasters.back().get());
            v->setCoordinateSystem(0, 1, 2);
            const btVector3 wheels[] = {{-0.9f, 0.4f, 1.2f}, {0.9f, 0.4f, 1.2f}, {-0.9f, 0.4f, -1.2f}, {0.9f, 0.4f, -1.2f}};
            for (int k = 0; k < 4; ++k) {
                btWheelInfo& w = v->addWheel(wheels[k], {0, -1, 0}, {-1, 0, 0}, 0.35f, 0.4f, tuning, k < 2);
                w.m_suspensionStiffness = 40;
                w.m_wheelsDampingCompression = 4;
                w.m_wheelsDampingRelaxation = 5.2f;
                w.m_frictionSlip = 1.5f;
                w.m_rollInfluence = 0.1f;
                w.m_maxSuspensionTravelCm = 35;
                w.m_maxSuspensionForce = 6000;
            }
            world.addVehicle(v.get());
            vehicles.push_back(std::move(v));
            bodies.push_back(std::move(body));
        }
        shapes.push_back(std::make_unique<btSphereShape>(0.5f));
        for (int i = 0; i < triggerCount; ++i) {
            auto t = std::make_unique<btCollisionObject>();
            t->setCollisionShape(shapes.back().get());
            t->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            t->setActivationState(DISABLE_DEACTIVATION);
            world.addCollisionObject(t.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
            triggers.push_back(std::move(t));
        }
        for (int i = 0; i < 50; ++i) step();
    }
    ~BareArena() {
        for (auto& v : vehicles) world.removeVehicle(v.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& o : statics) world.removeCollisionObject(o.get());
        for (auto& o : triggers) world.removeCollisionObject(o.get());
    }
    void step() {
        ++n;
        for (int i = 0; i < triggerCount; ++i) {
            Vec3 p = triggerAt(i, n);
            triggers[static_cast<std::size_t>(i)]->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        }
        // The engine car's input: the throttle's force on all four wheels below the top speed, full lock.
        for (std::size_t i = 0; i < vehicles.size(); ++i) {
            btRaycastVehicle& v = *vehicles[i];
            bool below = v.getCurrentSpeedKmHour() < topSpeed * 3.6f;
            for (int k = 0; k < 4; ++k) v.applyEngineForce(below ? throttle * 500 / 0.4f / 4 : 0, k);
            float lock = steerOf(static_cast<int>(i)) * 30 * SIMD_RADS_PER_DEG;
            v.setSteeringValue(lock, 0);
            v.setSteeringValue(lock, 1);
        }
        world.stepSimulation(0.02f, 1, 0.02f);
        // The least a game needs from a step: which pairs overlap, and which began or ended.
        now.clear();
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            for (int k = 0; k < m->getNumContacts(); ++k)
                if (m->getContactPoint(k).getDistance() <= 0) {
                    const btCollisionObject* a = m->getBody0();
                    const btCollisionObject* b = m->getBody1();
                    now.emplace_back(std::min(a, b), std::max(a, b));
                    break;
                }
        }
        std::sort(now.begin(), now.end());
        now.erase(std::unique(now.begin(), now.end()), now.end());
        overlaps = static_cast<int>(now.size());
        for (const Pair& p : now)
            if (!std::binary_search(pairs.begin(), pairs.end(), p)) ++enters;
        for (const Pair& p : pairs)
            if (!std::binary_search(now.begin(), now.end(), p)) ++exits;
        pairs.swap(now);
    }
};

void BM_PhysicsStepThroughEngine(benchmark::State& state) {
    EngineArena a;
    for (auto _ : state) a.step();
    state.counters["contactPairs"] = static_cast<double>(a.engine.subsystem<Physics>()->contactPairCount());
}
BENCHMARK(BM_PhysicsStepThroughEngine)->Unit(benchmark::kMicrosecond);

// The physics layer alone, without the rest of the engine's frame.
void BM_PhysicsFixedStepOnly(benchmark::State& state) {
    EngineArena a;
    for (auto _ : state) a.step(false);
}
BENCHMARK(BM_PhysicsFixedStepOnly)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepBareBullet(benchmark::State& state) {
    BareArena a;
    for (auto _ : state) a.step();
    state.counters["contactPairs"] = a.overlaps;
}
BENCHMARK(BM_PhysicsStepBareBullet)->Unit(benchmark::kMicrosecond);

// Prints the engine's time per step against bare Bullet's after the table.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // The fastest repetition: the machine may be busy with other work in between.
        for (const auto& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations <= 0) continue;
            double t = r.real_accumulated_time / static_cast<double>(r.iterations);
            auto [it, fresh] = perStep.emplace(r.run_name.function_name, t);
            if (!fresh) it->second = std::min(it->second, t);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> perStep;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto b = reporter.perStep.find("BM_PhysicsStepBareBullet");
    for (const char* name : {"BM_PhysicsStepThroughEngine", "BM_PhysicsFixedStepOnly"}) {
        auto e = reporter.perStep.find(name);
        if (e != reporter.perStep.end() && b != reporter.perStep.end() && b->second > 0)
            std::printf("%s %.1f us per step, bare Bullet %.1f us, ratio %.3f (goal below 1.15)\n", name,
                        e->second * 1e6, b->second * 1e6, e->second / b->second);
    }
    benchmark::Shutdown();
    return 0;
}
