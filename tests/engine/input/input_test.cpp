// Virtual axes and buttons from keys and controllers, axis sources, key edges, and touch phases from
// pointer events.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/input/devices.h"
#include "engine/input/input.h"
#include "engine/input/touch_tracker.h"

namespace gearbrawl::engine {
namespace {

// Feeds key changes, controller states and pointer events into the input layer and checks what
// each frame then reports. Keys and controller buttons reach virtual buttons through bindings and
// change with the engine's frames, while axis values set by a controller can be read at once.
// ControllerSlots decides which player a controller drives, and applyController turns its state
// into that player's axes and buttons. TouchTracker is tested by itself, without an engine.
// Several tests pack many events between two frames to show that quick presses are not lost.
struct InputFixture : ::testing::Test {
    Engine engine;
    Input& input = inputOf(engine);
    // A small map of our own: the engine starts without one (the game supplies its own).
    InputFixture() {
        // The first list pulls the axis to -1 and the second to +1, so "w" alone reads 1.
        input.bindAxisKeys("Vertical2", {"s"}, {"w"});
        input.bindButton("P1 Fire1", {"q", padKeyName(1, "a")});
        input.bindButton("P2 Fire4", {padKeyName(2, "y")});
        input.bindButton(cancelButton, {"escape", padKeyName(2, "start")});
    }
    // Holds keys for one frame and reads the axes in it.
    void frameWith(std::initializer_list<const char*> keys) {
        // The hold lasts one frame, so the keys count in the frame stepped here and let go in the
        // next.
        for (const char* k : keys) input.holdKey(k, 1);
        engine.stepFrames(1);
    }
};

TEST_F(InputFixture, AControllerDrivesItsPlayerLikeTheStick) {
    int pad = input.newAxisSource();
    ControllerState s;
    s.connected = true;

    s.leftStick = {0, 1};  // pushed forward, away from its player
    applyController(input, 2, s, pad);
    EXPECT_FLOAT_EQ(input.axis("Vertical"), -1) << "Player 2's forward reads -1";
    // A different source number keeps Player 1's stick apart from Player 2's. Player 1 drives
    // "Vertical2" with the stick's own sign, while Player 2's axes are negated.
    applyController(input, 1, s, pad + 100);
    EXPECT_FLOAT_EQ(input.axis("Vertical2"), 1);

    s.leftStick = {1, 0};
    applyController(input, 2, s, pad);
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), -1) << "Player 2's right reads -1";
    EXPECT_FLOAT_EQ(input.axis("Vertical"), 0);

    s.leftStick = {0.15f, 0};
    applyController(input, 2, s, pad);
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0) << "inside the dead zone";
    // The numbers fit a dead zone of 0.2 with the rest stretched linearly: (0.6 - 0.2) / (1 - 0.2)
    // = 0.5, negated for Player 2. The 0.15 above lies inside it and reads 0.
    s.leftStick = {0.6f, 0};
    applyController(input, 2, s, pad);
    EXPECT_NEAR(input.axis("Horizontal"), -0.5f, 1e-5f) << "the range beyond the dead zone is stretched";

    s.leftStick = {};
    s.dpadUp = true;
    applyController(input, 2, s, pad);
    EXPECT_FLOAT_EQ(input.axis("Vertical"), -1) << "the d-pad drives too";

    s.dpadUp = false;
    s.y = true;
    s.start = true;
    applyController(input, 2, s, pad);
    // Buttons need a frame before they show, unlike the axes above, which were read straight after
    // applyController.
    engine.stepFrames(1);
    EXPECT_TRUE(input.buttonDown("P2 Fire4"));
    EXPECT_TRUE(input.buttonDown("Cancel"));
    EXPECT_FALSE(input.button("P1 Fire4"));

    // A blank state clears everything the controller had set; without it the last stick and button
    // values would stay in force.
    applyController(input, 2, ControllerState{}, pad);  // unplugged
    engine.stepFrames(1);
    EXPECT_FALSE(input.button("P2 Fire4"));
    EXPECT_FLOAT_EQ(input.axis("Vertical"), 0);
}

