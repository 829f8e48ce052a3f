// How the projectiles fly and what their contacts do: the blade's bounce heading and its stop at
// the third counted hit, hull hits that stick and ride, the spike's wall, a missile's one blast on
// a static wall or an enemy shot and its removal, blast radii, and the shell's lob, blast and end
// (and what it flies through).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/particles/particles.h"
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

// Shots and walls are placed by hand on the range, stepped frame by frame, and judged by position,
// parent, health, hit state and the sounds they start. Sounds are checked by taking voices()
// before the steps and passing it to started() afterwards, which lists the clips begun in between.
// Robots are pinned and given a few steps before a shot is placed, so damage and distances are
// measured against a body at rest. Removed components and objects are looked for only after a
// further step.
constexpr float hull = 0.65f;

// Unit vector for a heading in degrees measured from +z toward +x: 0 gives (0, 0, 1) and 90 gives
// (1, 0, 0). That is why sine goes to x and cosine to z.
Vec3 along(float heading) {
    float r = heading * engine::degToRad;
    return {std::sin(r), 0, std::cos(r)};
}

// --- the blade's bounce ---

struct BounceRow {
    const char* name;
    float bladeHeading;
    float wallHeading;  // the wall's face looks back at the blade's start (toward -z when 0)
    Vec3 wallAt;
};

// Each wall is 12 wide, so the slanted paths still meet it: at 45 degrees the blade reaches z = 5
// near x = 5, inside the half width of 6.
const BounceRow bounces[] = {
    {"straight at a wall comes straight back", 0, 0, {0, hull, 5}},
    {"at 45 degrees leaves at 45 degrees", 45, 0, {0, hull, 5}},
    {"glancing off a side wall", 80, 90, {5, hull, 0}},
    {"square at a wall turned 30 degrees", 0, 30, {0, hull, 5}},
    {"backwards onto a wall behind", 200, 0, {0, hull, -5}},
};

// Joins the range fixture with the row parameter, so each row runs as a test of its own on a fresh
// range.
class BladeBounce : public testing::Range, public ::testing::WithParamInterface<BounceRow> {};

TEST_P(BladeBounce, TurnsToTheReflectedHeadingByTheFormulaAndPlaysItsBounce) {
    const BounceRow& row = GetParam();
    // A height of 1.3 centred at 0.65 makes the wall reach from the floor to 1.3, with the blade
    // flying at its middle.
    engine::GameObject& w = wall(row.wallAt, {12, 1.3f, 0.4f}, row.wallHeading);
    engine::GameObject& s = shot("Projectiles/SawBlade", {0, hull, 0}, row.bladeHeading, tags::player1);
    auto& blade = *s.getComponent<SawBlade>();
    auto* source = s.getComponent<engine::AudioSource>();
    auto before = voices(*source);
    // The face the blade meets: the wall's own z axis, pointing back toward the blade.
    Vec3 normal = w.forward() * (engine::dot(w.forward(), w.position()) > 0 ? -1.0f : 1.0f);
    Vec3 d = along(row.bladeHeading);
    // Mirror reflection. For the wall turned 30 degrees, d = (0, 0, 1) and the normal (-0.5, 0,
    // -0.866) give (-0.866, 0, -0.5), which the formula below turns into 90 + 150 = 240 degrees.
    Vec3 reflected = d - normal * (2 * engine::dot(d, normal));
    // Stops in the very frame of the first hit, before a second bounce could change the heading;
    // the limit of one second keeps a miss from looping for ever.
    for (int i = 0; i < framesPerSecond && blade.hitTimes == 0; ++i) step(1);
    ASSERT_EQ(blade.hitTimes, 1);
    EXPECT_NEAR(engine::distance(s.forward(), reflected), 0, 1e-4);
    const float expected = 90 - std::atan2(reflected.z, reflected.x) * 57.29578f;
    // The remainder folds the difference into -180 to 180, so headings a full turn apart, such as
    // -90 and 270, count as equal.
    EXPECT_NEAR(std::remainder(s.eulerAngles().y - expected, 360.0f), 0, 1e-2);
    EXPECT_EQ(started(*source, before), std::vector<std::string>{"Sounds/SawBladeBounce"});
    EXPECT_TRUE(blade.isActiveAndEnabled()) << "one bounce does not stop it";
    EXPECT_FLOAT_EQ(s.position().y, hull) << "it keeps its height";
}

