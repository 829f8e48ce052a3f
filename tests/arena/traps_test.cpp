// The traps' rules on the real roof with real robots: the needles' rhythm, their entry sound and
// interval sting; the pipe's whole-second pauses and one-second bursts; the timer one trap shares
// among robots; whom spikes hurt; pits that free a robot for good; what kill volumes remove and
// that a death counts once; timed self-removal.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "arena/DestroyOnContact.h"
#include "arena/Fall.h"
#include "arena/Firepipe.h"
#include "arena/SelfDestruct.h"
#include "arena/SpikeTrap.h"
#include "arena/Spikes.h"
#include "content/trap_sounds.h"
#include "traps_fixture.h"

namespace gearbrawl::testing {
namespace {

using engine::GameObject;
using engine::Vec3;
namespace sounds = content::trapSounds;

// Drives traps frame by frame and reads what they did from robot health, colliders, sounds,
// constraints and scores. The tests take a start time after a trap's first frame, step to one
// frame before an expected change, then step across it, so an error of a single frame shows.
// Fixture helpers reach into the trap's components and measure damage as health missing from 100.
// GoogleTest makes a new fixture for each test, but the rows of a table share one scene, so those
// loops reset health and clear their objects away before the next row.
constexpr double frame = 1.0 / testing::framesPerSecond;

const content::JetLook testJet{.core = engine::Color::white(), .tail = engine::Color::white(), .length = 3,
                               .width = 6};

class Traps : public testing::TrapArena {
protected:
    // Both accessors look only at the object passed in and dereference the result unchecked, so
    // pass the trap's root, not a child.
    SpikeTrap& needles(GameObject& trap) { return *trap.getComponent<SpikeTrap>(); }
    engine::BoxCollider& box(GameObject& trap) { return *trap.getComponent<engine::BoxCollider>(); }
    // A raised plate that stays up: its rhythm is far longer than any test.
    GameObject& raisedNeedles(float damage, float interval = 1) {
        // The 1000 is the number of seconds between toggles, so the plate can't sink in the middle
        // of a test.
        GameObject& trap = traps().needleTrap("Test Needles", {0, 0, 0}, 6, 1000, damage);
        // The trap gets its first frame while still down; goUp then raises it by hand instead of
        // waiting out its rhythm.
        runner.step(1);
        needles(trap).goUp();
        needles(trap).damageSpeed = interval;
        return trap;
    }
    // Writes the field directly, so both robots must exist when this is called. The 100 has to
    // match the one in lost().
    void resetHealth() {
        for (int p : {1, 2}) health(p).health = 100;
    }
    // Gives true damage only if the robot stood at 100 when the measurement began; call
    // resetHealth first when a scene is used again.
    float lost(int p) { return 100 - health(p).health; }
};

}  // namespace
}  // namespace gearbrawl::testing

