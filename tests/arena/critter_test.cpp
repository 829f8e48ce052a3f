// The fleeing critter on a real navigation mesh, stepped frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "arena/runAway.h"
#include "common/names.h"
#include "common/tags.h"
#include "engine/audio/audio.h"
#include "engine/console/runner.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"

namespace gearbrawl::testing {
namespace {

using engine::Vec3;

// Checks how the critter flees, gets caught and disappears by running it in a small headless world
// and reading its agent, animation and scene afterwards. The cases build a fresh CritterWorld,
// place robots and, where a flight is due, ask expectedGoal for its goal before stepping, because
// the step uses up the random draw that the helper repeats on a copy. The agent's destination is
// then compared with that goal. The catch tests rely on trigger overlaps instead: place, step,
// inspect.
constexpr float inf = std::numeric_limits<float>::infinity();

// A floor with its navigation mesh, and a critter at its middle with its clips, body, feathers
// and gobble.
class CritterWorld {
public:
    engine::HeadlessRunner runner;
    // Refers into `runner`, so `runner` must stay declared first: members are initialised in
    // declaration order.
    engine::Engine& e = runner.engine();
    // The scene owns the critter and its children, so these raw pointers hold only until the
    // critter is removed. Once the gobble has ended in the catch test they must not be used, which
    // is why that test looks the critter up by name.
    engine::GameObject* critter = nullptr;
    runAway* bird = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    engine::Animation* anim = nullptr;
    engine::ParticleSystem* feathers = nullptr;
    engine::GameObject* body = nullptr;

    CritterWorld() {
        e.addSubsystem<engine::Physics>();
        engine::Audio::of(e);
        e.ensureSubsystem<engine::Navigation>().bind(e);
        engine::GameObject& floor = e.scene().createObject("Floor");
        floor.setPosition({0, -0.5f, 0});
        // One unit thick and centred at y = -0.5, so the walkable top lies at y = 0; it reaches 45
        // units from the origin along x and z.
        floor.addComponent<engine::BoxCollider>().size = {90, 1, 90};
        makeCritter({0, 0, 0});
        runner.step(1);
    }

    void makeCritter(Vec3 at) {
        critter = &e.scene().createObject("Critter");
        critter->setPosition(at);
        auto& box = critter->addComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = {0.6f, 0.6f, 0.6f};
        box.center = {0, 0.3f, 0};
        box.navigationStatic = false;
        // A second trigger that reaches further sideways than the box. A robot driving over the
        // critter enters both, which the caught-once test depends on.
        auto& reach = critter->addComponent<engine::SphereCollider>();
        reach.isTrigger = true;
        reach.radius = 0.6f;
        reach.navigationStatic = false;
        critter->addComponent<engine::AudioSource>();
        agent = &critter->addComponent<engine::NavMeshAgent>();
        anim = &critter->addComponent<engine::Animation>();
        for (const char* name : {runAway::runClip, runAway::idleClip}) {
            auto clip = std::make_shared<engine::AnimationClip>();
            clip->name = name;
            clip->loop = true;
            // Scale 1 at both ends leaves the critter's shape alone; the clips are there so that
            // isPlaying can tell running from idling by name.
            clip->add("", "scale.y", engine::AnimationCurve::linear({{0, 1}, {1, 1}}));
            anim->clips.push_back(clip);
        }
        // With automatic playing off, here and for the feathers, a clip or puff found playing was
        // started by the critter's own code.
        anim->playAutomatically = false;
        body = &e.scene().createObject("Body", critter);
        engine::GameObject& puff = e.scene().createObject("Feathers", critter);
        feathers = &puff.addComponent<engine::ParticleSystem>();
        feathers->playOnAwake = false;
        feathers->looping = false;
        bird = &critter->addComponent<runAway>();
        bird->anim = engine::Ref<engine::Animation>(anim);
        bird->mesh = engine::ObjectRef(body);
        bird->feathers = engine::Ref<engine::ParticleSystem>(feathers);
        // Half a second of silence: 22050 samples at 44100 a second. The catch test looks 0.4 s
        // and 0.6 s into it, so a change of length has to be matched there.
        bird->gobble = std::make_shared<engine::AudioClip>("gobble", std::vector<float>(44100 / 2), 1, 44100);
    }

