// Designer-set values of the area and utility weapons and the hazards they drop.
#pragma once
#include "engine/core/math.h"

namespace gearbrawl::content::weapons::area_tuning {

// Fire buttons stay locked until each weapon can act again.
inline constexpr float flameLock = 20, shieldLock = 20, boostLock = 15, dropperLock = 4;

// How the computer player uses them: flames within their reach, the shield when a shot comes, the
// boost with open roof ahead and the opponent far, the droppers with the opponent chasing close.
inline constexpr float flameReach = 6, flameAimCone = 15;
inline constexpr float shieldWarning = 12;
inline constexpr float boostBeyond = 14, boostCone = 20;
inline constexpr float dropperChase = 9, dropperCone = 35;

// --- flame thrower ---
// Per hit report (at most one per object a frame): held on target for a whole spray it takes
// most of a robot's hit points, but sprays are 20 s apart and a moving target slips out.
inline constexpr float flameDamage = 0.25f;
inline constexpr float flameRate = 120;         // particles per second while spraying
inline constexpr float flameSpeed = 15;         // units per second at the nozzle
inline constexpr float flameLife = 0.55f;       // seconds: with the drag, a reach of about 6 units
inline constexpr float flameSpread = 8;         // cone half-angle in degrees

// --- force field ---
inline constexpr float shieldRadius = 2.5f;     // encloses the whole robot from either slot
inline constexpr float shieldTintLow = 0.55f, shieldTintHigh = 1.3f;  // flicker strength bounds
inline constexpr engine::Color shieldColour{0.35f, 0.78f, 1.0f, 1};

// --- glue patch ---
inline constexpr float glueRadius = 1.35f;      // about a robot's length across
inline constexpr engine::Color glueColour{0.96f, 0.7f, 0.12f, 1};  // honey amber, glossy

// --- spike strip ---
// Each entry of a hull: enough that driving over a strip is worth avoiding.
inline constexpr float spikeDamage = 8;
inline constexpr float stripWidth = 2.4f;        // across the dropper's path
inline constexpr float stripBehind = 0.75f;      // lies this far behind the dropper, clear of its own hull

}  // namespace gearbrawl::content::weapons::area_tuning