// The suites are named after the traps; the classes of the same names are gb::Firepipe and so on.
namespace trap_rules {
namespace {

namespace gb = gearbrawl;
namespace engine = gearbrawl::engine;
namespace names = gearbrawl::names;
namespace sounds = gearbrawl::content::trapSounds;
using engine::GameObject;
using engine::Vec3;
using gearbrawl::testing::testJet;
using gearbrawl::testing::frame;
using Traps = gearbrawl::testing::Traps;
using NeedleTrap = Traps;
using TrapTimer = Traps;
using Firepipe = Traps;
using Spikes = Traps;
using Fall = Traps;
using KillVolume = Traps;
using SelfDestruct = Traps;
constexpr int framesPerSecond = gearbrawl::testing::framesPerSecond;

// With a speed of 2 the needles toggle 2, 4, 6 and 8 s after the first frame: odd phases end up
// raised, even ones sunk. The collider must follow the state, because a sunk plate has to let
// robots pass unhurt.
TEST_F(NeedleTrap, StartsDownAndTogglesEverySpeed) {
    GameObject& trap = traps().needleTrap("Test Needles", {0, 0, 0}, 3, 2, 1);
    GameObject& spikes = *trap.findChild("Needles");
    auto& anim = *trap.getComponent<engine::Animation>();
    runner.step(1);
    const double t0 = now();
    EXPECT_FALSE(needles(trap).isUp);
    EXPECT_FALSE(box(trap).enabled());
    for (int phase = 1; phase <= 4; ++phase) {
        SCOPED_TRACE(phase);
        const bool up = phase % 2 == 1;
        stepTo(t0 + phase * 2 - frame);
        // One frame before the toggle the state is still that of the previous phase, hence the
        // negation.
        EXPECT_EQ(needles(trap).isUp, !up) << "a frame early";
        runner.step(1);
        EXPECT_EQ(needles(trap).isUp, up);
        EXPECT_EQ(box(trap).enabled(), up);
        EXPECT_TRUE(anim.isPlaying(up ? gb::SpikeTrap::showClip : gb::SpikeTrap::hideClip));
        // Half a second lets the clip finish and is well short of the 2 s phase, so the next
        // stepTo still lies ahead.
        runner.step(framesPerSecond / 2);
        EXPECT_NEAR(spikes.localPosition().y, up ? 0.0f : -0.55f, 1e-4f) << "the clip has run";
    }
}

// Entering and staying are separate: entry plays the sound, and the stings come from the steps
// spent inside. At 3 a sting the health goes 100, 97, 94.
TEST_F(NeedleTrap, EnterSoundsStayHurtsOncePerInterval) {
    GameObject& trap = raisedNeedles(3);
    runner.step(1);
    EXPECT_FALSE(soundingFrom(trap, sounds::needles));
    moveTo(1, 0, 0);
    EXPECT_TRUE(soundingFrom(trap, sounds::needles));
    EXPECT_EQ(health(1).health, 100) << "entering only sounds";
    runner.step(1);
    EXPECT_FLOAT_EQ(health(1).health, 97) << "the first step inside stings";
    const double hitAt = now();
    // The next hit needs the time to be past hitAt + 1, not equal to it, so the sting lands one
    // frame later than the plain interval suggests.
    stepTo(hitAt + 1);
    EXPECT_FLOAT_EQ(health(1).health, 97) << "not at the interval's end itself";
    runner.step(1);
    EXPECT_FLOAT_EQ(health(1).health, 94) << "the frame after it";
    EXPECT_EQ(health(2).health, 100);
}

// The robot stands on the spot before the needles come up at 1.5 s. Raising them must count as an
// entry even though the robot itself never moved in.
TEST_F(NeedleTrap, SunkNeedlesNeitherHurtNorSound) {
    GameObject& trap = traps().needleTrap("Test Needles", {0, 0, 0}, 6, 1.5f, 5);
    runner.step(1);
    const double t0 = now();
    moveTo(1, 0, 0);
    stepTo(t0 + 1.5 - frame);
    EXPECT_EQ(health(1).health, 100);
    EXPECT_FALSE(soundingFrom(trap, sounds::needles));
    // Rising under a hull that waits there: it enters then, hears the needles and is stung.
    runner.step(1);
    ASSERT_TRUE(needles(trap).isUp);
    // The frame after the rise is for the contact and its sound, the one after that for the first
    // sting of 5.
    runner.step(1);
    EXPECT_TRUE(soundingFrom(trap, sounds::needles));
    runner.step(1);
    EXPECT_FLOAT_EQ(health(1).health, 95);
}

// One trap, one next-hit time: two robots in it are stung no more often than one alone (spikes
// still bite each robot on its way in).
TEST_F(TrapTimer, IsSharedByBothRobots) {
    struct Row {
        const char* trap;
        std::function<GameObject&()> build;
        float entryHit;  // dealt to each robot on entering, outside the timer
    };
    const Row rows[] = {
        {"needles",
         [this]() -> GameObject& {
             // One point a sting makes the damage total equal to the number of stings.
             GameObject& trap = raisedNeedles(1, 0.25f);
             return trap;
         },
         0},
        {"fire pipe",
         [this]() -> GameObject& {
             // With pauses and bursts of one second each, the flames burn from about 1 s to 2 s,
             // and the next burst would start near 3 s, after the 2.5 s measured here.
             GameObject& pipe = traps().firePipe("Test Pipe", {0, 0, 0}, {-90, 0, 0}, testJet, 1, 1, 1);
             pipe.getComponent<gb::Firepipe>()->damageSpeed = 0.25f;
             return pipe;
         },
         0},
        {"spikes",
         [this]() -> GameObject& {
             // The last two numbers are the damage on contact, 5, and the damage of a stay bite,
             // 1. Only the stay bites obey the timer, so the contact damage is listed separately
             // as entryHit.
             GameObject& bed = traps().spikeBed("Test Spikes", {0, 0, 0}, {6, 6}, 0, 5, 1);
             bed.findChild("Spikes")->getComponent<gb::Spikes>()->damageTime = 0.25f;
             return bed;
         },
         5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.trap);
        float taken[2] = {};
        // The same kind of trap is measured with one robot and then with two. It is built anew for
        // each run so that no next-hit time carries over.
        for (int robots : {1, 2}) {
            resetHealth();
            GameObject& trap = row.build();
            stage(1, -1.4f, 0);
            if (robots == 2) stage(2, 1.4f, 0);
            runner.step(framesPerSecond * 5 / 2);  // the pipe bursts once in this time
            // Robot 2 stays parked in the first run and adds 0 to the sum.
            taken[robots - 1] = lost(1) + lost(2);
            // The trap goes and the robots are parked clear of the spot, so the next run starts
            // with a real entry.
            e.scene().destroy(trap);
            park(1, -3, 10);
            park(2, 3, 10);
        }
        EXPECT_GE(taken[0] - row.entryHit, 3) << "a few stings in the time";
        // If n timed stings fall in the run, one robot on the spikes loses 5 + n and two lose 10 +
        // n together, a difference of one entryHit. Separate timers would give 10 + 2n. For the
        // other two traps entryHit is 0, so the totals must be equal.
        EXPECT_FLOAT_EQ(taken[1], taken[0] + row.entryHit);
    }
}

// The minimum can be drawn and the maximum can't: 2 to 5 gives 2, 3 or 4. When the maximum isn't
// above the minimum, as in 3 to 3 or 5 to 2, the pause is the minimum.
TEST_F(Firepipe, PauseInWholeSeconds) {
    struct Row {
        int min, max;
        std::set<int> pauses;  // every one of them comes, nothing else
    } rows[] = {{2, 5, {2, 3, 4}}, {3, 3, {3}}, {5, 2, {5}}, {4, 5, {4}}};
    // The component needs no collider or flames here, because no frame is run and drawPause is
    // called directly.
    auto& pipe = e.scene().createObject("Bare Pipe").addComponent<gb::Firepipe>();
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.min << " to " << row.max);
        pipe.minWaitTime = row.min;
        pipe.maxWaitTime = row.max;
        std::set<int> seen;
        // Forty seeds with ten draws each give 400 pauses a row, plenty for each of at most three
        // values to turn up. Fixed seeds keep the outcome repeatable.
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            pipe.seed = static_cast<int>(seed);
            pipe.reseed();
            for (int i = 0; i < 10; ++i) seen.insert(pipe.drawPause());
        }
        // Comparing whole sets catches a missing value as well as one out of range.
        EXPECT_EQ(seen, row.pauses);
    }
}

