// Designer-set values of the EMP cannon, its missile and the look of its disturbance.
#pragma once
#include "engine/core/math.h"

namespace gearbrawl::content::tuning::emp {

// Mounted low under the slot like the missile cannon, so the fuse reaches a hull from every slot
// it fits (the slots stand 0.55 or more above the robot's root, the hull top 0.28 above it).
inline constexpr engine::Vec3 mount{0, -0.25f, 0.12f};

// A blinded opponent for 14 s is worth a long wait: the cannon reloads, and its button stays
// locked, for 8 s.
inline constexpr float reloadTime = 8;

// Slower than the missile, so it can be dodged; a wide blast that disturbs anyone near it,
// the shooter too when fired point-blank.
inline constexpr int speed = 16;
inline constexpr float radius = 5;
inline constexpr float fuseRadius = 0.42f;
inline constexpr float fuseLength = 1.1f;
inline constexpr float strayDistance = 150;  // a shot this far from the arena's middle has left it

// The disturbance: green terminal characters of the 8 x 12 strip over a washed-out picture.
inline constexpr float artSaturation = 0.25f;
inline constexpr float artBrightness = 0.0f;
inline constexpr float artContrast = 0.25f;
inline constexpr float artGamma = 0.9f;
inline constexpr engine::Color artColor{0.45f, 1.0f, 0.62f, 1};

// How the computer player fires it: aimed straight at the opponent within range.
inline constexpr float botRange = 18;
inline constexpr float botCone = 18;

}  // namespace gearbrawl::content::tuning::emp
