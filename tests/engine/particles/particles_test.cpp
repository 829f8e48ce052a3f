// Particle systems: the particle cap, stop versus finish, removal when finished, game time, and
// collision reports from the physics world.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/particles/particles.h"
#include "engine/physics/physics.h"

namespace gearbrawl::engine {
namespace {

struct ParticleFixture : ::testing::Test {
    Engine e;

    // A system built in one batch, so its creation hooks see every setting (as a template copy does).
    template <class Setup>
    ParticleSystem& system(Setup&& setup, std::string name = "Sparks") {
        auto& o = e.scene().createObject(std::move(name));
        Scene::Batch batch(e.scene());
        auto& p = o.addComponent<ParticleSystem>();
        setup(p);
        return p;
    }
};

using ParticleCap = ParticleFixture;

TEST_F(ParticleCap, ACapSetBeforePlayLimitsBurstsAndSteadyEmission) {
    struct Case {
        const char* rule;
        int cap;
        int burst;
        float rate;
        int expected;
    };
    const Case cases[] = {
        {"a burst larger than the cap emits only the cap", 7, 50, 0, 7},
        {"a burst smaller than the cap emits all of it", 80, 50, 0, 50},
        {"steady emission stops growing at the cap", 12, 0, 100, 12},
        {"a cap of zero emits nothing", 0, 50, 100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        auto& p = system([&](ParticleSystem& s) {
            s.playOnAwake = false;
            s.startLifetimeMin = s.startLifetimeMax = 5;
            s.rateOverTime = c.rate;
            if (c.burst) s.bursts = {{0, c.burst}};
        });
        p.maxParticles = c.cap;  // as the coin effect does: cap, then play
        p.play();
        e.stepFrames(25);
        EXPECT_EQ(p.particleCount(), c.expected);
    }
}

using StopAndFinish = ParticleFixture;

TEST_F(StopAndFinish, StopEndsEmissionButLiveParticlesLiveOutTheirLives) {
    auto& p = system([](ParticleSystem& s) {
        s.rateOverTime = 50;
        s.startLifetimeMin = s.startLifetimeMax = 1;
    });
    e.stepFrames(25);  // half a second: about 25 alive
    int alive = p.particleCount();
    EXPECT_NEAR(alive, 25, 1);
    p.stop();
    EXPECT_FALSE(p.isEmitting());
    EXPECT_TRUE(p.isAlive());
    e.stepFrames(30);  // 1.1 s: the first ones have died, none were born
    EXPECT_GT(p.particleCount(), 0);
    EXPECT_LT(p.particleCount(), alive);
    e.stepFrames(21);  // the last one was born at 0.5 s with 1 s to live
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_FALSE(p.isAlive());
    EXPECT_TRUE(e.scene().find("Sparks"));  // no stop action: the object stays
}

TEST_F(StopAndFinish, StopAndClearEmptiesAtOnce) {
    auto& p = system([](ParticleSystem& s) { s.rateOverTime = 50; });
    e.stepFrames(10);
    p.stopAndClear();
    EXPECT_EQ(p.particleCount(), 0);
    e.stepFrames(10);
    EXPECT_EQ(p.particleCount(), 0);
}

TEST_F(StopAndFinish, ASystemThatIsToRemoveItsObjectGoesOnlyWhenItsLastParticleHasDied) {
    system([](ParticleSystem& s) {
        s.looping = false;
        s.duration = 0.2f;
        s.rateOverTime = 0;
        s.bursts = {{0, 20}};
        s.startLifetimeMin = s.startLifetimeMax = 0.5f;
        s.stopAction = StopAction::destroyObject;
    }, "Explosion");
    e.stepFrames(20);  // emission over at 0.2 s, particles alive until 0.5 s
    auto* found = e.scene().find("Explosion");
    ASSERT_TRUE(found);
    EXPECT_FALSE(found->getComponent<ParticleSystem>()->isEmitting());
    EXPECT_EQ(found->getComponent<ParticleSystem>()->particleCount(), 20);
    e.stepFrames(6);
    EXPECT_FALSE(e.scene().find("Explosion"));
}

TEST_F(StopAndFinish, PlayOnCreationOffWaitsForPlay) {
    auto& p = system([](ParticleSystem& s) {
        s.playOnAwake = false;
        s.rateOverTime = 50;
        s.stopAction = StopAction::destroyObject;  // never played: never finished
    });
    e.stepFrames(10);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_TRUE(e.scene().find("Sparks"));
    p.play();
    e.stepFrames(10);
    EXPECT_GT(p.particleCount(), 0);
}

TEST_F(StopAndFinish, ALoopingSystemBurstsAgainEveryCycle) {
    auto& p = system([](ParticleSystem& s) {
        s.duration = 0.5f;
        s.rateOverTime = 0;
        s.bursts = {{0.1f, 5}};
        s.startLifetimeMin = s.startLifetimeMax = 10;
    });
    e.stepFrames(50);  // cycles starting at 0, 0.5 → two bursts at 0.1 and 0.6
    EXPECT_EQ(p.particleCount(), 10);
}

using ParticleTime = ParticleFixture;

TEST_F(ParticleTime, SystemsStandStillAtTimeScaleZeroUnlessUnscaled) {
    auto& scaled = system([](ParticleSystem& s) {
        s.rateOverTime = 0;
        s.bursts = {{0, 1}};
        s.startSpeedMin = s.startSpeedMax = 1;
        s.coneAngle = 0;
    });
    auto& unscaled = system([](ParticleSystem& s) {
        s.rateOverTime = 0;
        s.bursts = {{0, 1}};
        s.startSpeedMin = s.startSpeedMax = 1;
        s.coneAngle = 0;
        s.useUnscaledTime = true;
    });
    e.stepFrames(5);
    Vec3 a = scaled.particles().at(0).position, b = unscaled.particles().at(0).position;
    e.clock().setTimeScale(0);
    e.stepFrames(10);
    EXPECT_EQ(scaled.particles().at(0).position, a);
    EXPECT_NEAR(unscaled.particles().at(0).position.z - b.z, 0.2f, 1e-4f);
}

TEST_F(ParticleTime, GravityPullsParticlesDownInWorldSpace) {
    auto& p = system([](ParticleSystem& s) {
        s.simulationSpace = SimulationSpace::world;
        s.rateOverTime = 0;
        s.bursts = {{0, 1}};
        s.startSpeedMin = s.startSpeedMax = 0;
        s.gravityModifier = 1;
        s.startLifetimeMin = s.startLifetimeMax = 5;
    });
    p.object().setPosition({0, 10, 0});
    e.stepFrames(50);
    // About half of g t² after a second (the first step only emits).
    EXPECT_NEAR(p.particles().at(0).position.y, 10 - 0.5f * 9.81f * 0.98f * 0.98f, 0.15f);
}

// --- collisions ---

struct Recorder : Behaviour {
    std::vector<std::string> hits;
    std::vector<std::pair<std::uint64_t, std::string>> frames;  // (frame, object) of each report
    void onParticleCollision(GameObject& other) override {
        hits.push_back(other.name());
        frames.emplace_back(clock().frameCount(), other.name());
    }
    bool eachObjectOncePerFrame() const {
        auto sorted = frames;
        std::sort(sorted.begin(), sorted.end());
        return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
    }
};

struct CollisionFixture : ParticleFixture {
    void SetUp() override { e.addSubsystem<Physics>(); }

    GameObject& wall(std::string name, Vec3 at, bool withBody) {
        auto& root = e.scene().createObject(name);
        root.setPosition(at);
        auto& part = e.scene().createObject(name + " hull", &root);
        part.addComponent<BoxCollider>().size = {4, 4, 0.5f};
        if (withBody) root.addComponent<Rigidbody>().isKinematic = true;
        return root;
    }

    ParticleSystem& spray(Recorder*& recorder) {
        auto& p = system([](ParticleSystem& s) {
            s.simulationSpace = SimulationSpace::world;
            s.rateOverTime = 200;
            s.startSpeedMin = s.startSpeedMax = 10;
            s.coneAngle = 5;
            s.radius = 0;
            s.startLifetimeMin = s.startLifetimeMax = 2;
            s.collision = true;
            s.lifetimeLoss = 1;
        }, "Flames");
        recorder = &p.object().addComponent<Recorder>();
        return p;
    }
};

using ParticleCollisions = CollisionFixture;

TEST_F(ParticleCollisions, EachCollidingObjectIsReportedOncePerFrameByItsRigidBodysObject) {
    wall("Robot", {0, 0, 3}, true);
    Recorder* rec = nullptr;
    auto& p = spray(rec);
    e.stepFrames(30);
    // The first particles reach the wall after about 0.28 s (14 frames); from then on several
    // hit every frame, yet each frame brings one report, naming the rigid body's object.
    EXPECT_TRUE(rec->eachObjectOncePerFrame());
    EXPECT_GE(rec->hits.size(), 15u);
    EXPECT_LE(rec->hits.size(), 17u);
    for (const auto& h : rec->hits) EXPECT_EQ(h, "Robot");
    // Particles that hit die (lifetime loss 1): none get past the wall.
    for (const auto& q : p.particles()) EXPECT_LT(q.position.z, 3.0f);
}

TEST_F(ParticleCollisions, TwoObjectsHitInOneFrameAreEachReported) {
    wall("Left", {-1, 0, 3}, true);
    wall("Post", {1.2f, 0, 2.5f}, false);  // no rigid body: its collider's own object is named
    Recorder* rec = nullptr;
    auto& p = spray(rec);
    p.coneAngle = 30;
    e.stepFrames(30);
    bool left = false, post = false;
    for (const auto& h : rec->hits) {
        left = left || h == "Left";
        post = post || h == "Post hull";
    }
    EXPECT_TRUE(left);
    EXPECT_TRUE(post);
    EXPECT_TRUE(rec->eachObjectOncePerFrame());
}

TEST_F(ParticleCollisions, WithoutCollisionParticlesPassThrough) {
    wall("Robot", {0, 0, 3}, true);
    Recorder* rec = nullptr;
    auto& p = spray(rec);
    p.collision = false;
    e.stepFrames(30);
    EXPECT_TRUE(rec->hits.empty());
    bool beyond = false;
    for (const auto& q : p.particles()) beyond = beyond || q.position.z > 3.5f;
    EXPECT_TRUE(beyond);
}

}  // namespace
}  // namespace gearbrawl::engine
