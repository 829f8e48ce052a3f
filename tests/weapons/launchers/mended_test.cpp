// Faults the projectiles must not have: a second contact in the same step setting a missile off
// again or moving a stopped spike; a blast skipped while a robot is absent; tagged things that are
// no robot taken for one; a blade stuck in a hull that stays a live trigger; and shots lost far
// outside the arena that are never removed.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "support/names.h"
#include "weapons/launchers/range_fixture.h"
#include "weapons/projectiles/Missile.h"
#include "weapons/projectiles/MortarShell.h"
#include "weapons/projectiles/SawBlade.h"
#include "weapons/projectiles/SpikeMissile.h"

namespace gearbrawl {
namespace {

using engine::Vec3;
using testing::framesPerSecond;

constexpr float hull = 0.65f;

using OneStep = testing::Range;

TEST_F(OneStep, AMissileMeetingAWallAndARobotAtOnceExplodesOnce) {
    engine::GameObject& two = robot(2, {0, 0, 0});
    pin(two);
    step(2);
    wall({0, 1, 1.8f}, {3, 2, 0.3f});
    // Overlapping the hull and the wall from its first step.
    engine::GameObject& m = shot("Projectiles/Missile", {0, 0.9f, 1.5f}, 0, tags::player1);
    auto* source = m.getComponent<engine::AudioSource>();
    auto before = voices(*source);
    step(1);
    EXPECT_FLOAT_EQ(health(two).health, 70);
    EXPECT_EQ(started(*source, before), std::vector<std::string>{"Sounds/MissileBlast"});
}

TEST_F(OneStep, AShellMeetingAWallAndARobotAtOnceExplodesOnce) {
    engine::GameObject& two = robot(2, {0, 0, 0});
    pin(two);
    step(2);
    wall({0, 1, 1.4f}, {3, 2, 0.3f});
    engine::GameObject& s = shot("Projectiles/MortarShell", {0, 0.8f, 1.2f}, 0, tags::player1);
    s.getComponent<MortarShell>()->force = 0;
    s.getComponent<engine::Rigidbody>()->isKinematic = true;
    auto* source = s.getComponent<engine::AudioSource>();
    auto before = voices(*source);
    step(1);
    EXPECT_FLOAT_EQ(health(two).health, 65);
    EXPECT_EQ(started(*source, before), std::vector<std::string>{"Sounds/ShellBlast"});
    EXPECT_EQ(copiesOf("Effects/ShellBlast").size(), 1u);
}

TEST_F(OneStep, ASpikeMeetingAWallAndARobotAtOnceReactsOnce) {
    engine::GameObject& two = robot(2, {0, 0, 0});
    pin(two);
    step(2);
    wall({0, hull, 1.4f}, {3, 1.3f, 0.2f});
    engine::GameObject& s = shot("Projectiles/Spike", {0, hull, 1.2f}, 0, tags::player1);
    auto* source = s.getComponent<engine::AudioSource>();
    auto before = voices(*source);
    step(1);
    auto clips = started(*source, before);
    ASSERT_EQ(clips.size(), 1u) << "it stopped once, in one thing";
    if (clips[0] == "Sounds/SpikeBotHit") {
        EXPECT_FLOAT_EQ(health(two).health, 60);
        EXPECT_EQ(s.parent(), &body(two));
    } else {
        EXPECT_FLOAT_EQ(health(two).health, 100) << "stopped in the wall, yet it hurt the robot";
        EXPECT_EQ(s.parent(), nullptr);
    }
}

// A blast while one robot is away (waiting to respawn, or the match over) acts on the other.
struct AbsentRow {
    const char* name;
    const char* projectile;
    bool one, two;  // which robots are there
};

const AbsentRow absences[] = {
    {"missile with player 1 away", "Projectiles/Missile", false, true},
    {"missile with player 2 away", "Projectiles/Missile", true, false},
    {"missile with both away", "Projectiles/Missile", false, false},
    {"shell with player 1 away", "Projectiles/MortarShell", false, true},
    {"shell with player 2 away", "Projectiles/MortarShell", true, false},
    {"shell with both away", "Projectiles/MortarShell", false, false},
};

class AbsentRobot : public testing::Range, public ::testing::WithParamInterface<AbsentRow> {};

TEST_P(AbsentRobot, TheBlastActsOnTheRobotThatIsThere) {
    const AbsentRow& row = GetParam();
    engine::GameObject* one = row.one ? &robot(1, {-1.4f, 0, 0}) : nullptr;
    engine::GameObject* two = row.two ? &robot(2, {1.4f, 0, 0}) : nullptr;
    for (auto* r : {one, two})
        if (r) pin(*r);
    step(2);
    engine::log::Capture log;
    const Vec3 at{0, 1, 2};
    wall(at, {1, 1, 1});
    engine::GameObject& s = shot(row.projectile, at, 0, tags::player1);
    if (auto* shell = s.getComponent<MortarShell>()) shell->force = 0;
    step(1);
    for (auto* r : {one, two}) {
        if (!r) continue;
        EXPECT_LT(health(*r).health, 100) << r->name() << " was left out";
    }
    for (auto* r : s.getComponentsInChildren<engine::MeshRenderer>())
        EXPECT_FALSE(r->enabled()) << "the blast ran to its end";
    step(4 * framesPerSecond);
    EXPECT_TRUE(copiesOf(row.projectile).empty()) << "and the spent shot went";
    EXPECT_EQ(log.count(engine::LogLevel::error), 0);
    EXPECT_EQ(log.count(engine::LogLevel::warning), 0);
}

INSTANTIATE_TEST_SUITE_P(Blasts, AbsentRobot, ::testing::ValuesIn(absences), tests::ByRowName{});

// Tagged things that are not robots: the spike and the blade act only on a hull with hit points;
// the missile and the shell go off on anything of the other player, as the rules say.
struct ThingRow {
    const char* name;
    const char* projectile;
    const char* thing;  // "shot": the other player's missile; "prop": a tagged box; "wreck": a "body" without
                        // hit points
    bool reacts;
};

const ThingRow things[] = {
    {"spike passes the other player's missile", "Projectiles/Spike", "shot", false},
    {"spike passes a tagged prop", "Projectiles/Spike", "prop", false},
    {"blade passes a body without hit points", "Projectiles/SawBlade", "wreck", false},
    {"blade passes a tagged prop", "Projectiles/SawBlade", "prop", false},
    {"missile goes off on the other player's missile", "Projectiles/Missile", "shot", true},
    {"missile goes off on a tagged prop", "Projectiles/Missile", "prop", true},
    {"shell goes off on a tagged prop", "Projectiles/MortarShell", "prop", true},
};

class TaggedThing : public testing::Range, public ::testing::WithParamInterface<ThingRow> {};

TEST_P(TaggedThing, IsTakenForARobotOnlyWhereItMustBe) {
    const ThingRow& row = GetParam();
    const std::string thing = row.thing;
    engine::log::Capture log;
    engine::GameObject* target = nullptr;
    if (thing == "shot") {
        target = &shot("Projectiles/Missile", {0, hull, 2}, 180, tags::player2);
        target->getComponent<Missile>()->speed = 0;
    } else {
        target = &wall({0, hull, 2}, {2, 1, 0.6f}, 0, tags::player2, thing == "wreck" ? "body" : "Prop");
    }
    engine::GameObject& s = shot(row.projectile, {0, hull, 0}, 0, tags::player1);
    if (auto* shell = s.getComponent<MortarShell>()) shell->force = 0;
    auto* source = s.getComponent<engine::AudioSource>();
    auto before = voices(*source);
    step(framesPerSecond);
    auto clips = started(*source, before);
    EXPECT_EQ(!clips.empty(), row.reacts) << "sounds: " << clips.size();
    EXPECT_EQ(s.parent(), nullptr) << "stuck in something that is no robot";
    if (!row.reacts) {
        EXPECT_GT(s.position().z, 3) << "it flies on";
    }
    EXPECT_EQ(log.count(engine::LogLevel::error), 0);
}

INSTANTIATE_TEST_SUITE_P(Projectiles, TaggedThing, ::testing::ValuesIn(things), tests::ByRowName{});

using StuckBlade = testing::Range;

// Stuck in the hull it is part of that robot, yet it carries the shooter's tag: as a live trigger
// it would set off the struck robot's own missiles as they leave.
TEST_F(StuckBlade, NoLongerHearsContactsSoTheStruckRobotsOwnShotsPass) {
    engine::GameObject& two = robot(2, {0, 0, 0});
    pin(two);
    step(2);
    engine::GameObject& b = shot("Projectiles/SawBlade", {0, hull, 6}, 180, tags::player1);
    step(framesPerSecond / 2);
    ASSERT_EQ(b.parent(), &body(two));
    EXPECT_FALSE(b.getComponent<engine::SphereCollider>()->enabled());
    // Player 2 fires a missile out past the blade in its nose.
    engine::GameObject& m =
        shot("Projectiles/Missile", b.position() + Vec3{0, 0.2f, -0.4f}, 0, tags::player2);
    step(framesPerSecond / 2);
    EXPECT_FALSE(m.getComponent<Missile>()->exploded) << "its own missile went off on the blade in its hull";
    EXPECT_FLOAT_EQ(health(two).health, 80);
}

// Far out of the arena a shot has nothing left to meet: it removes itself.
struct StrayRow {
    const char* name;
    const char* projectile;
    Vec3 at;
    float heading;
    int frames;  // until it has passed the limit
};

const StrayRow strays[] = {
    {"blade flying off", "Projectiles/SawBlade", {149, hull, 0}, 90, 10},
    {"spike flying off", "Projectiles/Spike", {0, hull, 149.5f}, 0, 15},
    {"missile flying off", "Projectiles/Missile", {-149, 1, 0}, 270, 10},
    {"shell falling off the edge", "Projectiles/MortarShell", {0, -147, 0}, 0, 50},
};

class Stray : public testing::Range, public ::testing::WithParamInterface<StrayRow> {};

TEST_P(Stray, IsRemovedOnceFarOutsideTheArena) {
    const StrayRow& row = GetParam();
    engine::GameObject& s = shot(row.projectile, row.at, row.heading, tags::player1);
    if (auto* shell = s.getComponent<MortarShell>()) shell->force = 0;
    step(1);
    EXPECT_EQ(copiesOf(row.projectile).size(), 1u) << "removed inside the limit";
    step(row.frames);
    EXPECT_TRUE(copiesOf(row.projectile).empty());
}

INSTANTIATE_TEST_SUITE_P(Projectiles, Stray, ::testing::ValuesIn(strays), tests::ByRowName{});

}  // namespace
}  // namespace gearbrawl
