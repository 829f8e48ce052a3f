// The time scale: bounded, and a large one cannot run more fixed steps a frame than a long hitch.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/engine.h"

namespace gearbrawl::engine {
namespace {

// Checks how the clock limits its time scale and how a scaled frame turns into fixed steps. The
// first test sets scales on a bare Clock; the second runs one frame in an engine and counts
// fixedUpdate calls with a StepCounter.
class StepCounter : public Behaviour {
public:
    int steps = 0;
    void fixedUpdate() override { ++steps; }
};

// A huge finite value is cut to the upper bound, but infinity is not: like NaN and negative
// values, it becomes 0.
TEST(TimeScale, IsHeldBetweenZeroAndItsUpperBound) {
    struct Case {
        const char* rule;
        float asked;
        float held;
    } cases[] = {
        {"1e30 is held to the bound", 1e30f, Clock::maxTimeScale},
        {"infinity stops the clock", std::numeric_limits<float>::infinity(), 0},
        {"NaN stops the clock", std::numeric_limits<float>::quiet_NaN(), 0},
        {"negative stops the clock", -2, 0},
        {"in range stays", 2.5f, 2.5f},
    };
    for (const auto& c : cases) {
        Clock clock;
        clock.setTimeScale(c.asked);
        EXPECT_EQ(clock.timeScale(), c.held) << c.rule;
    }
}

// Scaling comes first, then the cap. At scale 5 the frame is 0.02 * 5 = 0.1 s, or five steps of
// 0.02 s. At scale 100 it would be 2 s, and is cut to the same 0.1 s.
TEST(TimeScale, TheFrameCapAppliesAfterScaling) {
    struct Case {
        const char* rule;
        float scale;
        int steps;
        double seconds;  // game time after one 0.02 s frame
    } cases[] = {
        {"scale 2: two steps", 2, 2, 0.04},
        {"scale 5: the cap exactly", 5, 5, 0.1},
        {"scale 100: still five steps, not a hundred", 100, 5, 0.1},
        {"scale 1e30 (held): five steps, time stays sane", 1e30f, 5, 0.1},
    };
    for (const auto& c : cases) {
        Engine e;
        auto& counter = e.scene().createObject("Counter").addComponent<StepCounter>();
        e.clock().setTimeScale(c.scale);
        e.stepFrames(1, 0.02);
        EXPECT_EQ(counter.steps, c.steps) << c.rule;
        EXPECT_NEAR(e.clock().time(), c.seconds, 1e-9) << c.rule;
    }
}

}  // namespace
}  // namespace gearbrawl::engine