TEST_F(Firepipe, BurstLastsExactlyOneSecond) {
    GameObject& pipe = traps().firePipe("Test Pipe", {0, 0, 0}, {-90, 0, 0}, testJet, 3, 3, 10);
    GameObject& flames = *pipe.child(0);
    runner.step(1);
    const double t0 = now();
    for (int burst = 0; burst < 2; ++burst) {
        SCOPED_TRACE(burst);
        // A pause of 3 s and a burst of 1 s make a cycle of 4 s, so the bursts start at t0 + 3 and
        // t0 + 7 and end at t0 + 4 and t0 + 8.
        const double start = t0 + 3 + burst * 4;
        stepTo(start - frame);
        EXPECT_FALSE(box(pipe).enabled());
        EXPECT_FALSE(flames.activeSelf());
        // Silence is asked for only ahead of the first burst, when the pipe has not sounded yet.
        if (burst == 0) {
            EXPECT_FALSE(soundingFrom(pipe, sounds::burst));
        }
        runner.step(1);
        EXPECT_TRUE(box(pipe).enabled());
        EXPECT_TRUE(flames.activeSelf());
        EXPECT_TRUE(soundingFrom(pipe, sounds::burst));
        stepTo(start + 1 - frame);
        EXPECT_TRUE(box(pipe).enabled());
        runner.step(1);
        EXPECT_FALSE(box(pipe).enabled());
        EXPECT_FALSE(flames.activeSelf());
    }
}

