// Routines and delayed calls: exact game time, pauses, and routines ending with their object.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/engine.h"

namespace gearbrawl::engine {
namespace {

class Timers : public Behaviour {
public:
    // Usually game times in seconds. once() also pushes -1 to show that it has started, and
    // endOfFrameChecks() pushes frame numbers.
    std::vector<double> marks;
    int invoked = 0;
    void ping() { ++invoked; }
    // Registers ping by name, which invoke, isInvoking and cancelInvoke use to refer to it.
    static constexpr auto fields = fieldList(operation("ping", &Timers::ping));

    // Marks only once, after the last wait, so an error in any of the waits adds up in that single
    // time.
    Routine chained(int count) {
        for (int i = 0; i < count; ++i) co_await waitSeconds(1.0);
        marks.push_back(time());
    }
    Routine once(double seconds, bool strict) {
        marks.push_back(-1);  // runs at once up to its first wait
        if (strict)
            co_await waitSecondsStrict(seconds);
        else
            co_await waitSeconds(seconds);
        marks.push_back(time());
    }
    // Has no end of its own; it stops only when it is stopped by id or its object becomes inactive
    // or is removed.
    Routine loop() {
        for (;;) {
            marks.push_back(time());
            co_await nextFrame();
        }
    }
    Routine endOfFrameChecks() {
        // Starts itself anew each frame, as per-frame end checks do.
        marks.push_back(static_cast<double>(clock().frameCount()));
        co_await endOfFrame();
        restartEndOfFrameChecks();
    }
    // Apart, since clang reads a coroutine that starts itself as endless recursion.
    void restartEndOfFrameChecks() { startRoutine(endOfFrameChecks()); }
};

struct Fixture : ::testing::Test {
    // Must stay above t, whose initialiser already uses the engine; members are initialised in the
    // order they are declared.
    Engine e;
    Timers& t = e.scene().createObject("T").addComponent<Timers>();
};

using Routines = Fixture;

TEST_F(Routines, ChainedWaitsStayExactOverManyFrames) {
    t.startRoutine(t.chained(179));
    // 50 frames of 0.02 s make one second. The exact comparison below would fail if waits began
    // late or if time were summed in rounded fractions.
    e.stepFrames(179 * 50);
    ASSERT_EQ(t.marks.size(), 1u);
    EXPECT_EQ(t.marks[0], 179.0);
}

TEST_F(Routines, WaitsResumeAtOrAfterTheDeadlineAndStrictWaitsAfterIt) {
    struct Case {
        const char* rule;
        double seconds;
        bool strict;
        double resumesAt;
    } cases[] = {
        {"a wait of 0 still yields to the next frame", 0.0, false, 0.02},
        {"a wait ends in the frame that reaches the deadline", 0.1, false, 0.1},
        {"a strict wait needs game time later than the deadline", 0.1, true, 0.12},
    };
    for (const auto& c : cases) {
        // A new engine for each case, so game time starts at 0 and resumesAt can be read as an
        // absolute time. With 0.02 s frames, 0.1 s is reached in frame 5; the strict wait needs
        // frame 6, at 0.12 s.
        Engine engine;
        auto& timers = engine.scene().createObject("T").addComponent<Timers>();
        timers.startRoutine(timers.once(c.seconds, c.strict));
        EXPECT_EQ(timers.marks, std::vector<double>{-1}) << c.rule;
        engine.stepFrames(10);
        ASSERT_EQ(timers.marks.size(), 2u) << c.rule;
        EXPECT_NEAR(timers.marks[1], c.resumesAt, 1e-9) << c.rule;
    }
}

TEST_F(Routines, GameTimeStandsStillAtTimeScaleZeroButFramesGoOn) {
    t.startRoutine(t.once(0.1, false));
    e.clock().setTimeScale(0);
    e.stepFrames(100);
    EXPECT_EQ(t.marks.size(), 1u);
    Timers& looper = e.scene().createObject("L").addComponent<Timers>();
    looper.startRoutine(looper.loop());
    e.stepFrames(3);
    // One mark is made at once by startRoutine, then one in each of the three paused frames.
    EXPECT_EQ(looper.marks.size(), 4u) << "next-frame waits go on while paused";
    e.clock().setTimeScale(1);
    // Five frames add the full 0.1 s of the wait, so the 100 paused frames must have counted for
    // nothing.
    e.stepFrames(5);
    EXPECT_EQ(t.marks.size(), 2u);
}

TEST_F(Routines, EndWithTheirObjectAndWhenStopped) {
    auto id = t.startRoutine(t.loop());
    e.stepFrames(2);
    t.stopRoutine(id);
    std::size_t n = t.marks.size();
    e.stepFrames(3);
    EXPECT_EQ(t.marks.size(), n);

    t.startRoutine(t.loop());
    t.object().setActive(false);
    // Taken after the loop has made its first mark, so a later increase could only come from a
    // resumed routine. Activating the object again must not bring the routine back.
    n = t.marks.size();
    e.stepFrames(2);
    t.object().setActive(true);
    e.stepFrames(2);
    EXPECT_EQ(t.marks.size(), n) << "a routine ends at its next wait once its object is inactive";

    t.startRoutine(t.loop());
    e.scene().destroy(t.object());
    e.stepFrames(2);
    // Counts the routines of the whole engine, so the stopped one and the one ended by inactivity
    // must have been dropped too.
    EXPECT_EQ(e.routineCount(), 0u);
}

TEST_F(Routines, StartingOnAnInactiveObjectRunsToTheFirstWaitOnly) {
    t.object().setActive(false);
    t.startRoutine(t.once(0.0, false));
    EXPECT_EQ(t.marks, std::vector<double>{-1});
    e.stepFrames(3);
    EXPECT_EQ(t.marks, std::vector<double>{-1});
}

TEST_F(Routines, EndOfFrameWaitsResumeInTheSameFrameAndRestartForTheNext) {
    e.stepFrames(1);
    t.startRoutine(t.endOfFrameChecks());
    e.stepFrames(3);
    // The start marks frame 1. At the end of frames 2, 3 and 4 the waiting routine resumes and
    // starts its successor, which marks that frame and waits for the next. If the new wait were
    // served in the same pass, the restarts would never end.
    EXPECT_EQ(t.marks, (std::vector<double>{1, 2, 3, 4}));
}

TEST_F(Routines, DelayedCallsRunOnceTheirGameTimeHasComeAndCanBeCancelled) {
    t.invoke("ping", 0.5f);
    EXPECT_TRUE(t.isInvoking("ping"));
    // 24 frames are 0.48 s, still short of 0.5; the 25th reaches it and makes the call.
    e.stepFrames(24);
    EXPECT_EQ(t.invoked, 0);
    e.stepFrames(1);
    EXPECT_EQ(t.invoked, 1);
    EXPECT_FALSE(t.isInvoking("ping"));

    t.invoke("ping", 0.1f);
    t.cancelInvoke("ping");
    e.stepFrames(10);
    EXPECT_EQ(t.invoked, 1);

    t.invoke("ping", 0.1f);
    e.clock().setTimeScale(0);
    e.stepFrames(20);
    EXPECT_EQ(t.invoked, 1) << "delayed calls count game time";
}

// Starts one short wait from inside a chosen part of frame 3 and notes the frame it ends in.
class WaitStarter : public Behaviour {
public:
    enum class Part { fixedUpdate, update, routine, delayedCall, lateUpdate, endOfFrame };
    Part part = Part::update;
    std::function<void(WaitStarter&)> begin;
    // Zero stands for "not yet", which works because the waits begin in frame 3 and end later.
    std::uint64_t began = 0, ended = 0;