INSTANTIATE_TEST_SUITE_P(Headings, BladeBounce, ::testing::ValuesIn(bounces), tests::ByRowName{});

// The angle from +x grows toward +z while a heading grows from +z toward +x, hence the subtraction
// from 90. For (-1, 0, 0) the angle is 180 and the result -90, the same heading as 270.
TEST(BladeHeading, IsNinetyMinusTheDirectionsAngleFromX) {
    struct {
        Vec3 direction;
        float heading;
    } cases[] = {{{0, 0, 1}, 0},    {{1, 0, 0}, 90}, {{0, 0, -1}, 180},
                 {{-1, 0, 0}, 270}, {{1, 0, 1}, 45}, {{-1, 0, -1}, 225}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        Vec3 h = SawBlade::headingAlong(c.direction);
        EXPECT_FLOAT_EQ(h.x, 0);
        EXPECT_FLOAT_EQ(h.z, 0);
        EXPECT_NEAR(std::remainder(h.y - c.heading, 360.0f), 0, 1e-3);
        // The engine's heading: 0 faces +z, 90 faces +x.
        EXPECT_NEAR(engine::distance(engine::Quat::euler(h) * Vec3::forward(), c.direction.normalized()), 0,
                    1e-5);
    }
}

using Blade = testing::Range;

TEST_F(Blade, StopsDeadAtTheThirdCountedHitAndLiesThereWithItsTrigger) {
    wall({0, hull, 4}, {12, 1.3f, 0.4f});
    wall({0, hull, -4}, {12, 1.3f, 0.4f});
    engine::GameObject& s = shot("Projectiles/SawBlade", {0, hull, 0}, 0, tags::player1);
    auto& blade = *s.getComponent<SawBlade>();
    auto* source = s.getComponent<engine::AudioSource>();
    int bounces = 0;
    for (int i = 0; i < 3 * framesPerSecond && blade.isActiveAndEnabled(); ++i) {
        // Taken anew for each frame, so every bounce is counted in the frame it starts, even if
        // its clip ends before the loop does.
        auto before = voices(*source);
        step(1);
        bounces += static_cast<int>(started(*source, before).size());
    }
    ASSERT_FALSE(blade.isActiveAndEnabled()) << "still flying after 3 s between two walls";
    EXPECT_EQ(blade.hitTimes, 3);
    EXPECT_EQ(bounces, 3) << "it turned and sounded at the third hit too";
    // The rigid body goes only with the next step, so its absence can be checked no earlier.
    step(1);
    EXPECT_EQ(s.getComponent<engine::Rigidbody>(), nullptr) << "its rigid body is removed";
    auto* trigger = s.getComponent<engine::SphereCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->enabled()) << "a blade lying still keeps its trigger";
    const Vec3 at = s.position();
    step(10 * framesPerSecond);
    ASSERT_NE(find("SawBlade (copy)"), nullptr) << "a lying blade stays for the match";
    EXPECT_EQ(s.position(), at);
}

TEST_F(Blade, CountsFramesWhoseRayMetARobotTowardsTheStop) {
    // A blade whose ray has met robots twice stops at the first wall it bounces off.
    wall({0, hull, 4}, {12, 1.3f, 0.4f});
    engine::GameObject& s = shot("Projectiles/SawBlade", {0, hull, 0}, 0, tags::player1);
    auto& blade = *s.getComponent<SawBlade>();
    // Setting the count by hand stands for two earlier meetings with robots, so the next wall
    // contact brings it to the limit of three.
    blade.hitTimes = 2;
    step(framesPerSecond / 2);
    EXPECT_FALSE(blade.isActiveAndEnabled());
    EXPECT_EQ(blade.hitTimes, 3);
    // And the frames in which its ray meets a robot are counted, though a robot does not turn it.
    engine::GameObject& two = robot(2, {20, 0, 0});
    pin(two);
    step(2);
    engine::GameObject& s2 = shot("Projectiles/SawBlade", {20, hull, 6}, 180, tags::player1);
    auto& blade2 = *s2.getComponent<SawBlade>();
    step(framesPerSecond / 2);
    // A lower bound only: how many frames the ray meets the robot before the blade sticks depends
    // on speed and ray length.
    EXPECT_GE(blade2.hitTimes, 1);
    EXPECT_EQ(s2.parent(), &body(two));
}

