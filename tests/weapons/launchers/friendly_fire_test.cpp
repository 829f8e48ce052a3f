// How each projectile spares its own robot, against its own robot and the other, in and after any
// grace: the blade spares its own hull only in its first 0.06 s, the spike never reacts to its own
// tag, and the missile and shell are never set off by their own robot but their blasts reach it.
#include <gtest/gtest.h>

#include <string>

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

// Player 1's robot stands at the origin, Player 2's 20 units east, both facing +z. Every shot is
// Player 1's, placed relative to the robot it is aimed at.
struct Row {
    const char* name;
    const char* projectile;
    int target;     // the robot the shot is placed at
    Vec3 offset;    // from that robot's root, along the ground; y is the shot's height above the floor
    float heading;  // 0 flies away from the robot's front, 180 back into it
    float seconds;
    float health1, health2;
    bool wall = false;  // a "Hitable" wall 3.4 units in front of the target
};

constexpr float hull = 0.65f;  // a launcher's shot height at a front slot: inside the hull's span
constexpr float high = 0.85f;  // a cannon's shot height at a front slot

const Row rows[] = {
    {"blade leaving its own hull in its grace",
     "Projectiles/SawBlade",
     1,
     {0, hull, 1.4f},
     0,
     0.5f,
     100,
     100},
    {"blade coming back to its own hull after its grace",
     "Projectiles/SawBlade",
     1,
     {0, hull, 6},
     180,
     0.5f,
     80,
     100},
    {"blade in the other hull at once", "Projectiles/SawBlade", 2, {0, hull, 1.4f}, 0, 0.5f, 100, 80},
    {"blade reaching the other hull later", "Projectiles/SawBlade", 2, {0, hull, 6}, 180, 0.5f, 100, 80},
    {"spike passing through its own robot", "Projectiles/Spike", 1, {0, hull, 3}, 180, 2, 100, 100},
    {"spike leaving its own hull", "Projectiles/Spike", 1, {0, hull, 1.2f}, 0, 1, 100, 100},
    {"spike reaching the other robot", "Projectiles/Spike", 2, {0, hull, 3}, 180, 2, 100, 60},
    {"missile flying through its own robot", "Projectiles/Missile", 1, {0, high, 5}, 180, 1, 100, 100},
    {"missile at the other robot", "Projectiles/Missile", 2, {0, high, 5}, 180, 1, 100, 70},
    {"missile blast at a wall reaching its own robot",
     "Projectiles/Missile",
     1,
     {0, high, 1.6f},
     0,
     0.5f,
     70,
     100,
     true},
    {"shell dropping through its own robot to the floor",
     "Projectiles/MortarShell",
     1,
     {0, 3, 0},
     0,
     1.5f,
     65,
     100},
    {"shell dropping onto the other robot", "Projectiles/MortarShell", 2, {0, 3, 0}, 0, 1.5f, 100, 65},
};

class FriendlyFire : public testing::Range, public ::testing::WithParamInterface<Row> {};

TEST_P(FriendlyFire, SparesOrHitsEachRobotByItsOwnRule) {
    const Row& row = GetParam();
    engine::GameObject& one = robot(1, {0, 0, 0});
    engine::GameObject& two = robot(2, {20, 0, 0});
    pin(one);
    pin(two);
    step(2);
    engine::GameObject& target = row.target == 1 ? one : two;
    const Vec3 base{target.position().x, 0, target.position().z};
    if (row.wall) wall(base + Vec3{0, 0.65f, 3.4f}, {4, 1.3f, 0.4f});
    engine::GameObject& s = shot(row.projectile, base + row.offset, row.heading, tags::player1);
    // Dropped, not lobbed: the shell falls straight onto the robot below.
    if (auto* shell = s.getComponent<MortarShell>()) shell->force = 0;
    step(static_cast<int>(row.seconds * framesPerSecond));
    EXPECT_FLOAT_EQ(health(one).health, row.health1);
    EXPECT_FLOAT_EQ(health(two).health, row.health2);
}

INSTANTIATE_TEST_SUITE_P(Projectiles, FriendlyFire, ::testing::ValuesIn(rows), tests::ByRowName{});

// The shell that falls through its own robot goes off at the floor under it, not at its hull.
using ShellOverItsOwnRobot = testing::Range;

TEST_F(ShellOverItsOwnRobot, IsNotSetOffByItsOwnHullButByTheFloorBelow) {
    engine::GameObject& one = robot(1, {0, 0, 0});
    pin(one);
    step(2);
    engine::GameObject& s = shot("Projectiles/MortarShell", {0, 3, 0}, 0, tags::player1);
    s.getComponent<MortarShell>()->force = 0;
    auto& shell = *s.getComponent<MortarShell>();
    float blastHeight = -1;
    for (int i = 0; i < framesPerSecond && blastHeight < 0; ++i) {
        step(1);
        if (shell.hit) blastHeight = s.position().y;
    }
    ASSERT_GE(blastHeight, 0) << "it never went off";
    const float hullBottom = body(one).position().y - 0.275f;
    EXPECT_LT(blastHeight, hullBottom) << "went off inside its own robot's hull";
}

}  // namespace
}  // namespace gearbrawl