// The tag on the spikes' parent names the owner, whose robot is spared. A parent with another tag,
// or no parent at all, leaves both robots open to harm.
TEST_F(Spikes, HurtByOwner) {
    struct Row {
        const char* parent;  // the parent's tag; nullptr: no parent
        bool hurts1, hurts2;
    } rows[] = {{"Player", false, true}, {"Player2", true, false}, {"Hitable", true, true}, {nullptr, true, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.parent ? row.parent : "no parent");
        GameObject& bed = traps().spikeBed("Test Spikes", {0, 0, 0}, {4, 4}, 0, 5, 1);
        // Looked up before the spikes may be detached below, since findChild on the bed could not
        // reach them afterwards.
        GameObject& spikes = *bed.findChild("Spikes");
        if (row.parent)
            bed.setTag(row.parent);
        else
            spikes.setParent(nullptr);
        auto& source = *spikes.getComponent<engine::AudioSource>();
        runner.step(1);
        for (int p : {1, 2}) {
            SCOPED_TRACE(p);
            const bool hurts = p == 1 ? row.hurts1 : row.hurts2;
            resetHealth();
            // Silenced first so that isPlaying afterwards speaks for this robot's contact alone.
            source.stop();
            spikes.getComponent<gb::Spikes>()->timeTillHit = 0;  // the other robot's bites are not this one's
            moveTo(p, 0, 0);
            EXPECT_FLOAT_EQ(health(p).health, hurts ? 95 : 100) << "the bite on contact";
            EXPECT_EQ(source.isPlaying(), hurts);
            // In 1.5 s two stay bites of 1 fit, at once and after a second, so 95 becomes 93; a
            // third would need more than 2 s.
            runner.step(framesPerSecond * 3 / 2);
            EXPECT_FLOAT_EQ(health(p).health, hurts ? 93 : 100) << "a stay bite at once, one a second later";
            park(p, p == 1 ? -3.0f : 3.0f, 10);
        }
        // Something with the other owner's tag but no hit points: a shot in flight.
        source.stop();
        // The tag is one these spikes would hurt, so only the lack of hit points can explain the
        // silence. The null test must come first, as a string_view can't be made from a null
        // pointer.
        GameObject& s = shot("Shot", row.parent && std::string_view(row.parent) == "Player" ? "Player2" : "Player",
                             {0, 0.5f, 0});
        runner.step(3);
        EXPECT_FALSE(source.isPlaying());
        e.scene().destroy(s);
        // Destroyed in their own right because in the row without a parent they no longer hang
        // under the bed and would outlive it.
        e.scene().destroy(spikes);
        e.scene().destroy(bed);
        runner.step(1);
    }
}