TEST_F(Blade, StuckInAHullDamagesOnceAndRidesWithTheRobot) {
    engine::GameObject& two = robot(2, {0, 0, 0});
    pin(two);
    step(2);
    engine::GameObject& s = shot("Projectiles/SawBlade", {0, hull, 6}, 180, tags::player1);
    auto* source = s.getComponent<engine::AudioSource>();
    auto before = voices(*source);
    step(framesPerSecond / 2);
    EXPECT_FLOAT_EQ(health(two).health, 80);
    ASSERT_EQ(s.parent(), &body(two));
    EXPECT_FALSE(s.getComponent<SawBlade>()->isActiveAndEnabled());
    auto clips = started(*source, before);
    // Looks for the bite alone among the started clips and requires exactly one, so a second hit
    // would show here as well as in the health.
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "Sounds/SawBladeBite"), 1);
    EXPECT_EQ(s.getComponent<engine::Rigidbody>(), nullptr);
    // The offset is taken after sticking and compared after the robot has been moved by hand.
    // Being a child of the body, the blade has to follow without any physics of its own.
    const Vec3 offset = s.position() - two.position();
    two.setPosition(two.position() + Vec3{5, 0, -3});
    step(framesPerSecond);
    EXPECT_NEAR(engine::distance(s.position() - two.position(), offset), 0, 1e-4)
        << "it rides with the robot";
    EXPECT_FLOAT_EQ(health(two).health, 80) << "one hit only";
}

using Spike = testing::Range;

TEST_F(Spike, StuckInAHullDamagesOnceAndRidesWithTheRobot) {
    engine::GameObject& two = robot(2, {0, 0, 0});
    pin(two);
    step(2);
    engine::GameObject& s = shot("Projectiles/Spike", {0, hull, 3}, 180, tags::player1);
    auto* source = s.getComponent<engine::AudioSource>();
    auto before = voices(*source);
    step(framesPerSecond);
    EXPECT_FLOAT_EQ(health(two).health, 60);
    ASSERT_EQ(s.parent(), &body(two));
    // The whole list is compared, so neither the wall sound nor a second hit sound may have
    // started.
    EXPECT_EQ(started(*source, before), std::vector<std::string>{"Sounds/SpikeBotHit"});
    // Unlike a stuck blade, which keeps its trigger, a stuck spike loses its collider along with
    // its rigid body.
    EXPECT_EQ(s.getComponent<engine::CapsuleCollider>(), nullptr);
    EXPECT_EQ(s.getComponent<engine::Rigidbody>(), nullptr);
    const Vec3 offset = s.position() - two.position();
    two.setPosition(two.position() + Vec3{-4, 0, 2});
    step(framesPerSecond);
    EXPECT_NEAR(engine::distance(s.position() - two.position(), offset), 0, 1e-4);
    EXPECT_FLOAT_EQ(health(two).health, 60);
}

