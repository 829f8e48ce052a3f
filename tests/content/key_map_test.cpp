// The game's key map: both players' keys and pads drive their axes and fire buttons, and the back key.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "content/key_bindings.h"
#include "content/key_map.h"
#include "content/scenes.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/devices.h"
#include "engine/platform/settings.h"

namespace gearbrawl::content {
namespace {

using engine::ControllerState;

// Each test gets a fresh engine, and the constructor installs the map with no bindings given
// before a key is held. `input` refers into `engine`, so `engine` has to stay declared first:
// members are built in that order. The tests then share one rhythm: hold keys for one frame, step,
// read the axes or buttons, and step again to see the release.
struct KeyMap : ::testing::Test {
    engine::Engine engine;
    engine::Input& input = engine::inputOf(engine);
    KeyMap() { installKeyMap(input); }
    // Holds keys for one frame and reads the axes in it.
    void frameWith(std::initializer_list<const char*> keys) {
        // Every key is held before the single step, so all of them count in the same frame. The
        // hold is one frame long, so the next step without a new hold releases them.
        for (const char* k : keys) input.holdKey(k, 1);
        engine.stepFrames(1);
    }
};

// Player 1 reads the axes with the 2 at the end and Player 2 the plain ones. Both of Player 2's
// axes have their signs turned: "up" must give -1 where "w" gives +1.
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
    // Each row takes two frames. For "up", Vertical is -1 in the first and 0 in the second, which
    // checks the release and leaves the axes at rest for the next row.
    for (const auto& c : cases) {
        frameWith({c.key});
        EXPECT_FLOAT_EQ(input.axis(c.axis), c.expected) << c.name;
        engine.stepFrames(1);
        EXPECT_FLOAT_EQ(input.axis(c.axis), 0) << c.name << ": released";
    }
    // The rows above press one key at a time, so this is what shows that one player's key does not
    // disturb the other's axis.
    frameWith({"w", "up"});
    EXPECT_FLOAT_EQ(input.axis("Vertical2"), 1) << "two players on one keyboard at once";
    EXPECT_FLOAT_EQ(input.axis("Vertical"), -1);
    // Left adds -1 and right adds +1 on the same axis, so the sum is 0 and neither key wins.
    frameWith({"a", "d"});
    EXPECT_FLOAT_EQ(input.axis("Horizontal2"), 0) << "opposite keys cancel";
}

// Several keys may press one button: "e" and "2" both give P1 Fire2, and the pad buttons are named
// as keys with their pad's number in front. Cancel is reached from the keyboard and from either
// pad.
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
        // A second button must stay up, so a map that pressed everything would fail. It is P1
        // Fire1, except in the rows that press that one, where P2 Fire1 stands in. The std::string
        // makes the comparison go by text; two char pointers would compare addresses.
        EXPECT_FALSE(input.buttonDown(c.button == std::string("P1 Fire1") ? "P2 Fire1" : "P1 Fire1")) << c.key;
        // In the frame after the hold the button reports its release once and no longer counts as
        // held.
        engine.stepFrames(1);
        EXPECT_TRUE(input.buttonUp(c.button)) << c.key;
        EXPECT_FALSE(input.button(c.button)) << c.key;
    }
}

TEST_F(KeyMap, AControllersButtonsFireItsOwnPlayersSlots) {
    // The same source number goes into both applyController calls below, so the second state
    // replaces what the first one set.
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
    // A state with nothing set must let go of what the pad held. Otherwise Player 2 would go on
    // firing with no pad there.
    engine::applyController(input, 2, ControllerState{}, pad);  // unplugged
    engine.stepFrames(1);
    EXPECT_FALSE(input.button("P2 Fire4"));
}

// The sign of acceleration y tells which way up the device is. The limits of -0.3 and 0.3 leave a
// gap, so a value near zero passes neither check. The turn lasts only as long as the key: one
// frame later y is negative again.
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
    // This hold is used up by the step below, which is why "q" is held again after registerScenes.
    input.holdKey("q", 1);
    engine.stepFrames(1);
    EXPECT_FALSE(input.buttonDown("P1 Fire1")) << "the engine alone has no key map";
    registerScenes(engine);
    input.holdKey("q", 1);
    engine.stepFrames(1);
    EXPECT_TRUE(input.buttonDown("P1 Fire1"));
}

