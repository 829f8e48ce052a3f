// The hazards on the floor and what they meet: spike strips biting every hull that enters, once per
// entry; the glue's splash removing itself; and a table of the area weapons meeting things that
// carry an owner tag but are no robot (shots in flight, parts with a parent, hulls without hit
// points), which they must leave alone.
#include <gtest/gtest.h>

#include "area_fixture.h"
#include "engine/core/log.h"
#include "weapons/area/FlameThrower.h"
#include "weapons/area/FlamethrowerFire.h"
#include "weapons/area/Forcefield.h"
#include "weapons/area/Glue.h"
#include "weapons/area/SpikeTrapWeapon.h"

namespace gearbrawl {
namespace {

using testing::framesPerSecond;

// Puts robots and loose tagged objects into the area weapons' reach and checks hit points, top
// speeds, sounds and logged errors. SetUp gives Player 1 the spike dropper, flame thrower and
// force field and parks the two robots well apart, so a test decides who meets what. The first
// tests use the fixture directly; the last one runs a table of functions, each handed the fixture,
// and then steps on and checks that neither robot lost a hit point and no error was logged.
class Hazards : public testing::AreaArena {
protected:
    void SetUp() override {
        AreaArena::SetUp();
        arm(1, "BackEquipt", "Weapons/SpikeDropper");
        arm(1, "Equipt", "Weapons/FlameThrower");
        arm(1, "TopEquipt", "Weapons/ForceField");
        startMatch();
        stage(1, -10, 0);
        stage(2, 10, 10);
        runner.step(1);
    }
    // A free object with a tag, a trigger and a kinematic body, as a shot in flight is.
    engine::GameObject& thing(std::string name, std::string_view tag, engine::Vec3 at, engine::GameObject* parent = nullptr) {
        engine::GameObject& o = e.scene().createObject(std::move(name), parent);
        o.setTag(std::string(tag));
        // With a parent, `at` is an offset in the parent's space; without one it is a world
        // position. The prop row passes {0, 1, 0} twice, so its body ends one unit above the prop,
        // not on it.
        if (parent)
            o.setLocalPosition(at);
        else
            o.setPosition(at);
        auto& c = o.addComponent<engine::BoxCollider>();
        c.isTrigger = true;
        c.size = {0.5f, 0.5f, 0.5f};
        o.addComponent<engine::Rigidbody>().isKinematic = true;
        return o;
    }
    // at(0) throws when no strip has been dropped, so a test that did not fire first stops here.
    engine::GameObject& strip() { return *named("Spike Strip (copy)").at(0); }
};

TEST_F(Hazards, EveryHullEnteringAStripTakesItsDamageOnceWithTheHitSoundTheDroppersOwnToo) {
    shoot(1, "BackEquipt");
    runner.step(1);
    engine::GameObject& s = strip();
    // Read from the dropped copy, so the expectations follow the template's value; the class
    // default has its own test below.
    const float damage = s.getComponent<SpikeTrapWeapon>()->damage;
    const engine::Vec3 at = s.transformPoint({0, 0, 0.75f});  // the strip itself lies behind its root
    EXPECT_EQ(health(1).health, 100) << "it lands clear of the dropper's own hull";

    for (int player : {2, 1}) {
        SCOPED_TRACE(player == 1 ? "the owner" : "the other robot");
        const float before = health(player).health;
        moveTo(player, at.x, at.z);
        EXPECT_FLOAT_EQ(health(player).health, before - damage);
        EXPECT_TRUE(sounding("Sounds/SpikeHit"));
        // One second of frames: a bite per frame would take framesPerSecond times the damage here.
        runner.step(framesPerSecond);
        EXPECT_FLOAT_EQ(health(player).health, before - damage) << "standing on it does nothing more";
        // Eight units off the strip and back makes a second entry; without leaving there would be
        // none to count.
        moveTo(player, at.x, at.z + 8);
        moveTo(player, at.x, at.z);
        EXPECT_FLOAT_EQ(health(player).health, before - 2 * damage) << "every entry counts";
        // Clears the strip, so the second robot does not drive into the first.
        moveTo(player, player == 1 ? -16.0f : 16.0f, 10);
    }
}

TEST_F(Hazards, AStripBitesOnlyHullsNotOtherColliders) {
    shoot(1, "BackEquipt");
    runner.step(1);
    const engine::Vec3 at = strip().transformPoint({0, 0.3f, 0.75f});
    // Carries Player 2's tag but not a hull's name; the last row of the table below uses the
    // hull's name instead.
    thing("Shot", tags::player2, at);
    runner.step(2);
    EXPECT_EQ(health(1).health, 100);
    EXPECT_EQ(health(2).health, 100);
    EXPECT_FALSE(sounding("Sounds/SpikeHit"));
}

// Builds the behaviour bare, with no object or template, so this pins the class default alone.
TEST(SpikeStrip, TheDefaultBiteIsATenthOfAHitPoint) { EXPECT_FLOAT_EQ(SpikeTrapWeapon{}.damage, 0.1f); }

TEST_F(Hazards, TheGlueSplashRemovesItselfWhenItsBlobsHaveFallen) {
    engine::GameObject& patch = drop<Glue>("Hazards/GluePatch", {0, 1.02f, 0}, engine::Quat::euler({90, 0, 0}), 2);
    ASSERT_NE(patch.findChild("Splash"), nullptr);
    runner.step(1);
    // Particles must have been seen first, or the later null check would also pass for a splash
    // that never played.
    EXPECT_GT(patch.findChild("Splash")->getComponent<engine::ParticleSystem>()->particleCount(), 0);
    runner.runSeconds(1.5);
    // Looked up afresh, since a pointer kept from before would dangle once the splash is gone.
    EXPECT_EQ(patch.findChild("Splash"), nullptr);
    EXPECT_NE(patch.findChild("Splat"), nullptr) << "the patch itself stays";
}

// --- tagged, but no robot ---

struct Meeting {
    const char* name;
    // A plain function pointer, so the rows' lambdas cannot capture. It takes the base class
    // because the derived fixture needs Meeting complete before it can be declared.
    void (*meet)(Hazards&);
};

// The rows' lambdas are no members and cannot reach protected helpers, so this class republishes
// two of them and wraps the others.
class TaggedNonRobotThings : public Hazards, public ::testing::WithParamInterface<Meeting> {
public:
    using Hazards::drop;
    using Hazards::thing;
    engine::GameObject* robotOf(int p) { return robot(p); }
    Health& healthOf(int p) { return health(p); }
    void steps(int n) { runner.step(n); }
    FlamethrowerFire& flames() {
        return *weaponBehaviour<FlameThrower>(1, "Equipt").flames->object().getComponent<FlamethrowerFire>();
    }
    Forcefield& field() { return weaponBehaviour<Forcefield>(1, "TopEquipt"); }
    float speedOf(int p) { return topSpeed(p); }
    void fire(std::string_view slot) { shoot(1, slot); }
    bool heard(std::string_view clip) { return sounding(clip); }
    engine::GameObject& stripHere() { return strip(); }
};

const Meeting meetings[] = {
    {"glue meets a tagged shot",
     [](Hazards& h) {
         // The downcast holds because meet is only called with a TaggedNonRobotThings; with a
         // plain Hazards it would be undefined.
         auto& t = static_cast<TaggedNonRobotThings&>(h);
         t.drop<Glue>("Hazards/GluePatch", {0, 1.02f, 0}, engine::Quat::euler({90, 0, 0}), 2);
         t.steps(1);
         engine::ObjectRef shot(t.thing("Shot", tags::player1, {0, 0.4f, 0}));
         t.steps(2);
         // Moves the shot out again, so leaving is covered too: giving back 18 that was never
         // taken would show as 38.
         shot->setPosition({0, 0.4f, 8});
         t.steps(2);
         EXPECT_TRUE(shot);
         EXPECT_EQ(t.speedOf(1), 20);
         EXPECT_EQ(t.speedOf(2), 20);
     }},
    {"flames meet a tagged shot",
     [](Hazards& h) {
         auto& t = static_cast<TaggedNonRobotThings&>(h);
         // Hands the collision straight to the behaviour, so no spray has to be aimed.
         t.flames().onParticleCollision(t.thing("Shot", tags::player2, {0, 1, 0}));
         EXPECT_EQ(t.healthOf(2).health, 100);
     }},
    {"flames meet a tagged thing whose body has no hit points",
     [](Hazards& h) {
         auto& t = static_cast<TaggedNonRobotThings&>(h);
         engine::GameObject& prop = t.thing("Prop", tags::player2, {0, 1, 0});
         // Gives the prop a robot's outline, a tagged root with a body child, but no Health to
         // take from.
         t.thing(std::string(names::body), tags::player2, {0, 1, 0}, &prop);
         t.flames().onParticleCollision(prop);
         EXPECT_EQ(t.healthOf(2).health, 100);
     }},
    {"the shield meets a tagged part with a parent",
     [](Hazards& h) {
         auto& t = static_cast<TaggedNonRobotThings&>(h);
         t.fire("TopEquipt");
         t.steps(1);
         // Built far away and carried in by its parent below, so the part enters a shield that is
         // already up.
         engine::GameObject& holder = t.thing("Holder", "Untagged", {30, 1, 30});
         engine::ObjectRef part(t.thing("Part", tags::player2, {}, &holder));
         holder.setPosition(t.robotOf(1)->position() + engine::Vec3{0, 1, 1.8f});
         t.steps(2);
         EXPECT_TRUE(part);
         EXPECT_FALSE(t.heard("Sounds/ShieldZap"));
     }},
    {"a spike strip meets a hull without hit points",
     [](Hazards& h) {
         auto& t = static_cast<TaggedNonRobotThings&>(h);
         t.fire("BackEquipt");
         t.steps(1);
         t.thing(std::string(names::body), tags::player2, t.stripHere().transformPoint({0, 0.3f, 0.75f}));
         t.steps(2);
         EXPECT_FALSE(t.heard("Sounds/SpikeHit"));
     }},
};

TEST_P(TaggedNonRobotThings, AreLeftAlone) {
    engine::log::Capture log;
    GetParam().meet(*this);
    // Two more frames let late effects show before the counts are read.
    steps(2);
    EXPECT_EQ(log.count(engine::LogLevel::error), 0);
    EXPECT_EQ(healthOf(1).health, 100);
    EXPECT_EQ(healthOf(2).health, 100);
}

INSTANTIATE_TEST_SUITE_P(AreaWeapons, TaggedNonRobotThings, ::testing::ValuesIn(meetings), tests::ByRowName{});

}  // namespace
}  // namespace gearbrawl