TEST_F(Spike, StopsInAWallWithTheWallSoundAndDealsNoDamage) {
    engine::GameObject& two = robot(2, {0, 0, -4});
    pin(two);
    step(2);
    wall({0, hull, 3}, {6, 1.3f, 0.4f});
    // The spike flies toward +z, away from the robot at z = -4, and its wall face is 2.8 units
    // off, which 5 units a second covers within the one second stepped below.
    engine::GameObject& s = shot("Projectiles/Spike", {0, hull, 0}, 0, tags::player2);
    auto* source = s.getComponent<engine::AudioSource>();
    auto before = voices(*source);
    step(framesPerSecond);
    EXPECT_EQ(started(*source, before), std::vector<std::string>{"Sounds/SpikeWallHit"});
    // A wall does not become the parent, unlike a robot's body; the spike simply stays where it
    // was.
    EXPECT_EQ(s.parent(), nullptr);
    EXPECT_FALSE(s.getComponent<SpikeMissile>()->isActiveAndEnabled());
    const Vec3 at = s.position();
    step(5 * framesPerSecond);
    EXPECT_EQ(s.position(), at) << "it stays where it stopped";
    EXPECT_FLOAT_EQ(health(two).health, 100);
}

TEST_F(Spike, KeepsItsHeightAndIgnoresWhatIsNeitherWallNorRobot) {
    wall({0, hull, 2}, {6, 1.3f, 0.4f}, 0, "Untagged", "Fence");
    wall({0, hull, 4}, {6, 1.3f, 0.4f}, 0, "Respawn", "Post");
    engine::GameObject& s = shot("Projectiles/Spike", {0, hull, 0}, 0, tags::player1);
    step(2 * framesPerSecond);
    EXPECT_TRUE(s.getComponent<SpikeMissile>()->isActiveAndEnabled());
    // Two seconds at 5 units make exactly 10, past the walls at 2 and 4, so they neither stopped
    // the spike nor slowed it.
    EXPECT_NEAR(s.position().z, 10, 1e-3) << "5 units a second";
    EXPECT_FLOAT_EQ(s.position().y, hull);
}

// --- the missile ---

using MissileFlight = testing::Range;

TEST_F(MissileFlight, ExplodesOnceOnAStaticWallAndGoesWhenItsOwnClipHasPlayed) {
    wall({0, 1, 6}, {6, 2, 0.4f});
    engine::GameObject& m = shot("Projectiles/Missile", {0, 1, 0}, 0, tags::player1);
    auto& missile = *m.getComponent<Missile>();
    auto* source = m.getComponent<engine::AudioSource>();
    auto before = voices(*source);
    for (int i = 0; i < framesPerSecond && !missile.exploded; ++i) step(1);
    ASSERT_TRUE(missile.exploded) << "a static wall never set it off";
    EXPECT_EQ(started(*source, before), std::vector<std::string>{"Sounds/MissileBlast"});
    EXPECT_TRUE(m.findChild("Blast")->getComponent<engine::ParticleSystem>()->isPlaying());
    EXPECT_FALSE(m.getComponent<engine::CapsuleCollider>()->enabled());
    for (auto* r : m.getComponentsInChildren<engine::MeshRenderer>()) EXPECT_FALSE(r->enabled());
    const float linger = source->clip->length();
    // The missile is removed after the length of its source's own clip, so that clip has to last
    // at least as long as the blast sound.
    EXPECT_GE(linger, missile.explode->length()) << "the blast sound is not cut off";
    const Vec3 at = m.position();
    step(1);
    EXPECT_GT(m.position().z, at.z) << "it flies on unseen";
    // One step is already done, so this reaches one frame before the clip's length; the two steps
    // after the check reach one frame beyond it.
    step(static_cast<int>(std::lround(linger * framesPerSecond)) - 2);
    EXPECT_NE(find("Missile (copy)"), nullptr) << "gone before its clip's length";
    step(2);
    EXPECT_EQ(find("Missile (copy)"), nullptr) << "still there after its clip's length";
}

TEST_F(MissileFlight, MeetingAShotOfTheOtherPlayerExplodesAsAtTheRobot) {
    engine::GameObject& spike = shot("Projectiles/Spike", {0, 1, 6}, 0, tags::player2);
    // Holding the spike still keeps the meeting point at z = 6; what sets the missile off is the
    // other player's tag, since no robot or wall is here.
    spike.getComponent<SpikeMissile>()->speed = 0;
    engine::GameObject& m = shot("Projectiles/Missile", {0, 1, 0}, 0, tags::player1);
    step(framesPerSecond / 2);
    EXPECT_TRUE(m.getComponent<Missile>()->exploded);
}

