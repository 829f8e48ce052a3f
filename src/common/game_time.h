// Game-time deadlines (reloads, fire locks, the bot's fire pace), all in the clock's own precision.
#pragma once
#include "engine/core/clock.h"

namespace gearbrawl::gametime {

// The game time `seconds` after `now`, on the clock's tick grid: the clock reads exactly this in
// the frame the span ends. A deadline summed in float (or even in double) misses the grid, below
// it in about half of all starts for a float, and then frees in the deadline frame itself.
// NaN and negative spans end at `now`.
inline double deadlineAfter(double now, double seconds) {
    engine::Ticks span = seconds > 0 ? engine::toTicks(seconds) : 0;
    return engine::toSeconds(engine::toTicks(now) + span);
}

// Whether game time `now` is strictly later than `deadline`: false in the deadline's own frame,
// true from the next. Both sides are compared as ticks, so a deadline read back or set from text
// counts the same as one made here.
inline bool isPast(double now, double deadline) { return engine::toTicks(now) > engine::toTicks(deadline); }

}  // namespace gearbrawl::gametime