    void fixedUpdate() override { at(Part::fixedUpdate); }
    void update() override {
        at(Part::update);
        // Started one frame early: the relay waits for the next frame and so resumes in frame 3's
        // routine pass. The delayed call below is set up in frame 2 for the same reason.
        if (frame() == 2 && part == Part::routine) startRoutine(relay(nextFrame()));
        if (frame() == 2 && part == Part::delayedCall) invokeLater(0, [this] { at(Part::delayedCall); });
        // An end-of-frame wait resumes in the frame it began in, so this relay starts in frame 3
        // itself.
        if (frame() == 3 && part == Part::endOfFrame) startRoutine(relay(endOfFrame()));
    }
    void lateUpdate() override { at(Part::lateUpdate); }
    // Takes the wait by value, so the coroutine owns it for as long as it is suspended.
    Routine waitThenNote(detail::WaitAwaiter wait) {
        co_await std::move(wait);
        ended = frame();
    }
    void noteLater() { ended = frame(); }

private:
    std::uint64_t frame() const { return clock().frameCount(); }
    void at(Part p) {
        // The hooks call this in every frame, and a frame may hold several fixed steps. Only the
        // chosen part of frame 3 passes, and began, set before the wait starts, lets it through
        // once.
        if (p != part || frame() != 3 || began) return;
        began = frame();
        begin(*this);
    }
    // Reaches frame 3's routine pass (or its end-of-frame pass) from inside a routine.
    Routine relay(detail::WaitAwaiter wait) {
        co_await std::move(wait);
        at(part);
    }
};

TEST(ShortWaits, StartedInsideAFrameResumeInALaterFrameNeverTheOneTheyBeganIn) {
    constexpr int never = -1;
    struct Wait {
        const char* name;
        std::function<void(WaitStarter&)> begin;
        // Frames counted from frame 3, where the wait begins. Strict waits and waits with a real
        // length need game time to move, so while paused they never end; waits of 0, the next
        // frame and a condition that holds need only another frame.
        int framesLater, framesLaterPaused;
    };
    const Wait waits[] = {
        {"a wait of 0", [](WaitStarter& w) { w.startRoutine(w.waitThenNote(waitSeconds(0))); }, 1, 1},
        {"a strict wait of 0", [](WaitStarter& w) { w.startRoutine(w.waitThenNote(waitSecondsStrict(0))); }, 1, never},
        {"the next frame", [](WaitStarter& w) { w.startRoutine(w.waitThenNote(nextFrame())); }, 1, 1},
        {"a wait of one frame", [](WaitStarter& w) { w.startRoutine(w.waitThenNote(waitSeconds(0.02))); }, 1, never},
        {"a strict wait of one frame", [](WaitStarter& w) { w.startRoutine(w.waitThenNote(waitSecondsStrict(0.02))); }, 2,
         never},
        {"a condition that already holds", [](WaitStarter& w) { w.startRoutine(w.waitThenNote(waitUntil([] { return true; }))); },
         1, 1},
        {"a delayed call of 0", [](WaitStarter& w) { w.invokeLater(0, [&w] { w.noteLater(); }); }, 1, 1},
    };
    using Part = WaitStarter::Part;
    const std::pair<Part, const char*> parts[] = {
        {Part::fixedUpdate, "a fixed update"}, {Part::update, "an update"},
        {Part::routine, "a resumed routine"}, {Part::delayedCall, "a delayed call"},
        {Part::lateUpdate, "a late update"}, {Part::endOfFrame, "the end of the frame"},
    };
    // Tries each wait from each part, running and paused: 6 * 7 * 2 = 84 combinations, less the 7
    // paused ones for fixed updates, leaves 77.
    for (const auto& [part, where] : parts) {
        for (const auto& w : waits) {
            for (bool paused : {false, true}) {
                if (paused && part == Part::fixedUpdate) continue;  // no fixed steps while paused
                SCOPED_TRACE(std::string(w.name) + " started in " + where + (paused ? ", paused" : ""));
                Engine e;
                auto& starter = e.scene().createObject("S").addComponent<WaitStarter>();
                starter.part = part;
                starter.begin = w.begin;
                if (paused) e.clock().setTimeScale(0);
                e.stepFrames(3);
                ASSERT_EQ(starter.began, 3u);
                EXPECT_EQ(starter.ended, 0u) << "not in the frame it began in";
                // Five more frames are more than the longest expected delay of two, so a wait that
                // should never end gets a fair chance to end wrongly.
                e.stepFrames(5);
                int expected = paused ? w.framesLaterPaused : w.framesLater;
                EXPECT_EQ(starter.ended, expected == never ? 0u : 3u + static_cast<std::uint64_t>(expected));
            }
        }
    }
}

class StepCounter : public Behaviour {
public:
    int steps = 0;
    void fixedUpdate() override { ++steps; }
};

TEST(GameClock, ALongHitchRunsAtMostTheClampsFixedSteps) {
    constexpr Ticks clamp = 100'000;  // a long frame counts as 0.1 s of game time
    // A fixed step is 0.02 s, so 0.1 s holds five; the 0.01 s left from the frame before is too
    // little for a sixth.
    constexpr int clampSteps = 5;
    struct Case {
        const char* name;
        double realSeconds;
        float timeScale;
        // At half speed the clamped 0.1 s becomes 0.05 s, and with the 0.01 s left over that is
        // 0.06 s, or 3 steps. At four times speed, 0.02 s becomes 0.08 s, and 0.09 s holds 4.
        int steps;         // in that frame, after a frame that left 0.01 s in the accumulator
        // The clamp also applies after scaling: at double speed the 0.1 s would become 0.2 s, but
        // the frame still adds only 100,000 ticks.
        Ticks gameTicks;   // game time the frame adds
    } cases[] = {
        {"a 2 s hitch", 2.0, 1, clampSteps, clamp},
        {"a hitch of a day", 86400, 1, clampSteps, clamp},
        {"an endless frame", std::numeric_limits<double>::infinity(), 1, clampSteps, clamp},
        {"a 2 s hitch at double speed", 2.0, 2, clampSteps, clamp},
        {"an ordinary frame at a huge time scale", 0.02, 1e30f, clampSteps, clamp},
        {"a 2 s hitch at half speed", 2.0, 0.5f, 3, clamp / 2},
        {"a 2 s hitch while paused", 2.0, 0, 0, 0},
        {"an ordinary frame at four times speed", 0.02, 4, 4, 80'000},
        {"a frame time that is not a number", std::numeric_limits<double>::quiet_NaN(), 1, 0, 0},
        {"a clock that ran backwards", -1.0, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        auto& counter = e.scene().createObject("C").addComponent<StepCounter>();
        e.frame(0.03);  // one step, 0.01 s left over
        ASSERT_EQ(counter.steps, 1);
        e.clock().setTimeScale(c.timeScale);
        Ticks before = e.clock().ticks();
        // The first frame's step is dropped from the count, while its leftover time stays in the
        // clock.
        counter.steps = 0;
        e.frame(c.realSeconds);
        EXPECT_EQ(counter.steps, c.steps);
        EXPECT_LE(counter.steps, clampSteps);
        EXPECT_EQ(e.clock().ticks() - before, c.gameTicks);
        // The unscaled time is clamped as well, so code that ignores the time scale does not see
        // the long hitch either.
        EXPECT_LE(e.clock().unscaledDeltaTime(), static_cast<float>(toSeconds(clamp)));
    }
}

TEST(PersistentRoutines, SurviveSceneLoadsWithTheirDeadlines) {
    Engine e;
    e.addScene("A", [](Scene& s) { s.createObject("A"); });
    e.addScene("B", [](Scene& s) { s.createObject("B"); });
    e.loadSceneNow(0);
    auto& keeper = e.scene().createObject("Keeper");
    keeper.keepAcrossSceneLoads();
    auto& t = keeper.addComponent<Timers>();
    t.startRoutine(t.once(1.0, false));
    t.invoke("ping", 1.0f);
    // 10 frames before the load and 40 after it make 50 * 0.02 = 1.0 s. Both deadlines are met
    // exactly, so the load neither restarts the waits nor adds game time.
    e.stepFrames(10);
    e.loadSceneNow(1);
    e.stepFrames(40);
    ASSERT_EQ(t.marks.size(), 2u);
    EXPECT_EQ(t.marks[1], 1.0);
    EXPECT_EQ(t.invoked, 1);
}

TEST(RandomSource, RangesWithEqualOrInvertedBoundsAreDefined) {
    Random r(7);
    EXPECT_EQ(r.range(3.0f, 3.0f), 3.0f);
    for (int i = 0; i < 100; ++i) {
        // Bounds given the wrong way round must still yield a value between them, here from 2 to
        // 5.
        float f = r.range(5.0f, 2.0f);
        EXPECT_GE(f, 2.0f);
        EXPECT_LE(f, 5.0f);
        EXPECT_EQ(r.range(4, 4), 4);
        EXPECT_LE(r.insideUnitSphere().length(), 1.0f);
    }
    // Two separate sources with one seed must agree on their first draw, so neither may depend on
    // state shared with the other.
    Random a(42), b(42);
    EXPECT_EQ(a.range(0.0f, 1.0f), b.range(0.0f, 1.0f)) << "a seed replays the same sequence";
}

}  // namespace
}  // namespace gearbrawl::engine