// A blast measured from where it went off: a body exactly at the radius is spared, one a hair
// inside is hit. The shot starts in a wall, so it goes off where it was put.
struct RadiusRow {
    const char* name;
    const char* projectile;
    bool inside;
    float damage;
};

const RadiusRow radii[] = {
    {"missile spares a body exactly at its radius", "Projectiles/Missile", false, 0},
    {"missile hits a body a hair inside", "Projectiles/Missile", true, 30},
    {"shell spares a body exactly at its radius", "Projectiles/MortarShell", false, 0},
    {"shell hits a body a hair inside", "Projectiles/MortarShell", true, 35},
};

class BlastRadius : public testing::Range, public ::testing::WithParamInterface<RadiusRow> {};

TEST_P(BlastRadius, IsStrict) {
    engine::GameObject& two = robot(2, {0, 0, 0});
    pin(two);
    step(2);
    const Vec3 at{1.3f, 1.1f, 2.9f};
    wall(at, {1, 1, 1});
    engine::GameObject& s = shot(GetParam().projectile, at, 0, tags::player1);
    float d = engine::distance(at, body(two).position());
    // The next float above d is the smallest radius that still counts as inside, so the two rows
    // differ by a single rounding step and reveal a comparison that is not strict.
    float radius = GetParam().inside ? std::nextafter(d, 100.0f) : d;
    if (auto* m = s.getComponent<Missile>()) m->radius = radius;
    if (auto* shell = s.getComponent<MortarShell>()) {
        shell->radius = radius;
        // Without force or gravity the shell stays at the measured point; any movement before the
        // contact would change the distance and spoil the exact comparison.
        shell->force = 0;
        s.getComponent<engine::Rigidbody>()->isKinematic = true;  // goes off where it was put
    }
    step(1);
    EXPECT_FLOAT_EQ(health(two).health, 100 - GetParam().damage);
}

INSTANTIATE_TEST_SUITE_P(Blasts, BlastRadius, ::testing::ValuesIn(radii), tests::ByRowName{});

TEST_F(MissileFlight, ABlastOverBothRobotsDamagesBoth) {
    // The robots stand the same distance either side of the missile's path, and the missile
    // belongs to Player 1, so this also shows that a blast does not spare its owner.
    engine::GameObject& one = robot(1, {-1.4f, 0, 0});
    engine::GameObject& two = robot(2, {1.4f, 0, 0});
    pin(one);
    pin(two);
    step(2);
    wall({0, 1, 3.2f}, {1, 2, 0.4f});
    shot("Projectiles/Missile", {0, 1, 1.8f}, 0, tags::player1);
    step(framesPerSecond / 2);
    EXPECT_FLOAT_EQ(health(one).health, 70);
    EXPECT_FLOAT_EQ(health(two).health, 70);
}

// --- the shell ---

using ShellFlight = testing::Range;

TEST_F(ShellFlight, ALevelMortarLobsAt45DegreesWithTheOneStepPush) {
    engine::GameObject& s = shot("Projectiles/MortarShell", {0, 2, 0}, 0, tags::player1);
    auto* body = s.getComponent<engine::Rigidbody>();
    step(1);
    // The push acts as a force during one physics step, so the speed gained is force times 0.02 s
    // over mass. A force of 500 on a mass of 1, for example, gives 10 units a second.
    const float dv = static_cast<float>(s.getComponent<MortarShell>()->force) * 0.02f / body->mass;
    EXPECT_NEAR(body->velocity.z, dv, 1e-3);
    EXPECT_NEAR(body->velocity.x, 0, 1e-4);
    // Gravity has already acted in the same step, so the upward speed is smaller than the forward
    // one by 9.81 x 0.02 = 0.196.
    EXPECT_NEAR(body->velocity.y, dv - 9.81f * 0.02f, 1e-3)
        << "as much up as forward, less one step of gravity";
    // A second push would double the forward speed; gravity leaves z alone, so that axis shows it
    // cleanly.
    step(1);
    EXPECT_NEAR(body->velocity.z, dv, 1e-3) << "pushed once only";
}