// The owner tag is read from the collider that enters, while the body that gets freed is the one
// on that collider's root.
TEST_F(Fall, FreesEveryConstraintForGood) {
    traps().fallEdge("Test Pit Edge", {{0, 0}, {5, 5}});
    auto& body = *robot(1)->getComponent<engine::Rigidbody>();
    // Starts from constraints that are not empty, so finding none later proves a change.
    body.constraints = engine::constraints::freezeRotation | engine::constraints::freezePositionY;
    // Things with an owner tag but no body on their root, and an untagged body, keep theirs.
    GameObject& shell = e.scene().createObject("Shell");
    shell.setPosition({0, 0.5f, 0});
    auto& shellBody = shell.addComponent<engine::Rigidbody>();
    shellBody.isKinematic = true;
    shellBody.constraints = engine::constraints::freezeAll;
    // Here tag and body are on different objects: the trigger and tag are on the child, the body
    // on its parent.
    GameObject& tip = e.scene().createObject("Tip", &shell);
    tip.setTag("Player2");
    tip.addComponent<engine::SphereCollider>().isTrigger = true;
    GameObject& crate = shot("Crate", "Hitable", {1.5f, 0.5f, 1.5f});
    crate.getComponent<engine::Rigidbody>()->constraints = engine::constraints::freezeAll;
    GameObject& loose = shot("Loose Barrel", "Player", {-1.5f, 0.5f, 1.5f});
    loose.getComponent<engine::Rigidbody>()->constraints = engine::constraints::freezeAll;
    runner.step(2);
    moveTo(1, 0, 0);
    EXPECT_EQ(body.constraints, engine::constraints::none);
    EXPECT_EQ(loose.getComponent<engine::Rigidbody>()->constraints, engine::constraints::none)
        << "an owner tag on the root's own collider";
    EXPECT_EQ(crate.getComponent<engine::Rigidbody>()->constraints, engine::constraints::freezeAll);
    EXPECT_EQ(shellBody.constraints, engine::constraints::none) << "the tagged child frees its root's body";
    // Taken out of the pit and left for two seconds, so that a restore on leaving or after a delay
    // would show.
    park(1, -3, 10);
    body.velocity = {};
    runner.step(framesPerSecond * 2);
    EXPECT_EQ(body.constraints, engine::constraints::none) << "nothing gives them back";
}

// A robot can meet several causes of death in one step. The first must settle it, or the other
// player would score twice and two robots would come back.
TEST_F(KillVolume, OneKillPerDeath) {
    // Two volumes over one spot: one death, one point, one robot back.
    traps().killVolume("Test Sea", {0, 0.5f, 0}, {4, 4, 4});
    traps().killVolume("Test Drop", {0, 0.5f, 0}, {4, 4, 4});
    runner.step(1);
    moveTo(2, 0, 0);
    EXPECT_EQ(match().player1Score, 1);
    runner.step(framesPerSecond * 11 / 2);
    // The wait of 5.5 s covers the respawn; a death counted twice could show here as a second
    // robot of the same name.
    EXPECT_EQ(e.scene().findAllNamed(names::robot2, false).size(), 1u);
    EXPECT_EQ(match().player1Score, 1);

    // A weapon's kill in the same step as the fall into the volume.
    const float left = health(1).health;
    // The robot is put in the volume and drained of exactly its remaining health before any step
    // runs here, so both causes are pending together.
    stage(1, 0, 0);
    health(1).takeHealth(left);
    runner.step(2);
    EXPECT_EQ(match().player2Score, 1);
    runner.step(framesPerSecond * 11 / 2);
    EXPECT_EQ(e.scene().findAllNamed(names::robot1, false).size(), 1u);
    EXPECT_EQ(match().player2Score, 1);
}

