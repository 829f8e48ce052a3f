// The game's key map: both players' keys and pads drive their axes and fire buttons, and the back key.
#include <gtest/gtest.h>

#include <string>

#include "content/key_map.h"
#include "content/scenes.h"
#include "engine/core/engine.h"
#include "engine/input/devices.h"

namespace gearbrawl::content {
namespace {

using engine::ControllerState;

struct KeyMap : ::testing::Test {
    engine::Engine engine;
    engine::Input& input = engine::inputOf(engine);
    KeyMap() { installKeyMap(input); }
    // Holds keys for one frame and reads the axes in it.
    void frameWith(std::initializer_list<const char*> keys) {
        for (const char* k : keys) input.holdKey(k, 1);
        engine.stepFrames(1);
    }
};

TEST_F(KeyMap, KeysDriveBothPlayersAndPlayer2ReadsInItsTurnedFrame) {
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

TEST_F(KeyMap, FireKeysPadButtonsAndTheBackKeyPressVirtualButtonsInTheSameFrame) {
    struct Case {
        const char* key;
        const char* button;
    } cases[] = {{"q", "P1 Fire1"},          {"e", "P1 Fire2"},          {"r", "P1 Fire3"},
                 {"f", "P1 Fire4"},          {"2", "P1 Fire2"},          {"right ctrl", "P2 Fire1"},
                 {"return", "P2 Fire3"},     {"keypad 4", "P2 Fire4"},   {"escape", "Cancel"},
                 {"ac back", "Cancel"},      {"pad1 a", "P1 Fire1"},     {"pad1 right trigger", "P1 Fire1"},
                 {"pad2 left trigger", "P2 Fire2"}, {"pad2 y", "P2 Fire4"}, {"pad2 start", "Cancel"},
                 {"pad1 back", "Cancel"}};
    for (const auto& c : cases) {
        frameWith({c.key});
        EXPECT_TRUE(input.buttonDown(c.button)) << c.key;
        EXPECT_FALSE(input.buttonDown(c.button == std::string("P1 Fire1") ? "P2 Fire1" : "P1 Fire1")) << c.key;
        engine.stepFrames(1);
        EXPECT_TRUE(input.buttonUp(c.button)) << c.key;
        EXPECT_FALSE(input.button(c.button)) << c.key;
    }
}

TEST_F(KeyMap, AControllersButtonsFireItsOwnPlayersSlots) {
    int pad = input.newAxisSource();
    ControllerState s;
    s.connected = true;
    s.y = true;
    s.start = true;
    engine::applyController(input, 2, s, pad);
    engine.stepFrames(1);
    EXPECT_TRUE(input.buttonDown("P2 Fire4"));
    EXPECT_TRUE(input.buttonDown("Cancel"));
    EXPECT_FALSE(input.button("P1 Fire4"));
    engine::applyController(input, 2, ControllerState{}, pad);  // unplugged
    engine.stepFrames(1);
    EXPECT_FALSE(input.button("P2 Fire4"));
}

TEST_F(KeyMap, PageDownTurnsTheDeviceOverWithoutASensor) {
    EXPECT_LT(input.acceleration().y, -0.3f);
    frameWith({"page down"});
    EXPECT_GT(input.acceleration().y, 0.3f);
    engine.stepFrames(1);
    EXPECT_LT(input.acceleration().y, -0.3f);
}

TEST(KeyMapInTheGame, TheSceneTableInstallsIt) {
    engine::Engine engine;
    engine::Input& input = engine::inputOf(engine);
    input.holdKey("q", 1);
    engine.stepFrames(1);
    EXPECT_FALSE(input.buttonDown("P1 Fire1")) << "the engine alone has no key map";
    registerScenes(engine);
    input.holdKey("q", 1);
    engine.stepFrames(1);
    EXPECT_TRUE(input.buttonDown("P1 Fire1"));
}

}  // namespace
}  // namespace gearbrawl::content
