// The hazards' designer values, one place for all four arenas.
#pragma once
#include "engine/core/math.h"

namespace gearbrawl::content::hazardTuning {

// Needles: the class's own sting (0.1) would never end a robot; the arenas' needles take 6 a
// second, so parking on a plate costs a robot in under twenty seconds.
inline constexpr float needleDamage = 6;
inline constexpr float needleSize = 3;
inline constexpr float needlePhase = 2;      // seconds up, seconds down
inline constexpr float needlePhaseSlow = 3;  // a second rhythm, so not every plate rises at once

// Bursts: 1 s of flame after 2 to 5 s; a robot caught in one loses a tenth of its hit points a second.
inline constexpr int burstMinPause = 2, burstMaxPause = 6;
inline constexpr float burstDamage = 10;
inline constexpr float lavaDamage = 20;  // the volcano's vent is worse than a pipe

// Spikes: a bite on contact, then a smaller bite every second on them.
inline constexpr float spikeHit = 8, spikeStay = 4;

// Pits are a little wider than a robot is long (2.6), so one cannot bridge them.
inline constexpr float pitSize = 4.5f;

// Kill volumes lie well below the floor (the floor's underside is at -1): a robot freed by a pit
// falls for a moment and is seen to go.
inline constexpr float killTop = -5;
inline constexpr float killDepth = 8;
inline constexpr float killReach = 90;  // half width beyond the middle: past every edge

}  // namespace gearbrawl::content::hazardTuning
