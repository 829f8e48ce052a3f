// The loadout: what saveWeapon stores, what the arena mounts and hides when it has loaded, and the
// per-player lists of controls that were visible at the start.
#include <gtest/gtest.h>

#include "engine/ui/widgets.h"
#include "match/arena_fixture.h"

namespace gearbrawl {
namespace {

using testing::Arena;

TEST(GameSetupSlots, SaveWeaponFillsTheFieldOfTheTagAndSlotAndIgnoresAnythingElse) {
    engine::Engine e;
    auto& setup = e.scene().createObject("GameSetup").addComponent<GameSetup>();
    auto gun = engine::GameObject::createTemplate("Gun");
    // Pairs each field's name with a pointer to the member, so that one loop can clear and check
    // all eight fields.
    std::pair<const char*, engine::ObjectRef GameSetup::*> fields[] = {
        {"player1Front", &GameSetup::player1Front}, {"player2Front", &GameSetup::player2Front},
        {"player1Back", &GameSetup::player1Back},   {"player2Back", &GameSetup::player2Back},
        {"player1Top", &GameSetup::player1Top},     {"player2Top", &GameSetup::player2Top},
        {"player1Utility", &GameSetup::player1Utility}, {"player2Utility", &GameSetup::player2Utility},
    };
    // The rows with nullptr are near misses, such as a lower-case "player", a "Player 2" with a
    // space, or an empty location. They pin down that tag and slot must match exactly.
    struct Case {
        const char *tag, *location, *field;  // field nullptr: nothing changes
    } cases[] = {
        {"Player", "Equipt", "player1Front"},         {"Player2", "Equipt", "player2Front"},
        {"Player", "BackEquipt", "player1Back"},      {"Player2", "BackEquipt", "player2Back"},
        {"Player", "TopEquipt", "player1Top"},        {"Player2", "TopEquipt", "player2Top"},
        {"Player", "UtilityEquipt", "player1Utility"}, {"Player2", "UtilityEquipt", "player2Utility"},
        {"player", "Equipt", nullptr},                {"Player 2", "Equipt", nullptr},
        {"Hitable", "TopEquipt", nullptr},            {"Player", "equipt", nullptr},
        {"Player", "body", nullptr},                  {"Player2", "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " / " + c.location);
        // Clears what the previous row stored; otherwise a weapon left in another field would look
        // like a wrong write.
        for (auto& [name, member] : fields) setup.*member = {};
        setup.saveWeapon(engine::ObjectRef(*gun), c.tag, c.location);
        // Checks all eight fields, not just the target. For "Player" with "TopEquipt" only
        // player1Top may hold the gun; for a row without a field the expected value is false
        // throughout.
        for (auto& [name, member] : fields)
            EXPECT_EQ((setup.*member).get() == gun.get(), c.field && std::string(c.field) == name) << name;
        if (c.field) {
            setup.saveWeapon({}, c.tag, c.location);  // a sale empties the slot again
            for (auto& [name, member] : fields) EXPECT_FALSE(setup.*member) << name;
        }
    }
}

TEST_F(Arena, NothingBoughtHidesAndLocksAllEightFireButtonsAndLeavesTheSlotsEmpty) {
    startMatch();
    for (const auto* buttons : {&names::fireButtons1, &names::fireButtons2})
        for (auto b : *buttons) {
            // Visibility and interactability are checked apart, since a hidden button could still
            // accept presses.
            EXPECT_FALSE(shown(b)) << b;
            EXPECT_FALSE(interactable(b)) << b;
        }
    for (int p : {1, 2})
        for (auto slot : names::slots) EXPECT_EQ(robot(p)->findChild(slot)->childCount(), 0) << slot;
    // Once the arena has loaded, the setup object refers to the robots in the scene.
    EXPECT_EQ(setup().playerOne.get(), robot(1));
    EXPECT_EQ(setup().playerTwo.get(), robot(2));
    // Only the sticks were visible before the first frame.
    EXPECT_EQ(controls().bArray1[0].get(), find("Stick (Player 1)"));
    EXPECT_EQ(controls().bArray2[0].get(), find("Stick (Player 2)"));
    // Position 0 belongs to the stick. The remaining positions stay empty, not dropped, because
    // the fire buttons were already hidden when the lists were taken.
    for (std::size_t i = 1; i < ButtonArray::maxControls; ++i) {
        EXPECT_FALSE(controls().bArray1[i]) << i;
        EXPECT_FALSE(controls().bArray2[i]) << i;
    }
}

TEST_F(Arena, ABoughtAndSoldWeaponLeavesTheSlotEmptyAndTheLaterPurchaseWins) {
    engine::GameObject& a = weapon("Gun A", 1);
    engine::GameObject& b = weapon("Gun B", 1);
    buy(2, "Equipt", a);
    // Storing an empty reference is how a sale is expressed, so Player 2 enters the match with
    // nothing in front.
    setup().saveWeapon({}, tags::player2, "Equipt");
    buy(1, "BackEquipt", a);
    buy(1, "BackEquipt", b);
    startMatch();
    EXPECT_EQ(robot(2)->findChild("Equipt")->childCount(), 0);
    EXPECT_FALSE(shown(names::fireButtons2[0]));
    EXPECT_FALSE(interactable(names::fireButtons2[0]));
    engine::GameObject* back = robot(1)->findChild("BackEquipt");
    // Exactly one child: the second purchase replaces the first in the setup, so Gun A is never
    // mounted beside Gun B.
    ASSERT_EQ(back->childCount(), 1);
    EXPECT_EQ(back->child(0)->name(), "Gun B (copy)");
    EXPECT_TRUE(shown(names::fireButtons1[1]));
    EXPECT_TRUE(interactable(names::fireButtons1[1]));
    // The stick takes position 0, so the fire button with index 1 is found at position 2.
    EXPECT_EQ(controls().bArray1[2].get(), find(names::fireButtons1[1])) << "a shown fire button is listed";
}

TEST_F(Arena, AMountedCopyKeepsTheTemplatesPoseAsItsOffsetUnderTheSlot) {
    const engine::Vec3 offset{0, 0.5f, 0}, euler{0, 30, 0};
    engine::GameObject& gun = weapon("Gun", 1, offset, euler);
    // One template goes into all four slots, so each slot must receive a copy of its own with the
    // same offset.
    for (auto slot : names::slots) buy(1, slot, gun);
    startMatch();
    for (auto slot : names::slots) {
        SCOPED_TRACE(slot);
        engine::GameObject* s = robot(1)->findChild(slot);
        ASSERT_EQ(s->childCount(), 1);
        engine::GameObject* copy = s->child(0);
        EXPECT_EQ(copy->localPosition(), offset);
        // Compared with a tolerance, because angles read back from a rotation can differ by
        // rounding.
        EXPECT_NEAR(engine::distance(copy->localEulerAngles(), euler), 0, 1e-3f);
        // The world position must follow from the slot's own transform, which shows that the
        // offset is applied relative to the slot and not to the scene.
        EXPECT_NEAR(engine::distance(copy->position(), s->transformPoint(offset)), 0, 1e-4f);
    }
    EXPECT_EQ(robot(2)->findChild("Equipt")->childCount(), 0) << "Player 1's loadout is not Player 2's";
}

TEST_F(Arena, ALoadedSceneOutsideTheArenasMountsNothingAndHidesNothing) {
    engine::GameObject& gun = weapon("Gun", 1);
    for (int p : {1, 2})
        for (auto slot : names::slots) buy(p, slot, gun);
    startMatch();
    // After the match has armed everyone, the stored loadout is emptied and one different weapon
    // is put in. If a later call took its index for an arena, it would mount "Other" as a second
    // child or hide the buttons of the emptied slots.
    for (int p : {1, 2})
        for (auto slot : names::slots) setup().saveWeapon({}, p == 1 ? tags::player1 : tags::player2, slot);
    buy(1, "Equipt", weapon("Other", 1));
    // Calls the handler directly with indices that are not arenas, including a negative one, while
    // the armed arena stays in place to reveal any change.
    for (int index : {2, 7, -1, 0}) setup().onSceneLoaded(index);
    EXPECT_EQ(robot(1)->findChild("Equipt")->childCount(), 1);
    for (const auto* buttons : {&names::fireButtons1, &names::fireButtons2})
        for (auto b : *buttons) EXPECT_TRUE(shown(b) && interactable(b)) << b;
}

TEST_F(Arena, TheSetupObjectSurvivesTheArenaLoad) {
    // Set before the arena loads and read after it, so the values can only come through if the
    // object is carried over. Player 1's paint flag is left alone to show that its default is kept
    // too.
    setup().setMap("Rooftop Rumble");
    setup().setplayer2Painted(true);
    startMatch();
    EXPECT_EQ(setup().getMap(), "Rooftop Rumble");
    EXPECT_FALSE(setup().getplayer1Painted());
    EXPECT_TRUE(setup().getplayer2Painted());
}

// --- visible controls, on a small hand-built scene ---

struct ControlLists : ::testing::Test {
    engine::Engine e;
    // The component exists before a test fills its input lists. That works because the visible
    // controls are gathered during a frame, so the lists must be filled before the first
    // stepFrames() call.
    ButtonArray& lists = e.scene().createObject("MobileSingleStickControl").addComponent<ButtonArray>();

    // An enabled image and an active object are separate switches: a control can have its image on
    // and still be invisible because its object is inactive.
    engine::ObjectRef control(const std::string& name, bool imageOn = true, bool active = true) {
        auto& o = e.scene().createObject(name);
        o.addComponent<engine::ui::Image>().setEnabled(imageOn);
        o.setActive(active);
        return engine::ObjectRef(o);
    }
    std::vector<engine::ObjectRef> controls(const std::string& prefix, int n) {
        std::vector<engine::ObjectRef> out;
        for (int i = 0; i < n; ++i) out.push_back(control(prefix + std::to_string(i)));
        return out;
    }
};

TEST_F(ControlLists, AControlHiddenAtTheStartLeavesItsPositionEmpty) {
    lists.player1Buttons = controls("P1 ", 4);
    lists.player2Buttons = controls("P2 ", 4);
    // Has to happen before the first frame, when visibility is sampled.
    widgets::setImageOn(*lists.player1Buttons[2].get(), false);
    e.stepFrames(1);
    // The results have six entries although only four controls were given; positions 4 and 5 are
    // simply empty.
    ASSERT_EQ(lists.bArray1.size(), 6u);
    ASSERT_EQ(lists.getPlayer2Buttons().size(), 6u);
    for (int i : {0, 1, 3}) EXPECT_EQ(lists.bArray1[i], lists.player1Buttons[i]) << i;
    // Position 2 is the hidden control, while 4 and 5 lie past the end of the input. The control
    // at 3 does not move up to fill the gap.
    for (int i : {2, 4, 5}) EXPECT_FALSE(lists.bArray1[i]) << i;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(lists.bArray2[i], lists.player2Buttons[i]) << i;
    // Taken once: a later change of the images does not change the lists.
    widgets::setImageOn(*lists.player1Buttons[2].get(), true);
    e.stepFrames(1);
    EXPECT_FALSE(lists.bArray1[2]);
}

TEST_F(ControlLists, EachListIsWalkedByItsOwnLengthUpToSixSkippingEmptyEntries) {
    // Eight controls against a limit of six, so the last two must be left out without disturbing
    // the rest.
    lists.player1Buttons = controls("P1 ", 8);
    lists.player2Buttons = controls("P2 ", 2);
    lists.player2Buttons.push_back({});                                  // never set
    lists.player2Buttons.push_back(control("Gone"));
    e.scene().destroy(*lists.player2Buttons.back().get());
    lists.player2Buttons.push_back(control("Inactive", true, false));  // image on, object hidden
    // Destruction is not complete until a frame has run, yet that same frame would take the lists.
    // Deactivating the component's object holds it back for one frame.
    lists.object().setActive(false);  // takes its lists once "Gone" is really gone
    e.stepFrames(1);
    // Confirms the setup: the reference to the destroyed control now reads as empty, while its
    // entry still takes up position 3.
    ASSERT_FALSE(lists.player2Buttons[3]);
    lists.object().setActive(true);
    e.stepFrames(1);
    ASSERT_EQ(lists.bArray1.size(), 6u);
    ASSERT_EQ(lists.bArray2.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(lists.bArray1[i], lists.player1Buttons[i]) << i;
    EXPECT_EQ(lists.bArray2[0], lists.player2Buttons[0]);
    EXPECT_EQ(lists.bArray2[1], lists.player2Buttons[1]);
    // Four different reasons give the same empty result: 2 was never set, 3 was destroyed, 4 is
    // inactive, and 5 is beyond the five entries of Player 2's list.
    for (int i = 2; i < 6; ++i) EXPECT_FALSE(lists.bArray2[i]) << i;
}

}  // namespace
}  // namespace gearbrawl
