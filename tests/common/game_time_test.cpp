// Game-time deadlines: "strictly later" frees from the frame after the deadline, never in it.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "common/game_time.h"
#include "engine/core/engine.h"

namespace gearbrawl {
namespace {

using gametime::deadlineAfter;
using gametime::isPast;

TEST(GameTime, ADeadlineIsNeverPastInItsOwnFrameAndAlwaysInTheNext) {
    struct Case {
        const char* name;
        float reload;  // as the weapons hold it
        int frames;    // from the start to the deadline frame, at 50 frames a second
    } cases[] = {
        {"half a second", 0.5f, 25},
        {"one second", 1, 50},
        {"two seconds", 2, 100},
        {"three seconds", 3, 150},
        // Designer values a float holds only nearly; they count as the value written.
        {"a tenth of a second", 0.1f, 5},
        {"0.7 s", 0.7f, 35},
        {"1.3 s", 1.3f, 65},
    };
    constexpr int starts = 3000;  // one deadline started in each of the first 3,000 frames
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine e;
        std::vector<double> deadlines;
        int freeOnTheDeadlineFrame = 0, lockedOnTheNext = 0;
        for (int frame = 1; frame <= starts + c.frames + 1; ++frame) {
            e.stepFrames(1);
            double now = e.clock().time();
            if (frame <= starts) deadlines.push_back(deadlineAfter(now, c.reload));
            int startedAt = frame - c.frames;  // this is its deadline frame
            if (startedAt >= 1 && startedAt <= starts && isPast(now, deadlines[startedAt - 1])) ++freeOnTheDeadlineFrame;
            startedAt = frame - c.frames - 1;  // this is the frame after its deadline
            if (startedAt >= 1 && startedAt <= starts && !isPast(now, deadlines[startedAt - 1])) ++lockedOnTheNext;
        }
        EXPECT_EQ(freeOnTheDeadlineFrame, 0) << "of " << starts;
        EXPECT_EQ(lockedOnTheNext, 0) << "of " << starts;
    }
}

TEST(GameTime, ABrokenSpanEndsAtOnceAndAnEndlessOneNever) {
    constexpr double now = 12.34;
    for (double broken : {-1.0, -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(broken);
        EXPECT_EQ(deadlineAfter(now, broken), now);
        EXPECT_FALSE(isPast(now, deadlineAfter(now, broken)));
        EXPECT_TRUE(isPast(now + 0.02, deadlineAfter(now, broken)));
    }
    double endless = deadlineAfter(now, std::numeric_limits<double>::infinity());
    EXPECT_FALSE(isPast(1e9, endless)) << "some 30 years of play";
    EXPECT_TRUE(isPast(now, std::numeric_limits<double>::quiet_NaN())) << "a broken deadline holds nothing back";
}

TEST(GameTime, TheFirstFrameIsPastTheDefaultDeadlineOfZero) {
    engine::Engine e;
    EXPECT_FALSE(isPast(e.clock().time(), 0)) << "before the first frame";
    e.stepFrames(1);
    EXPECT_TRUE(isPast(e.clock().time(), 0));
}

}  // namespace
}  // namespace gearbrawl
