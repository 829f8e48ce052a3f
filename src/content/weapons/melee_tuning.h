// Designer-set values of the melee weapons: where they sit, how they swing, how their fire buttons
// lock and how fast the saw turns.
#pragma once
#include "engine/core/math.h"

namespace gearbrawl::content::weapons::meleeTuning {

// The top slot floats above the cabin; the weapons' bases sit down on its roof.
inline constexpr engine::Vec3 topMount{0, -0.3f, 0};

// Fire-button locks: the time until each weapon can act again. The hammer is down 0.5 s, rises in
// the first frame after that and then waits 2.5 s; the pick and the saw can rise early 2.5 s
// after a strike, the lock's deadline and theirs falling in the same frame.
inline constexpr float hammerReload = 3.0f;
inline constexpr float pickReload = 2.5f;
inline constexpr float topSawReload = 2.5f;

// Swing angles of the arms about their pivots (degrees about x) and clip lengths (clip seconds,
// divided by the animator's speed: 8 for the hammer, 6 for the pick, 1 for the saw). All three
// are down within a quarter second, well inside the half-second strike window.
// The hammer rests laid back over the robot's tail, out of its driver's view, and comes over the
// top in one blow; the pick stands up, ready; the saw hangs its blade out in front.
inline constexpr float hammerUp = -115, hammerDown = 106;
inline constexpr float hammerDownClip = 1.2f, hammerUpClip = 4.0f;  // 0.15 s down, 0.5 s up
inline constexpr float pickUp = -15, pickDown = 100;
inline constexpr float pickDownClip = 1.2f, pickUpClip = 2.7f;      // 0.2 s down, 0.45 s up
inline constexpr float pickRiseBlend = 0.6f;                        // out of a grip's held pose
inline constexpr float sawUp = -10, sawDown = 15.3f;          // down, the blade lies on a hull's roof
inline constexpr float sawDownClip = 0.25f, sawUpClip = 0.4f;  // as long as the arm's sound

// How close (robot to robot) and how nearly straight ahead the other robot must be for the bot
// to strike: where the striking part comes down, nose to nose.
inline constexpr float hammerReach = 3.2f, pickReach = 3.0f, sawReach = 3.4f;
inline constexpr float reachCone = 16;  // degrees either side

// A saw reads as a saw when its teeth blur: about three turns a second.
inline constexpr float sawSpin = 1100;

}  // namespace gearbrawl::content::weapons::meleeTuning
