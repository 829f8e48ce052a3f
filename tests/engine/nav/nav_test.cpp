// Navigation agents and sampling on a mesh built from the scene's static colliders.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/engine.h"
#include "engine/nav/nav.h"
#include "engine/physics/physics.h"

namespace gearbrawl::engine {
namespace {

// A 40 x 40 floor with a wall across the middle that leaves a gap at x > 12.
class NavMesh : public ::testing::Test {
protected:
    // Members are initialised in declaration order, and the two references below are built from
    // this engine, so it must stay above them.
    Engine engine;
    Navigation& nav = engine.addSubsystem<Navigation>();
    GameObject& agentObject = engine.scene().createObject("critter");
    NavMeshAgent* agent = nullptr;

    void SetUp() override {
        engine.addSubsystem<Physics>();
        nav.bind(engine);
        solid("floor", {0, -0.5f, 0}, {40, 1, 40});
        // Spans x from -20 to 12 and z from -0.5 to 0.5. The floor ends at x = 20, so the gap is 8
        // wide.
        solid("wall", {-4, 1, 0}, {32, 2, 1});
        agentObject.setPosition({0, 0, -10});
        box(agentObject, {0.5f, 0.5f, 0.5f});  // carried by the agent, so not part of the level
        agent = &agentObject.addComponent<NavMeshAgent>();
        agent->speed = 5;
        engine.stepFrames(1);
    }
    void solid(const char* name, Vec3 at, Vec3 size) {
        GameObject& o = engine.scene().createObject(name);
        o.setPosition(at);
        box(o, size);
    }
    static void box(GameObject& o, Vec3 size) { o.addComponent<BoxCollider>().size = size; }
};

TEST_F(NavMesh, AnAgentReachesAGoalAroundAnObstacle) {
    ASSERT_TRUE(agent->setDestination({0, 0, 10}));
    EXPECT_TRUE(agent->hasPath);
    EXPECT_GT(agent->remainingDistance, 20 + 2);  // the way round is longer than the straight 20
    bool crossedThroughWall = false;
    int frames = 0;
    // The cap ends the loop if the agent gets stuck: 1000 frames of 0.02 s at speed 5 are 100
    // units, far more than the detour needs.
    while (agent->hasPath && frames < 1000) {
        engine.stepFrames(1);
        ++frames;
        Vec3 p = agentObject.position();
        // The band is the wall's own thickness, and x = 12 is its open end, so a position inside
        // both lies within the wall.
        if (std::abs(p.z) < 0.5f && p.x < 12) crossedThroughWall = true;
    }
    EXPECT_FALSE(agent->hasPath);
    EXPECT_EQ(agent->remainingDistance, 0);
    EXPECT_LT(distance(agentObject.position(), {0, 0, 10}), 0.3f);
    EXPECT_FALSE(crossedThroughWall);
    // The straight 20 units at 5 per second take 4 s, or 200 frames at 50 a second; arriving
    // sooner would mean a jump or excess speed.
    EXPECT_GT(frames, 20 * 50 / 5 / 1);  // at 5 units per second it took its time
}

TEST_F(NavMesh, HasPathHoldsFromTheDestinationUntilArrivalOnly) {
    agent->setDestination({5, 0, -10});
    EXPECT_TRUE(agent->hasPath);
    EXPECT_NEAR(agent->remainingDistance, 5, 0.3f);
    engine.stepFrames(25);  // 0.5 s at 5 per second: halfway
    EXPECT_TRUE(agent->hasPath);
    EXPECT_NEAR(agent->remainingDistance, 2.5f, 0.3f);
    // 40 frames are 0.8 s, enough for 4 units where about 2.5 remain.
    engine.stepFrames(40);
    EXPECT_FALSE(agent->hasPath);
}

TEST_F(NavMesh, AgentsStandStillAtTimeScaleZero) {
    agent->setDestination({5, 0, -10});
    engine.clock().setTimeScale(0);
    Vec3 before = agentObject.position();
    engine.stepFrames(20);
    EXPECT_EQ(agentObject.position(), before);
    // The path outlasts the pause, so the agent still has its goal when time runs again.
    EXPECT_TRUE(agent->hasPath);
}

TEST_F(NavMesh, BadDestinationsLeaveTheAgentWithoutAPath) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Beyond the floor's edge at z = 20, far below it, and two that are not finite.
    const Vec3 bad[] = {{0, 0, 100}, {0, -50, 0}, {inf, inf, inf}, {nan, 0, 0}};
    for (Vec3 b : bad) {
        // A valid path comes first, so the checks below show that a refused goal also drops the
        // old path.
        agent->setDestination({5, 0, -10});
        EXPECT_FALSE(agent->setDestination(b));
        EXPECT_FALSE(agent->hasPath);
        EXPECT_EQ(agent->remainingDistance, 0);
        engine.stepFrames(2);
    }
}

TEST_F(NavMesh, SamplingFindsTheNearestPointOrGivesADefinedMiss) {
    NavMeshHit hit;
    ASSERT_TRUE(nav.samplePosition({3, 2, 5}, hit, 5, navAreas::walkable));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.x, 3, 0.3f);
    EXPECT_NEAR(hit.position.y, 0, 0.3f);
    EXPECT_NEAR(hit.position.z, 5, 0.3f);

    struct Miss {
        Vec3 at;
        float radius;
        int mask;
    };
    // In turn: 60 units past the floor's edge with a reach of 20, a mask that admits no area, a
    // NaN centre, and a negative radius.
    const Miss misses[] = {{{0, 0, 80}, 20, navAreas::walkable},
                           {{3, 0, 5}, 5, 0},
                           {{std::numeric_limits<float>::quiet_NaN(), 0, 0}, 5, navAreas::walkable},
                           {{3, 0, 5}, -1, navAreas::walkable}};
    for (const auto& m : misses) {
        // The same hit is reused and still holds the earlier success, so a miss has to overwrite
        // it.
        EXPECT_FALSE(nav.samplePosition(m.at, hit, m.radius, m.mask));
        EXPECT_FALSE(hit.hit);
        EXPECT_FALSE(isFinite(hit.position));
        EXPECT_FALSE(agent->setDestination(hit.position));  // the critter sets it anyway: no path, no crash
    }
}

TEST_F(NavMesh, TheMeshIsRebuiltWhenLevelGeometryChanges) {
    int before = nav.buildCount();
    ASSERT_TRUE(agent->setDestination({0, 0, 10}));
    // A mesh not yet built is built once by the request; one already built is reused, leaving the
    // count alone.
    EXPECT_EQ(nav.buildCount(), before == 0 ? 1 : before);
    solid("block", {16, 1, 0}, {8, 2, 1});  // closes the gap
    engine.stepFrames(2);
    // Either outcome passes: the goal is refused, or the path stops at least 0.5 short of it.
    // Corners are read only after an accepted request.
    EXPECT_FALSE(agent->setDestination({0, 0, 10}) && distance(agent->corners().back(), {0, 0, 10}) < 0.5f);
}

}  // namespace
}  // namespace gearbrawl::engine
