// Virtual axes and buttons from keys and controllers, axis sources, and touch phases from pointer events.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/devices.h"
#include "engine/input/input.h"
#include "engine/input/touch_tracker.h"

namespace gearbrawl::engine {
namespace {

struct InputFixture : ::testing::Test {
    Engine engine;
    Input& input = inputOf(engine);
    // Holds keys for one frame and reads the axes in it.
    void frameWith(std::initializer_list<const char*> keys) {
        for (const char* k : keys) input.holdKey(k, 1);
        engine.stepFrames(1);
    }
};

TEST_F(InputFixture, KeysDriveBothPlayersAndPlayer2ReadsInItsTurnedFrame) {
    struct Case {
        const char* name;
        const char* key;
        const char* axis;
        float expected;
    } cases[] = {
        {"Player 1 forward", "w", "Vertical2", 1},
        {"Player 1 back", "s", "Vertical2", -1},
        {"Player 1 right", "d", "Horizontal2", 1},
        {"Player 1 left", "a", "Horizontal2", -1},
        {"Player 2 forward gives -1", "up", "Vertical", -1},
        {"Player 2 back gives +1", "down", "Vertical", 1},
        {"Player 2 right gives -1", "right", "Horizontal", -1},
        {"Player 2 left gives +1", "left", "Horizontal", 1},
    };
    for (const auto& c : cases) {
        frameWith({c.key});
        EXPECT_FLOAT_EQ(input.axis(c.axis), c.expected) << c.name;
        engine.stepFrames(1);
        EXPECT_FLOAT_EQ(input.axis(c.axis), 0) << c.name << ": released";
    }
    frameWith({"w", "up"});
    EXPECT_FLOAT_EQ(input.axis("Vertical2"), 1) << "two players on one keyboard at once";
    EXPECT_FLOAT_EQ(input.axis("Vertical"), -1);
    frameWith({"a", "d"});
    EXPECT_FLOAT_EQ(input.axis("Horizontal2"), 0) << "opposite keys cancel";
}

TEST_F(InputFixture, FireKeysAndTheBackKeyPressVirtualButtonsInTheSameFrame) {
    struct Case {
        const char* key;
        const char* button;
    } cases[] = {{"q", "P1 Fire1"},  {"e", "P1 Fire2"},          {"r", "P1 Fire3"},      {"f", "P1 Fire4"},
                 {"2", "P1 Fire2"},  {"right ctrl", "P2 Fire1"}, {"return", "P2 Fire3"}, {"keypad 4", "P2 Fire4"},
                 {"escape", "Cancel"}, {"ac back", "Cancel"}};
    for (const auto& c : cases) {
        frameWith({c.key});
        EXPECT_TRUE(input.buttonDown(c.button)) << c.key;
        EXPECT_FALSE(input.buttonDown(c.button == std::string("P1 Fire1") ? "P2 Fire1" : "P1 Fire1")) << c.key;
        engine.stepFrames(1);
        EXPECT_TRUE(input.buttonUp(c.button)) << c.key;
        EXPECT_FALSE(input.button(c.button)) << c.key;
    }
}

TEST_F(InputFixture, AControllerDrivesItsPlayerLikeTheStick) {
    int pad = input.newAxisSource();
    ControllerState s;
    s.connected = true;

    s.leftStick = {0, 1};  // pushed forward, away from its player
    applyController(input, 2, s, pad);
    EXPECT_FLOAT_EQ(input.axis("Vertical"), -1) << "Player 2's forward reads -1";
    applyController(input, 1, s, pad + 100);
    EXPECT_FLOAT_EQ(input.axis("Vertical2"), 1);

    s.leftStick = {1, 0};
    applyController(input, 2, s, pad);
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), -1) << "Player 2's right reads -1";
    EXPECT_FLOAT_EQ(input.axis("Vertical"), 0);

    s.leftStick = {0.15f, 0};
    applyController(input, 2, s, pad);
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0) << "inside the dead zone";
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
    engine.stepFrames(1);
    EXPECT_TRUE(input.buttonDown("P2 Fire4"));
    EXPECT_TRUE(input.buttonDown("Cancel"));
    EXPECT_FALSE(input.button("P1 Fire4"));

    applyController(input, 2, ControllerState{}, pad);  // unplugged
    engine.stepFrames(1);
    EXPECT_FALSE(input.button("P2 Fire4"));
    EXPECT_FLOAT_EQ(input.axis("Vertical"), 0);
}

TEST_F(InputFixture, AnAxisReadsItsStrongestSourceSoAStickAtRestDoesNotMaskTheKeys) {
    int stick = input.newAxisSource();
    input.setAxis("Vertical2", 0, stick);
    frameWith({"w"});
    EXPECT_FLOAT_EQ(input.axis("Vertical2"), 1);
    input.setAxis("Vertical2", -0.4f, stick);
    EXPECT_FLOAT_EQ(input.axis("Vertical2"), 1);
    engine.stepFrames(1);
    EXPECT_FLOAT_EQ(input.axis("Vertical2"), -0.4f);
    input.clearAxisSource(stick);
    EXPECT_FLOAT_EQ(input.axis("Vertical2"), 0);
    input.overrideAxis("Vertical2", 0.25f, 1);
    frameWith({"w"});
    EXPECT_FLOAT_EQ(input.axis("Vertical2"), 0.25f) << "the console's override beats every device";
}

TEST_F(InputFixture, PageDownTurnsTheDeviceOverWithoutASensor) {
    EXPECT_LT(input.acceleration().y, -0.3f);
    frameWith({"page down"});
    EXPECT_GT(input.acceleration().y, 0.3f);
    engine.stepFrames(1);
    EXPECT_LT(input.acceleration().y, -0.3f);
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
    auto f = t.frame();
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].phase, TouchPhase::began);
    EXPECT_EQ(f[1].phase, TouchPhase::began);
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