// Loose things go as a whole, but of a robot only the body collider counts: its root or camera
// bumper touching the volume must neither remove a part nor kill.
TEST_F(KillVolume, WhatItRemoves) {
    struct Row {
        const char* what;
        // Makes the thing and returns the object whose collider will enter, and where the volume goes.
        std::function<GameObject&()> make;
        bool removed, robotDies;
    };
    const Row rows[] = {
        {"shot", [this]() -> GameObject& { return shot("Saw Blade (copy)", "Player", {0, 3, 0}); }, true, false},
        {"loose weapon",
         [this]() -> GameObject& {
             GameObject& w = e.scene().createObject("Hammer (copy)");
             w.setPosition({0, 3, 0});
             w.setTag("Player2");
             w.addComponent<engine::BoxCollider>();
             w.addComponent<engine::Rigidbody>().useGravity = false;
             return w;
         },
         true, false},
        {"prop",
         [this]() -> GameObject& {
             GameObject& p = e.scene().createObject("Crate");
             p.setPosition({0, 3, 0});
             p.setTag("Hitable");
             p.addComponent<engine::BoxCollider>();
             p.addComponent<engine::Rigidbody>().useGravity = false;
             return p;
         },
         true, false},
        {"robot root collider",
         [this]() -> GameObject& {
             GameObject& r = *robot(1);
             auto& c = r.addComponent<engine::SphereCollider>();
             c.isTrigger = true;
             c.radius = 0.3f;
             // Converts the world point into the robot's space, so the collider sits at (0, 3, 0)
             // while the robot stays at its staged place.
             c.center = r.inverseTransformPoint({0, 3, 0});
             return r;
         },
         false, false},
        {"camera bumper",
         [this]() -> GameObject& {
             GameObject& rig = *robot(1)->findChild(names::cameraParent);
             rig.setPosition({0, 3, 0});
             auto& c = rig.addComponent<engine::SphereCollider>();
             c.isTrigger = true;
             c.radius = 0.3f;
             return rig;
         },
         false, false},
        {"body", [this]() -> GameObject& { return *robot(1)->findChild(names::body); }, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        stage(1, 0, -4);
        runner.step(1);
        GameObject& thing = row.make();
        // The plain reference is of no use once the object is removed; the ObjectRef turns false
        // and can still be asked.
        engine::ObjectRef ref(thing);
        // The body is tested where it stands on the robot, so the volume goes to it; the other
        // things were brought to (0, 3, 0).
        const Vec3 at = std::string_view(row.what) == "body" ? thing.position() : Vec3{0, 3, 0};
        const int scoreBefore = match().player2Score;
        GameObject& volume = traps().killVolume("Test Volume", at, {1, 1, 1});
        runner.step(2);
        EXPECT_EQ(!ref, row.removed);
        EXPECT_EQ(match().player2Score, scoreBefore + (row.robotDies ? 1 : 0));
        if (!row.robotDies) {
            ASSERT_NE(robot(1), nullptr);
            EXPECT_FALSE(robot(1)->isBeingRemoved());
            EXPECT_NE(robot(1)->findChild(names::cameraParent), nullptr);
            EXPECT_NE(robot(1)->findChild(names::body), nullptr);
        }
        e.scene().destroy(volume);
        // Clears what survived, except the robot. The camera bumper's rig is destroyed here too,
        // so a later row that expects the robot to live would fail its rig check; only the body
        // row may follow.
        if (ref && ref.get() != robot(1)) e.scene().destroy(*ref.get());
        runner.step(1);
    }
}

// The lifetime runs from the first frame: at 1.5 s minus a frame the object is still there, and
// one frame past 1.5 s it must be gone.
TEST_F(SelfDestruct, RemovesAfterItsLifetime) {
    GameObject& spent = e.scene().createObject("Spent Effect");
    spent.addComponent<gb::SelfDestruct>().lifeTime = 1.5f;
    engine::ObjectRef ref(spent);
    runner.step(1);
    const double t0 = now();
    stepTo(t0 + 1.5 - frame);
    EXPECT_TRUE(ref);
    stepTo(t0 + 1.5);
    runner.step(1);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace trap_rules