// Controllers come and go in any order; each new one drives the lowest player without one.
TEST(ControllerSlots, APluggedControllerTakesTheLowestFreePlayerAndAnUnpluggedOneFreesItsPlayer) {
    struct Step {
        const char* what;
        bool plug;  // false: unplug
        int id;
        int player;  // the answer
    };
    // Steps run in order on one set of slots, and a player of 0 means none. In the second case,
    // controller 10 leaves Player 1, 11 stays on Player 2, 12 takes Player 1, and 10 then finds
    // both taken.
    struct Case {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"two in a row", {{"first", true, 7, 1}, {"second", true, 3, 2}, {"third is left out", true, 9, 0}}},
        {"replugged into the freed player",
         {{"a", true, 10, 1}, {"b", true, 11, 2}, {"a out", false, 10, 1}, {"b keeps its player", true, 11, 2},
          {"c takes Player 1", true, 12, 1}, {"a back is left out", true, 10, 0}}},
        {"Player 2's controller out while Player 1 plays",
         {{"a", true, 1, 1}, {"b", true, 2, 2}, {"b out", false, 2, 2}, {"b back", true, 2, 2}}},
        {"both out, the next is Player 1 again",
         {{"a", true, 1, 1}, {"b", true, 2, 2}, {"b out", false, 2, 2}, {"a out", false, 1, 1},
          {"c", true, 3, 1}}},
        {"unknown and twice-unplugged controllers drive no one",
         {{"never plugged", false, 5, 0}, {"a", true, 5, 1}, {"a out", false, 5, 1}, {"a out again", false, 5, 0}}},
        {"a controller reported twice keeps its player", {{"a", true, 4, 1}, {"a again", true, 4, 1}, {"b", true, 6, 2}}},
    };
    for (const auto& c : cases) {
        ControllerSlots slots;
        for (const auto& st : c.steps) {
            int got = st.plug ? slots.plug(st.id) : slots.unplug(st.id);
            EXPECT_EQ(got, st.player) << c.name << ": " << st.what;
            // An unplugged controller must drive no one afterwards, even though unplug answers
            // with the player it had.
            int expected = st.plug ? st.player : 0;
            if (st.plug && !st.player) continue;  // a controller left out keeps whatever it had
            EXPECT_EQ(slots.playerOf(st.id), expected) << c.name << ": " << st.what;
        }
    }
}

// Unplugging mid-press releases the buttons and the stick, so a robot neither drives nor fires on;
// the controller plugged in next drives the freed player.
TEST_F(InputFixture, AControllerUnpluggedMidPressLetsGoAndTheNextOneDrivesTheFreedPlayer) {
    ControllerSlots slots;
    // One axis source per player, found by player number minus one. The source belongs to the
    // player and not to the controller, so a replacement controller writes over the same values.
    int sources[] = {input.newAxisSource(), input.newAxisSource()};
    ControllerState held;
    held.connected = true;
    held.a = true;
    held.leftStick = {0, 1};
    int first = slots.plug(21);
    slots.plug(22);
    applyController(input, first, held, sources[first - 1]);
    engine.stepFrames(1);
    ASSERT_TRUE(input.button("P1 Fire1"));
    ASSERT_FLOAT_EQ(input.axis("Vertical2"), 1);

    // The freed player's number has to be taken from this answer, because the slots no longer link
    // controller 21 to a player. The blank state must go to that player to release the button and
    // the stick.
    int freed = slots.unplug(21);
    applyController(input, freed, ControllerState{}, sources[freed - 1]);
    engine.stepFrames(1);
    EXPECT_TRUE(input.buttonUp("P1 Fire1"));
    EXPECT_FLOAT_EQ(input.axis("Vertical2"), 0);

    // Controller 22 still holds Player 2, so the new one gets Player 1.
    int next = slots.plug(23);
    EXPECT_EQ(next, 1);
    applyController(input, next, held, sources[next - 1]);
    engine.stepFrames(1);
    EXPECT_TRUE(input.buttonDown("P1 Fire1")) << "the new controller fires Player 1's front weapon";
}