// Each row makes one rebind from the defaults and then looks at a second action, the one that a
// swap or a refusal could have touched. For example, forward holds W and back holds S; binding
// forward to S must leave back with W, so no action ends up without a key.
TEST(KeyBindings, ARebindTakesAFreeKeySwapsATakenOneAndRefusesKeysWithAJobOfTheirOwn) {
    struct Case {
        const char* rule;
        int player;
        Action action;
        const char* key;
        bool changed;
        const char* says;  // a part of the line the player reads
        // Afterwards: this player's action holds this key ("" when the case checks no other).
        int otherPlayer;
        Action otherAction;
        const char* otherKey;
    } cases[] = {
        {"a free key", 1, Action::forward, "k", true, "PLAYER 1 FORWARD is now K", 1, Action::back, "s"},
        {"another action's key swaps", 1, Action::forward, "s", true, "PLAYER 1 BACK takes W (swapped)", 1,
         Action::back, "w"},
        {"the other player's key swaps across", 1, Action::fireFront, "up", true, "PLAYER 2 FORWARD takes Q", 2,
         Action::forward, "q"},
        {"a view key swaps with a fire key", 2, Action::highView, "/", true, "swapped", 2, Action::fireUtility,
         "home"},
        {"the key it already has", 1, Action::left, "a", false, "already", 1, Action::left, "a"},
        {"Escape pauses", 1, Action::forward, "escape", false, "ESCAPE pauses", 1, Action::forward, "w"},
        {"F11 is fullscreen", 2, Action::back, "f11", false, "F11 toggles fullscreen", 2, Action::back, "down"},
        {"a fixed extra fire key", 2, Action::left, "3", false, "3 also fires Player 1's top weapon", 2, Action::left,
         "left"},
        {"a keypad fire key", 1, Action::right, "keypad 2", false, "also fires Player 2's back", 1, Action::right, "d"},
        {"a controller button", 1, Action::fireTop, "pad1 a", false, "controller buttons", 1, Action::fireTop, "r"},
        {"a key no keyboard has", 1, Action::fireTop, "sparkle", false, "cannot be bound", 1, Action::fireTop, "r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        // Fresh defaults for each row, so a swap in one row cannot change what the next one finds.
        KeyBindings b = KeyBindings::defaults();
        Rebinding r = rebind(b, c.player, c.action, c.key);
        EXPECT_EQ(r.changed, c.changed);
        EXPECT_NE(r.line.find(c.says), std::string::npos) << r.line;
        if (c.changed) {
            EXPECT_EQ(b.key(c.player, c.action), c.key);
        }
        EXPECT_EQ(b.key(c.otherPlayer, c.otherAction), c.otherKey);
        // Comparing the whole set catches a refusal that still altered some binding the row does
        // not name.
        if (!c.changed) {
            EXPECT_EQ(b, KeyBindings::defaults()) << "a refusal changes nothing";
        }
        // The rule behind the swaps is that no key serves two actions, across both players. insert
        // reports false for a key already in the set, so a duplicate fails here and is named.
        std::set<std::string> keys;
        for (int p = 1; p <= 2; ++p)
            for (Action a : allActions) EXPECT_TRUE(keys.insert(b.key(p, a)).second) << b.key(p, a) << " twice";
    }
}

TEST(KeyBindings, StoredBindingsComeBackAndUnusableOnesGiveTheDefaultsWithAWarning) {
    // Three changed keys, on both players and on drive, fire and view actions, so that falling
    // back to the defaults can be told apart from loading these.
    KeyBindings mine = KeyBindings::defaults();
    rebind(mine, 1, Action::forward, "i");
    rebind(mine, 2, Action::fireFront, "space");
    rebind(mine, 1, Action::chaseView, "right alt");
    {
        engine::Settings settings;
        saveBindings(settings, mine);
        // The capture starts after the save, so the count covers loading alone.
        engine::log::Capture log;
        EXPECT_EQ(loadBindings(settings), mine);
        EXPECT_EQ(log.count(engine::LogLevel::warning), 0);
    }
    {
        // Settings with no bindings at all are the normal first start and stay silent. One binding
        // missing from a saved set, in the table below, does warn.
        engine::Settings fresh;
        engine::log::Capture log;
        EXPECT_EQ(loadBindings(fresh), KeyBindings::defaults()) << "never changed";
        EXPECT_EQ(log.count(engine::LogLevel::warning), 0) << "nothing to warn about";
    }
    struct Case {
        const char* rule;
        std::function<void(engine::Settings&)> spoil;
        const char* says;
    } cases[] = {
        {"a number that is no key", [](engine::Settings& s) { s.setInt(settingKey(1, Action::back), 12345); },
         "keys.p1.back holds 12345"},
        {"a negative number", [](engine::Settings& s) { s.setInt(settingKey(2, Action::left), -7); }, "keys.p2.left holds -7"},
        {"one key bound twice",
         [](engine::Settings& s) { s.setInt(settingKey(2, Action::right), *s.find(settingKey(1, Action::forward))); },
         "I is bound twice"},
        {"one binding missing", [](engine::Settings& s) { s.remove(settingKey(2, Action::chaseView)); },
         "keys.p2.chaseView is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        engine::Settings settings;
        saveBindings(settings, mine);
        c.spoil(settings);
        engine::log::Capture log;
        // One bad value discards the whole set: the good keys I, space and right alt go as well,
        // so the player never gets a half-loaded mix.
        EXPECT_EQ(loadBindings(settings), KeyBindings::defaults());
        EXPECT_TRUE(log.contains(c.says, engine::LogLevel::warning)) << c.says;
        EXPECT_TRUE(log.contains("using the default keys", engine::LogLevel::warning));
    }
}

TEST(KeyBindings, TheMapDrivesThePlayersWithTheBoundKeysAndKeepsTheFixedOnes) {
    engine::Engine engine;
    engine::Input& input = engine::inputOf(engine);
    KeyBindings b = KeyBindings::defaults();
    rebind(b, 1, Action::forward, "i");
    rebind(b, 2, Action::fireTop, "space");
    rebind(b, 1, Action::highView, "y");
    installKeyMap(input, b);
    struct Case {
        const char* key;
        const char* button;  // or an axis, with `axis` set
        bool axis;
        float value;
    } cases[] = {
        {"i", "Vertical2", true, 1},        {"w", "Vertical2", true, 0},        {"space", "P2 Fire3", false, 1},
        {"return", "P2 Fire3", false, 0},   {"keypad 3", "P2 Fire3", false, 1}, {"3", "P1 Fire3", false, 1},
        {"y", "P1 High View", false, 1},    {"t", "P1 High View", false, 0},    {"end", "P2 Chase View", false, 1},
    };
    for (const auto& c : cases) {
        input.holdKey(c.key, 1);
        engine.stepFrames(1);
        if (c.axis)
            EXPECT_FLOAT_EQ(input.axis(c.button), c.value) << c.key;
        else
            EXPECT_EQ(input.button(c.button), c.value > 0) << c.key;
        // A frame with no key held ends each row, so the P2 Fire3 press from space is over before
        // return is checked against the same button.
        engine.stepFrames(1);
    }
}

TEST(KeyMapInTheGame, StoredBindingsDriveFromTheStart) {
    engine::Engine engine;
    KeyBindings b = KeyBindings::defaults();
    rebind(b, 2, Action::forward, "o");
    // The bindings are stored before registerScenes, which installs the map, so the new key has to
    // work in the very first frame. The value is -1 because Player 2's turned sign belongs to the
    // action, not to the key.
    saveBindings(engine::settingsOf(engine), b);
    registerScenes(engine);
    engine::Input& input = engine::inputOf(engine);
    input.holdKey("o", 1);
    engine.stepFrames(1);
    EXPECT_FLOAT_EQ(input.axis("Vertical"), -1) << "Player 2 forward on its new key";
}

}  // namespace
}  // namespace gearbrawl::content