    // Makes a bare object with a robot's name and tag but no collider or body: it can scare the
    // critter, not touch it. Any number other than 1 gives Player 2's robot.
    engine::GameObject& robot(int player, Vec3 at) {
        engine::GameObject& r = e.scene().createObject(std::string(player == 1 ? names::robot1 : names::robot2));
        r.setTag(std::string(player == 1 ? tags::player1 : tags::player2));
        r.setPosition(at);
        return r;
    }

    // Where the critter's next flight from a robot at `from` must lead: the same draw from the
    // same random source, sampled the same way (the goal itself when the sample fails).
    Vec3 expectedGoal(Vec3 from) {
        // Drawing from a copy leaves the critter's own source where it was, so its next flight
        // gets the same numbers. After that flight's step the source has moved on, and a call
        // predicts the following flight instead.
        engine::Random copy = bird->goalSource();
        Vec3 d = (critter->position() - from).normalized();
        Vec3 goal = critter->position() + d * runAway::awayStep + copy.insideUnitSphere() * runAway::goalScatter;
        engine::NavMeshHit hit;
        return e.ensureSubsystem<engine::Navigation>().samplePosition(goal, hit, runAway::sampleRadius, 1)
                   ? hit.position
                   : goal;
    }
};

// The critter stands at the origin, so a robot's distance is the length of its position: {0, 0,
// -25} is exactly 25 away.
struct FleeCase {
    const char* name;
    Vec3 p1, p2;
    int fleesFrom;  // 0: stays
};

TEST(Critter, Flees) {
    const FleeCase cases[] = {{"exactly 25 from both stays", {25, 0, 0}, {0, 0, -25}, 0},
                              {"Player 1 nearer", {10, 0, 0}, {0, 0, 20}, 1},
                              {"Player 2 nearer", {0, 0, 20}, {10, 0, 0}, 2},
                              {"a tie flees Player 2", {10, 0, 0}, {-10, 0, 0}, 2},
                              {"just inside 25", {24.99f, 0, 0}, {0, 0, -60}, 1}};
    for (const FleeCase& c : cases) {
        SCOPED_TRACE(c.name);
        CritterWorld w;
        w.robot(1, c.p1);
        w.robot(2, c.p2);
        // Left empty when the critter should stay, which selects the idle checks below.
        std::optional<Vec3> want;
        if (c.fleesFrom) want = w.expectedGoal(c.fleesFrom == 1 ? c.p1 : c.p2);
        w.runner.step(1);
        if (!want) {
            EXPECT_FALSE(w.agent->hasPath);
            EXPECT_TRUE(w.anim->isPlaying(runAway::idleClip));
            continue;
        }
        EXPECT_TRUE(w.agent->hasPath);
        EXPECT_TRUE(w.anim->isPlaying(runAway::runClip));
        EXPECT_LT(engine::distance(w.agent->destination, *want), 1e-3f);
    }
    // With a path, a robot coming closer sets no new goal.
    CritterWorld w;
    ASSERT_TRUE(w.agent->setDestination({0, 0, 30}));
    Vec3 goal = w.agent->destination;
    // Three units is well inside the flight distance, so without the path set above the critter
    // would pick a goal here.
    w.robot(1, {3, 0, 0});
    w.runner.step(5);
    EXPECT_TRUE(w.agent->hasPath);
    EXPECT_EQ(w.agent->destination, goal);
}

// An absent robot reads as infinitely far, so the one that is there counts as nearer, and with
// both absent neither is close enough to flee from.
TEST(Critter, MissingRobotsCountAsFar) {
    struct Case {
        const char* name;
        bool p1, p2;
        int fleesFrom;
    } cases[] = {{"only Player 1 there", true, false, 1},
                 {"only Player 2 there", false, true, 2},
                 {"neither there: wanders", false, false, 0}};
    const Vec3 near1{8, 0, 0}, near2{0, 0, 12};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CritterWorld w;
        if (c.p1) w.robot(1, near1);
        if (c.p2) w.robot(2, near2);
        std::optional<Vec3> want;
        if (c.fleesFrom) want = w.expectedGoal(c.fleesFrom == 1 ? near1 : near2);
        w.runner.step(1);
        // Exact comparison works because each robot lies on one axis from the origin, so 8 and 12
        // come out without rounding.
        EXPECT_EQ(w.bird->distance1, c.p1 ? 8.0f : inf);
        EXPECT_EQ(w.bird->distance2, c.p2 ? 12.0f : inf);
        if (want)
            EXPECT_LT(engine::distance(w.agent->destination, *want), 1e-3f);
        else
            EXPECT_FALSE(w.agent->hasPath);
    }
    // A robot right on the critter gives no direction: the goal is the random point alone.
    CritterWorld w;
    w.robot(1, w.critter->position());
    Vec3 want = w.expectedGoal(w.critter->position());
    w.runner.step(1);
    EXPECT_EQ(w.bird->distance1, 0);
    EXPECT_TRUE(std::isfinite(w.agent->destination.x) && std::isfinite(w.agent->destination.z));
    EXPECT_LT(engine::distance(w.agent->destination, want), 1e-3f);
}

// The critter stands about 355 units beyond the floor's edge with a robot 5 units away, so it
// wants to flee but finds no mesh. With no path it draws again on the next frame, so the second
// goal has to be computed after the first step.
TEST(Critter, FailedSampleLeavesNoPath) {
    CritterWorld w;
    // Far off the mesh: no sample round any goal finds it.
    w.critter->setPosition({400, 0, 400});
    w.robot(2, {405, 0, 400});
    Vec3 first = w.expectedGoal({405, 0, 400});
    w.runner.step(1);
    EXPECT_EQ(w.agent->destination, first);  // the goal itself, not a point at infinity
    EXPECT_FALSE(w.agent->hasPath);
    Vec3 second = w.expectedGoal({405, 0, 400});
    w.runner.step(1);
    EXPECT_EQ(w.agent->destination, second);  // tried again
    EXPECT_NE(second, first);
}

TEST(Critter, CaughtOnceAndRemovedAfterTheGobble) {
    CritterWorld w;
    // A robot's body (a rigid body under its tagged root) drives over the critter, entering its
    // body and its reach, two trigger volumes, in the same step.
    engine::GameObject& r = w.robot(1, {0, 0.5f, -3});
    r.addComponent<engine::Rigidbody>();
    engine::GameObject& hull = w.e.scene().createObject(std::string(names::body), &r);
    hull.setTag(std::string(tags::player1));
    // Two units long, so with the robot at z = -3 it covers z from -4 to -2, clear of a reach that
    // ends at 0.6. Moved to z = 0 it overlaps both triggers.
    hull.addComponent<engine::BoxCollider>().size = {1.5f, 1, 2};
    // Holds the critter still; a robot 3 units away would otherwise send it running before being
    // moved onto it.
    w.bird->myNMagent.get()->isStopped = true;
    w.runner.step(1);
    ASSERT_FALSE(w.bird->caught);
    r.setPosition({0, 0.5f, 0});
    w.runner.step(2);
    // Still there while its gobble plays (looked up again: a removed critter would be gone).
    engine::GameObject* critter = w.e.scene().find("Critter");
    ASSERT_NE(critter, nullptr);
    ASSERT_TRUE(w.bird->caught);
    EXPECT_FALSE(critter->getComponent<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(w.body->activeSelf());
    EXPECT_TRUE(w.feathers->isPlaying());
    std::vector<engine::VoiceParams> voices;
    critter->getComponent<engine::AudioSource>()->collectVoices(voices, nullptr, engine::Audio::of(w.e).mixer());
    // One voice although two triggers were entered: the gobble was not layered over itself.
    EXPECT_EQ(voices.size(), 1u);
    // 0.4 s falls short of the half-second gobble; the 0.2 s that follow take the total past its
    // end.
    w.runner.runSeconds(0.4);
    EXPECT_NE(w.e.scene().find("Critter"), nullptr);
    w.runner.runSeconds(0.2);
    EXPECT_EQ(w.e.scene().find("Critter"), nullptr);
}

// The crate has a body and a collider on top of the critter, as the robot's hull did, so the tag
// is what keeps it from catching.
TEST(Critter, OnlyAnOwnerTagCatches) {
    CritterWorld w;
    engine::GameObject& crate = w.e.scene().createObject("Crate");
    crate.setTag(std::string(tags::hitable));
    crate.setPosition({0, 0.5f, 0});
    crate.addComponent<engine::Rigidbody>();
    crate.addComponent<engine::BoxCollider>();
    w.runner.step(3);
    EXPECT_FALSE(w.bird->caught);
    EXPECT_TRUE(w.body->activeSelf());
}

}  // namespace
}  // namespace gearbrawl::testing