TEST_F(ShellFlight, GoesOffOnceOnTheGroundAndIsRemovedTwoSecondsLater) {
    engine::GameObject& s = shot("Projectiles/MortarShell", {0, 2, 0}, 0, tags::player1);
    auto& shell = *s.getComponent<MortarShell>();
    auto* source = s.getComponent<engine::AudioSource>();
    auto before = voices(*source);
    for (int i = 0; i < 3 * framesPerSecond && !shell.hit; ++i) step(1);
    ASSERT_TRUE(shell.hit) << "never met the ground";
    EXPECT_GT(s.position().z, 10) << "lobbed well forward";
    EXPECT_EQ(copiesOf("Effects/ShellBlast").size(), 1u);
    EXPECT_EQ(started(*source, before), std::vector<std::string>{"Sounds/ShellBlast"});
    EXPECT_FALSE(s.getComponent<engine::SphereCollider>()->enabled());
    for (auto* r : s.getComponentsInChildren<engine::MeshRenderer>()) EXPECT_FALSE(r->enabled());
    step(5);
    EXPECT_EQ(copiesOf("Effects/ShellBlast").size(), 1u) << "one blast";
    // With the 5 steps above this makes 99 frames since the hit, one short of 2 s; the two steps
    // after the check go to 101.
    step(2 * framesPerSecond - 6);
    EXPECT_NE(find("MortarShell (copy)"), nullptr);
    step(2);
    EXPECT_EQ(find("MortarShell (copy)"), nullptr);
    step(3 * framesPerSecond);
    EXPECT_TRUE(copiesOf("Effects/ShellBlast").empty()) << "the blast effect removes itself";
}

TEST_F(ShellFlight, PassesAnyShieldNamedSheild) {
    wall({0, 2, 1.5f}, {4, 4, 0.4f}, 0, tags::player2, "sheild");
    engine::GameObject& s = shot("Projectiles/MortarShell", {0, 2, 0}, 0, tags::player1);
    step(framesPerSecond / 2);
    EXPECT_FALSE(s.getComponent<MortarShell>()->hit);
    // The far face of the shield lies at z = 1.7, so a position beyond 2 means the shell has come
    // out on the other side.
    EXPECT_GT(s.position().z, 2) << "through the shield";
}

// The trigger behind each robot that pulls its camera in is no obstacle: a shell dropped through
// it, its own robot's or the other's, goes off at the floor below.
TEST_F(ShellFlight, FallsThroughEitherRobotsCameraTriggerToTheFloor) {
    for (int player : {1, 2}) {
        SCOPED_TRACE("Player " + std::to_string(player) + "'s robot");
        // Player 1's robot stands at x = 20 and Player 2's at 40, so the first robot, still
        // present in the second round, is out of the way.
        engine::GameObject& r = robot(player, {player * 20.0f, 0, 0});
        pin(r);
        step(2);
        engine::GameObject* zone = r.findChild("Camera Bumper");
        ASSERT_NE(zone, nullptr);
        auto& trigger = *zone->getComponent<engine::BoxCollider>();
        engine::GameObject& s = shot("Projectiles/MortarShell", zone->position() + Vec3{0, 2, 0}, 0, tags::player1);
        auto& shell = *s.getComponent<MortarShell>();
        // With no push the shell falls straight down from 2 units above the centre of the trigger,
        // so it is sure to be aimed at it.
        shell.force = 0;
        bool crossed = false;
        for (int i = 0; i < framesPerSecond && !shell.hit; ++i) {
            step(1);
            // Remembers whether the shell was inside the trigger after any step. Without this a
            // shell that missed the trigger would reach the floor and pass the test for the wrong
            // reason.
            crossed = crossed || trigger.containsPoint(s.position());
        }
        ASSERT_TRUE(shell.hit) << "never went off";
        EXPECT_TRUE(crossed) << "the drop missed the trigger";
        EXPECT_LT(s.position().y, 0.5f) << "went off at the camera's trigger, not at the floor";
    }
}

}  // namespace
}  // namespace gearbrawl
