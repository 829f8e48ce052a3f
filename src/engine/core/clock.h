// The game clock in integer ticks, so that game time is exact over whole frames.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace gearbrawl::engine {

using Ticks = std::int64_t;
inline constexpr Ticks ticksPerSecond = 1'000'000;
// Rounds to the nearest tick. NaN counts as 0 and spans past 10^12 s (some 30,000 years) as that,
// so no frame time, wait or delay can overflow the conversion or wrap a deadline around.
inline constexpr Ticks toTicks(double seconds) {
    constexpr double limit = 1e12;
    if (!(seconds == seconds)) return 0;
    seconds = seconds > limit ? limit : (seconds < -limit ? -limit : seconds);
    return static_cast<Ticks>(seconds * ticksPerSecond + (seconds >= 0 ? 0.5 : -0.5));
}
inline constexpr double toSeconds(Ticks t) { return static_cast<double>(t) / ticksPerSecond; }

class Clock {
public:
    static constexpr Ticks fixedStep = 20'000;      // 0.02 s of game time per physics step
    // A long hitch counts as 0.1 s of game time, at most 5 fixed steps, at any time scale.
    static constexpr Ticks maxFrameTicks = 100'000;
    // Above this the game is a blur; the per-frame cap already holds fast-forward to 5 steps a frame.
    static constexpr float maxTimeScale = 100;

    // Game time: scaled seconds since the game started.
    double time() const { return toSeconds(now_); }
    Ticks ticks() const { return now_; }
    // Game time since the previous frame.
    float deltaTime() const { return static_cast<float>(toSeconds(delta_)); }
    Ticks deltaTicks() const { return delta_; }
    float fixedDeltaTime() const { return static_cast<float>(toSeconds(fixedStep)); }
    // Unscaled seconds since the previous frame (menus that animate while paused).
    float unscaledDeltaTime() const { return static_cast<float>(toSeconds(unscaledDelta_)); }
    double realTime() const { return toSeconds(real_); }

    float timeScale() const { return scale_; }
    // NaN and negative scales stop the clock; scales above maxTimeScale are held there.
    void setTimeScale(float s) { scale_ = (std::isfinite(s) && s > 0) ? std::min(s, maxTimeScale) : 0.0f; }
    // Game ticks one frame of `realTicks` wall time adds at the current scale. The cap applies
    // after scaling, so neither a hitch nor a large scale runs more than 5 fixed steps a frame.
    Ticks scaledTicks(Ticks realTicks) const;

    std::uint64_t frameCount() const { return frame_; }

    // Advances by one frame of `realTicks` wall time; returns the game ticks added.
    Ticks advance(Ticks realTicks);
    // Takes one fixed step's worth from the accumulator if there is one.
    bool takeFixedStep();
    // Inside a fixed step, time() reads the fixed-step clock as physics code expects.
    double fixedTime() const { return toSeconds(fixedNow_); }

private:
    Ticks now_ = 0, delta_ = 0, unscaledDelta_ = 0, real_ = 0;
    Ticks accumulator_ = 0, fixedNow_ = 0;
    float scale_ = 1.0f;
    std::uint64_t frame_ = 0;
};

inline Ticks Clock::advance(Ticks realTicks) {
    realTicks = realTicks < 0 ? 0 : (realTicks > maxFrameTicks ? maxFrameTicks : realTicks);
    unscaledDelta_ = realTicks;
    real_ += realTicks;
    Ticks scaled = scaledTicks(realTicks);
    delta_ = scaled;
    now_ += scaled;
    accumulator_ += scaled;
    ++frame_;
    return scaled;
}

inline Ticks Clock::scaledTicks(Ticks realTicks) const {
    realTicks = realTicks < 0 ? 0 : (realTicks > maxFrameTicks ? maxFrameTicks : realTicks);
    if (scale_ == 1.0f) return realTicks;
    // Fast play stretches ordinary frames, never a hitch: game time per frame has the same cap.
    double wanted = static_cast<double>(realTicks) * scale_;
    return wanted >= static_cast<double>(maxFrameTicks) ? maxFrameTicks : static_cast<Ticks>(std::llround(wanted));
}

inline bool Clock::takeFixedStep() {
    if (accumulator_ < fixedStep) return false;
    accumulator_ -= fixedStep;
    fixedNow_ += fixedStep;
    return true;
}

}  // namespace gearbrawl::engine