TEST_F(InputFixture, AnAxisReadsItsStrongestSourceSoAStickAtRestDoesNotMaskTheKeys) {
    int stick = input.newAxisSource();
    input.setAxis("Vertical2", 0, stick);
    frameWith({"w"});
    EXPECT_FLOAT_EQ(input.axis("Vertical2"), 1);
    // Strength is the distance from zero: the key's 1 beats -0.4. After the next frame the key has
    // let go, and the stick's -0.4 shows.
    input.setAxis("Vertical2", -0.4f, stick);
    EXPECT_FLOAT_EQ(input.axis("Vertical2"), 1);
    engine.stepFrames(1);
    EXPECT_FLOAT_EQ(input.axis("Vertical2"), -0.4f);
    input.clearAxisSource(stick);
    EXPECT_FLOAT_EQ(input.axis("Vertical2"), 0);
    // The override is weaker than the key's 1 and still wins, so it is not compared by strength
    // like the other sources.
    input.overrideAxis("Vertical2", 0.25f, 1);
    frameWith({"w"});
    EXPECT_FLOAT_EQ(input.axis("Vertical2"), 0.25f) << "the console's override beats every device";
}

// What a key's device did between frames, and what the frames after it show.
struct EdgeCase {
    // The two frame counts say in how many of the following frames the button reports a press edge
    // and a release edge.
    const char* name;
    bool heldBefore;               // the key was held in the frame before the batch
    std::vector<bool> batch;       // the device's changes between two frames, in order
    int pressedFrames, releasedFrames;
    bool heldAtTheEnd;
};

TEST_F(InputFixture, EveryPressBetweenTwoFramesShowsAsItsOwnPressedFrame) {
    std::vector<bool> burst;
    // A hundred taps make 200 changes between two frames. The table expects eight presses and
    // eight releases to be shown, and the key up at the end.
    for (int i = 0; i < 100; ++i) burst.insert(burst.end(), {true, false});
    const EdgeCase cases[] = {
        {"a tap inside one batch", false, {true, false}, 1, 1, false},
        {"two taps inside one batch", false, {true, false, true, false}, 2, 2, false},
        {"released and pressed again inside one batch", true, {false, true}, 1, 1, true},
        {"pressed and held", false, {true}, 1, 0, true},
        {"a device that repeats its state", false, {false, true, true, true, false, false}, 1, 1, false},
        {"a burst of a hundred taps loses taps, never the key's end state", false, burst, 8, 8, false},
    };
    for (const auto& c : cases) {
        // Two frames let the first press edge pass, so that only edges from the batch are counted
        // below.
        if (c.heldBefore) {
            input.setKey("q", true);
            engine.stepFrames(2);
        }
        for (bool down : c.batch) input.setKey("q", down);
        int pressed = 0, released = 0, held = 0;
        // Edges come out one a frame: two taps take four frames, and the burst's sixteen edges fit
        // well within forty.
        for (int frame = 0; frame < 40; ++frame) {
            engine.stepFrames(1);
            pressed += input.buttonDown("P1 Fire1");
            released += input.buttonUp("P1 Fire1");
            held += input.button("P1 Fire1");
            EXPECT_FALSE(input.buttonDown("P1 Fire1") && input.buttonUp("P1 Fire1")) << c.name << ": one edge a frame";
            EXPECT_EQ(input.keyDown("q"), input.buttonDown("P1 Fire1")) << c.name << ": the key and its button agree";
        }
        EXPECT_EQ(pressed, c.pressedFrames) << c.name;
        EXPECT_EQ(released, c.releasedFrames) << c.name;
        EXPECT_EQ(input.button("P1 Fire1"), c.heldAtTheEnd) << c.name;
        if (!c.heldAtTheEnd && !c.heldBefore) {
            EXPECT_EQ(held, c.pressedFrames) << c.name << ": each tap is held one frame";
        }
        // The cases share one fixture, so the key is let go and its release edge used up before
        // the next case counts.
        input.setKey("q", false);
        engine.stepFrames(2);
    }
}

TEST_F(InputFixture, AControllerButtonTappedBetweenTwoPollsStillFires) {
    // SDL reports the button's events, then the poll finds it up again.
    int pad = input.newAxisSource();
    // The polled state has the button up. Applying it after the tap must not wipe out the press
    // still waiting, which shows in the first frame with its release in the second.
    ControllerState polled;
    polled.connected = true;
    input.setKey(padKeyName(1, "a"), true);
    input.setKey(padKeyName(1, "a"), false);
    applyController(input, 1, polled, pad);
    engine.stepFrames(1);
    EXPECT_TRUE(input.buttonDown("P1 Fire1"));
    applyController(input, 1, polled, pad);
    engine.stepFrames(1);
    EXPECT_TRUE(input.buttonUp("P1 Fire1"));
    EXPECT_FALSE(input.button("P1 Fire1"));
}

TEST(TouchTracker, TwoTapsOfTheMouseInOneFrameShowOneAfterTheOther) {
    TouchTracker t;
    t.down(0, {5, 5});
    t.up(0, {5, 5});
    t.down(0, {40, 40});
    t.up(0, {41, 40});
    const TouchPhase expected[] = {TouchPhase::began, TouchPhase::ended, TouchPhase::began, TouchPhase::ended};
    // The second tap begins at {41, 40} although it was pressed at {40, 40}: by the time its
    // beginning is shown, the release has already moved the position.
    const Vec2 where[] = {{5, 5}, {5, 5}, {41, 40}, {41, 40}};
    for (int frame = 0; frame < 4; ++frame) {
        auto f = t.frame();
        ASSERT_EQ(f.size(), 1u) << "frame " << frame << ": one touch per id";
        EXPECT_EQ(f[0].phase, expected[frame]) << "frame " << frame;
        EXPECT_EQ(f[0].position, where[frame]) << "frame " << frame;
        // The id stays in use while phases are waiting, and is free once the last "ended" has been
        // handed out.
        EXPECT_EQ(t.inUse(0), frame < 3) << "frame " << frame;
    }
    EXPECT_TRUE(t.frame().empty());
}

TEST(TouchTracker, PhasesAndMovementFollowThePointer) {
    TouchTracker t;
    t.down(0, {10, 10});
    auto f = t.frame();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].phase, TouchPhase::began);
    EXPECT_EQ(f[0].id, 0);
    f = t.frame();
    EXPECT_EQ(f[0].phase, TouchPhase::stationary);
    t.move(0, {14, 7});
    f = t.frame();
    EXPECT_EQ(f[0].phase, TouchPhase::moved);
    // Movement is measured from the position in the frame before: 14 - 10 = 4 and 7 - 10 = -3.
    EXPECT_EQ(f[0].deltaPosition, (Vec2{4, -3}));
    t.up(0, {14, 7});
    f = t.frame();
    EXPECT_EQ(f[0].phase, TouchPhase::ended);
    EXPECT_TRUE(t.frame().empty());
}

TEST(TouchTracker, ATapWithinOneFrameShowsItsBeginningThenItsEnd) {
    TouchTracker t;
    t.down(3, {5, 5});
    t.down(4, {50, 50});
    t.up(3, {6, 5});
    // Touch 3 is already up before the first frame, yet it shows "began" there. Its end, at the
    // release position, waits for the second frame.
    auto f = t.frame();
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].phase, TouchPhase::began);
    EXPECT_EQ(f[1].phase, TouchPhase::began);
    // Touch 4 has already shown its beginning, so the cancel appears in the very next frame,
    // beside the delayed end of touch 3.
    t.cancel(4);
    f = t.frame();
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].phase, TouchPhase::ended);
    EXPECT_EQ(f[0].position, (Vec2{6, 5}));
    EXPECT_EQ(f[1].phase, TouchPhase::cancelled);
    EXPECT_TRUE(t.frame().empty());
}

}  // namespace
}  // namespace gearbrawl::engine
