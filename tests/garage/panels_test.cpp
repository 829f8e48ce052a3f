// The selection panels, stat boxes, camera turn and model holder, on small scenes of their own
// driven by the presses a player makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/console/runner.h"
#include "engine/core/scene.h"
#include "engine/ui/ui.h"
#include "garage/ButtonArrays.h"
#include "garage/ClosePanel.h"
#include "garage/DisableButton.h"
#include "garage/EquiptInfo.h"
#include "garage/EquiptWeapon.h"
#include "garage/InstantiateThings.h"
#include "garage/LocationControl.h"
#include "garage/MenuScroll.h"
#include "garage/MoveButton.h"
#include "garage/OpenSelection.h"
#include "garage/OpenSelection2.h"
#include "garage/RotateCamera.h"
#include "garage/StatBox.h"
#include "garage/ToggleUIComponents.h"

namespace gearbrawl::panel_tests {

namespace ui = engine::ui;
using engine::GameObject;
using engine::ObjectRef;
using engine::Quat;
using engine::Vec3;

// Degrees about the vertical axis, read from the object's own rotation. The turns tested here run
// between 90 and 180, well away from the point where an angle wraps.
float headingOf(const GameObject& o) { return o.eulerAngles().y; }

// Counts the physics steps after RotateCamera's own, noting where the turn stands after each.
class StepWatch final : public engine::Behaviour {
public:
    // One sample per physics step. The heading is kept beside the flag because a turn can fail in
    // two ways: stop at the wrong step, or stop at the wrong angle.
    struct Seen {
        bool turning;
        float heading;
    };
    std::vector<Seen> steps;
    GB_FIELDS(StepWatch);
    void fixedUpdate() override {
        // Reads the camera component from its own object, so a StepWatch must share an object with
        // a RotateCamera; the pointer is used without a check.
        steps.push_back({object().getComponent<::gearbrawl::RotateCamera>()->shouldRotate, headingOf(object())});
    }
};

// ---- RotateCamera ----

class RotateCamera : public ::testing::TestWithParam<double> {
protected:
    // Members are initialised in the order they are declared: the runner owns the scene the camera
    // is made in, so it has to come first.
    engine::HeadlessRunner runner{GetParam()};
    GameObject& cam = runner.scene().createObject("Camera (Player 1)");
    ::gearbrawl::RotateCamera& turn = cam.addComponent<::gearbrawl::RotateCamera>();
    // Declared after turn, so it is also added after it. Each sample is meant to show the result
    // of that same step, and swapping the two could make every expected step number one too low.
    StepWatch& watch = cam.addComponent<StepWatch>();

    // The pitch of 14 is there to be preserved, and the heading of 90 is the end that
    // RotateCamBack returns to.
    void SetUp() override { cam.setEulerAngles({14, 90, 0}); }
    // Waits for a number of physics steps rather than frames, so the same test holds at each frame
    // time. The count is checked between frames, so it can pass the number asked for: waiting for
    // 4 with frames of 3 and then 2 steps ends at 5.
    void stepUntil(std::size_t physicsSteps) {
        while (watch.steps.size() < physicsSteps) runner.step(1);
    }
};

TEST_P(RotateCamera, EndsOnTargetAtTheTenthPhysicsStep) {
    runner.step(1);
    // The first frame may already have left samples. Dropping them makes index 0 the first step of
    // the turn, so index 9 is the tenth.
    watch.steps.clear();
    turn.RotateCam();
    stepUntil(10);
    for (std::size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_TRUE(watch.steps[i].turning);
        // Half a degree is far more than rounding error, so a turn that reaches its target early
        // but leaves the flag set also fails.
        EXPECT_GT(std::abs(watch.steps[i].heading - 180), 0.5f);
    }
    EXPECT_FALSE(watch.steps[9].turning);
    EXPECT_NEAR(watch.steps[9].heading, 180, 1e-3);
    // Back at zero, the next turn gets its full ten steps; a leftover value would shorten it, as
    // the next test shows.
    EXPECT_FLOAT_EQ(turn.point, 0);
    // The pitch is kept; only the heading turns.
    EXPECT_NEAR(cam.eulerAngles().x, 14, 1e-3);
    EXPECT_NEAR(cam.eulerAngles().z, 0, 1e-3);

    turn.RotateCamBack();
    // Index 19 is the tenth step of the turn back only if the first wait ended on exactly ten
    // samples. The frame times in use allow this: at 0.05 s, steps of 2 and 3 alternate and four
    // frames make ten. A new frame time has to keep to it.
    stepUntil(20);
    EXPECT_NEAR(watch.steps[19].heading, 90, 1e-3);
    EXPECT_FALSE(turn.shouldRotate);
}

TEST_P(RotateCamera, ATurnAskedForMidwayKeepsThePointAndEndsEarly) {
    runner.step(1);
    watch.steps.clear();
    turn.RotateCam();
    stepUntil(4);  // a frame may take several steps: the turn back is asked for after four or more
    // The real count is read back, since the expected point below depends on how many steps the
    // last frame took.
    const std::size_t taken = watch.steps.size();
    // The turn back has to be asked for while the first is still running, and the ninth sample
    // must still lie ahead for the checks at the end.
    ASSERT_LT(taken, 9u);
    Quat midway = cam.rotation();
    turn.RotateCamBack();
    // The new turn starts from where the camera stands, not from either end, so the picture does
    // not jump.
    EXPECT_EQ(turn.startRotation, midway);
    // Each step adds 0.1. After four steps the point is 0.4, and the turn back has six additions
    // left instead of ten.
    EXPECT_NEAR(turn.point, 0.1f * static_cast<float>(taken), 1e-6);
    // The remaining additions reach 1: the turn back ends at the tenth step counted from the first turn.
    stepUntil(10);
    EXPECT_FALSE(watch.steps[9].turning);
    EXPECT_TRUE(watch.steps[8].turning);
    EXPECT_NEAR(watch.steps[9].heading, 90, 1e-3);
}

// Frame times that take one, two or three physics steps a frame, or one every other frame.
INSTANTIATE_TEST_SUITE_P(FrameTimes, RotateCamera, ::testing::Values(0.02, 0.01, 1.0 / 30, 0.05),
                         [](const auto& p) { return "Frame" + std::to_string(static_cast<int>(p.param * 1000)) + "ms"; });

// ---- selection panels ----

constexpr std::array<const char*, 4> selectorNames = {"Front Weapon Select", "Back Weapon Select",
                                                      "Top Weapon Select", "Utility Weapon Select"};
// Shares its index with selectorNames and with the columns of entryFlags: index 2 is "Top Weapon
// Select", "TopEquipt" and the third flag. Reordering one list means reordering all three.
constexpr std::array<const char*, 4> slotNames = {"Equipt", "BackEquipt", "TopEquipt", "UtilityEquipt"};

// Six entries per panel, flagged front/back/top/utility; entries 1, 3 and 6 (counted from 1) are front ones.
constexpr std::array<std::array<bool, 4>, 6> entryFlags = {{
    {true, false, false, false},
    {false, true, true, false},
    {true, false, false, true},
    {false, false, true, false},
    {false, true, false, false},
    {true, false, true, true},
}};

// What build made for one player. The scene owns the objects; these pointers are for looking at
// them and last no longer than the runner.
struct Player {
    GameObject* robot = nullptr;
    GameObject* camera = nullptr;
    GameObject* panel = nullptr;
    GameObject* sell = nullptr;
    // The two halves of the interface that ToggleUIComponents swaps: group1 is showing at the
    // start, group2 while the player shops.
    GameObject* group1 = nullptr;
    GameObject* group2 = nullptr;
    // In the order of entryFlags, so entries[i] can be checked against row i.
    std::vector<GameObject*> entries;
    // The first four follow selectorNames; a selector added later by a test goes on the end and
    // leaves their indices alone.
    std::vector<GameObject*> selectors;
};

class SelectionPanel : public ::testing::Test {
protected:
    engine::HeadlessRunner runner;
    engine::Scene& scene = runner.scene();
    std::array<Player, 2> players;

    void SetUp() override {
        engine::Scene::Batch batch(scene);
        ui::ensureEventSystem(scene);
        // Both players' entry lists sit on this one object, told apart by their type: MenuScroll1
        // for player 1 and MenuScroll2 for player 2.
        GameObject& controller = scene.createObject("EquiptController");
        auto& list1 = controller.addComponent<MenuScroll1>();
        auto& list2 = controller.addComponent<MenuScroll2>();
        // The two lists are different classes, so the conditional needs one side cast to their
        // shared base before it can yield a single reference type.
        for (int p = 0; p < 2; ++p) build(p, p == 0 ? static_cast<PanelEntries&>(list1) : list2);
    }
    // Runs one more frame after each test, so anything the last press left for the next frame
    // still runs while the fixture is whole.
    void TearDown() override { runner.step(1); }

    // Builds one player's camera, interface and robot. The object names matter: the tests press
    // buttons by paths such as "Camera (Player 1)/Canvas/Panel/Close", so a renamed object or a
    // changed parent breaks those presses.
    void build(int p, PanelEntries& list) {
        Player& pl = players[static_cast<std::size_t>(p)];
        std::string who = p == 0 ? " (Player 1)" : " (Player 2)";
        pl.camera = &scene.createObject("Camera" + who);
        pl.camera->setEulerAngles({10, 90, 0});
        pl.camera->addComponent<::gearbrawl::RotateCamera>();
        auto& toggle = pl.camera->addComponent<ToggleUIComponents>();
        GameObject& canvas = scene.createObject("Canvas", pl.camera);
        canvas.addComponent<ui::Canvas>();
        pl.group1 = &scene.createObject("Normal", &canvas);
        pl.group2 = &scene.createObject("Shopping", &canvas);
        // Hidden to match a toggle that has not been used yet; the first ToggleUI then shows it
        // and hides group1.
        pl.group2->setActive(false);
        toggle.group1 = {ObjectRef(pl.group1)};
        toggle.group2 = {ObjectRef(pl.group2)};
        // A child of the canvas but of neither group, so swapping the groups does not change
        // whether the panel shows.
        pl.panel = &scene.createObject("Panel", &canvas);
        GameObject& content = scene.createObject("Content", pl.panel);
        for (std::size_t i = 0; i < entryFlags.size(); ++i) {
            GameObject& entry = scene.createObject("Entry " + std::to_string(i + 1), &content);
            entry.setLocalPosition({55, 7, 0});  // anywhere before a panel lays it out
            auto& flags = entry.addComponent<LocationControl>();
            flags.front = entryFlags[i][0];
            flags.back = entryFlags[i][1];
            flags.top = entryFlags[i][2];
            flags.utility = entryFlags[i][3];
            // The list takes all six entries without regard to their flags; picking those for a
            // slot is left to the opening of the panel.
            list.button.emplace_back(&entry.addComponent<ui::Button>());
            pl.entries.push_back(&entry);
        }
        pl.sell = &scene.createObject("Sell", pl.panel);
        GameObject& closeButton = scene.createObject("Close", pl.panel);
        auto& close = closeButton.addComponent<ClosePanel>();
        close.panel = ObjectRef(pl.panel);
        close.myCam = ObjectRef(pl.camera);
        // The component and its operation are given as text, so the compiler will not notice if
        // either is renamed; the press in a test would.
        closeButton.addComponent<ui::Button>().onClick.push_back({ObjectRef(closeButton), "ClosePanel", "close", {}});
        pl.panel->setActive(false);

        pl.robot = &scene.createObject("Robot" + who);
        pl.robot->addComponent<EquiptInfo>();
        // The slots are direct children of the robot, beside the selectors, and start empty. A
        // weapon counts as mounted once a slot has a child.
        for (const char* slot : slotNames) scene.createObject(slot, pl.robot);
        for (const char* name : selectorNames) addSelector(p, name);
    }
    // Makes a selector with its pressable "Button" child and returns the selector, since that is
    // the object EquiptInfo's statBox is compared with. Names outside selectorNames are accepted,
    // which lets a test add one that matches no slot.
    GameObject& addSelector(int p, const std::string& name) {
        Player& pl = players[static_cast<std::size_t>(p)];
        GameObject& selector = scene.createObject(name, pl.robot);
        selector.addComponent<ui::Canvas>();  // each slot selector draws on a canvas of its own
        GameObject& button = scene.createObject("Button", &selector);
        // Each player has an opener class of its own; the casts bring both to the base that holds
        // the four references set below.
        auto& opener = p == 0 ? static_cast<SlotPanelOpener&>(button.addComponent<OpenSelection>())
                              : static_cast<SlotPanelOpener&>(button.addComponent<OpenSelection2>());
        opener.panel = ObjectRef(pl.panel);
        opener.myCam = ObjectRef(pl.camera);
        opener.robo = ObjectRef(pl.robot);
        opener.sellButton = ObjectRef(pl.sell);
        auto& b = button.addComponent<ui::Button>();
        b.onClick.push_back({ObjectRef(button), p == 0 ? "OpenSelection" : "OpenSelection2", "OpenPanel", {}});
        pl.selectors.push_back(&selector);
        return selector;
    }
    // Presses by path, as a player would, and requires a reply that begins with "ok". A wrong path
    // or a hidden button therefore shows up here, with the reply as the message, and not as a
    // puzzling failure further on.
    void press(const std::string& object) {
        std::string reply = runner.press(object);
        EXPECT_EQ(reply.rfind("ok", 0), 0u) << reply;
    }
    std::string path(int p, const std::string& selector) {
        return std::string(p == 0 ? "Robot (Player 1)/" : "Robot (Player 2)/") + selector + "/Button";
    }
    // The frame after the press lets the opening settle before the test looks at it.
    void open(int p, const std::string& selector) {
        press(path(p, selector));
        runner.step(1);
    }
    EquiptInfo& info(int p) { return *players[static_cast<std::size_t>(p)].robot->getComponent<EquiptInfo>(); }
};

TEST_F(SelectionPanel, ShowsOnlyTheSlotsEntriesInARowForEverySlotOfBothPlayers) {
    for (int p = 0; p < 2; ++p)
        for (std::size_t slot = 0; slot < 4; ++slot) {
            SCOPED_TRACE(std::string(p == 0 ? "Player 1 " : "Player 2 ") + selectorNames[slot]);
            Player& pl = players[static_cast<std::size_t>(p)];
            open(p, selectorNames[slot]);
            // Hidden entries take no place in the row. The front slot shows entries 1, 3 and 6,
            // expected at x = 0, -200 and -400 with no gaps.
            float x = 0;
            for (std::size_t i = 0; i < pl.entries.size(); ++i) {
                GameObject& entry = *pl.entries[i];
                EXPECT_EQ(entry.activeSelf(), entryFlags[i][slot]) << entry.name();
                if (!entryFlags[i][slot]) continue;
                EXPECT_EQ(entry.localPosition(), (Vec3{x, 0, 0})) << entry.name();
                x -= 200;
            }
            EXPECT_EQ(info(p).equiptSpot.get(), pl.robot->findChild(slotNames[slot]));
            // The selector itself is recorded, not the button that was pressed.
            EXPECT_EQ(info(p).statBox.get(), pl.selectors[slot]);
            EXPECT_TRUE(pl.panel->activeSelf());
            // The other player's panel is not touched.
            EXPECT_FALSE(players[static_cast<std::size_t>(1 - p)].panel->activeSelf());
            press(std::string(p == 0 ? "Camera (Player 1)" : "Camera (Player 2)") + "/Canvas/Panel/Close");
            // Twelve frames give the camera time to finish turning back, so the next opening
            // starts from rest.
            runner.step(12);
        }
}

TEST_F(SelectionPanel, OpeningSwitchesTheInterfaceAndTurnsTheCameraToThePanel) {
    Player& pl = players[0];
    open(0, selectorNames[2]);
    EXPECT_FALSE(pl.group1->activeSelf());
    EXPECT_TRUE(pl.group2->activeSelf());
    runner.step(12);
    EXPECT_NEAR(headingOf(*pl.camera), 180, 1e-3);
    EXPECT_NEAR(headingOf(*players[1].camera), 90, 1e-3);
}

TEST_F(SelectionPanel, TheSellButtonShowsExactlyWhenTheOpenedSlotHoldsAWeapon) {
    Player& pl = players[1];
    // Any child of the slot will do here; the object needs no weapon component for the sell button
    // to appear.
    scene.createObject("Mounted Weapon", pl.robot->findChild("BackEquipt"));
    struct Case {
        std::size_t slot;
        // The back slot comes up twice with an empty one between, so the button has to be hidden
        // and then shown again; a state left from the previous opening would fail a row.
        bool sellShown;
    } cases[] = {{1, true}, {0, false}, {1, true}, {3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(selectorNames[c.slot]);
        open(1, selectorNames[c.slot]);
        EXPECT_EQ(pl.sell->activeSelf(), c.sellShown);
        press("Camera (Player 2)/Canvas/Panel/Close");
        runner.step(12);
    }
}

TEST_F(SelectionPanel, AnUnknownSelectorKeepsThePreviousSlotAndItsEntries) {
    Player& pl = players[0];
    scene.createObject("Mounted Weapon", pl.robot->findChild("Equipt"));
    GameObject& odd = addSelector(0, "Side Weapon Select");
    open(0, "Side Weapon Select");  // no slot opened before: nothing to sell
    EXPECT_FALSE(pl.sell->activeSelf());
    EXPECT_FALSE(info(0).equiptSpot.get());
    press("Camera (Player 1)/Canvas/Panel/Close");
    runner.step(12);

    // Opens the front slot so that there is a previous slot for the unknown selector to keep.
    open(0, selectorNames[0]);
    press("Camera (Player 1)/Canvas/Panel/Close");
    runner.step(12);
    // Closing hides the panel but not its entries, so their own flags still hold the front
    // pattern: 1, 3 and 6 on, the rest off.
    std::vector<bool> shown;
    for (GameObject* e : pl.entries) shown.push_back(e->activeSelf());
    open(0, "Side Weapon Select");
    EXPECT_EQ(info(0).equiptSpot.get(), pl.robot->findChild("Equipt"));
    // The stat box does follow the unknown selector even though the slot does not, so the two can
    // point to different places.
    EXPECT_EQ(info(0).statBox.get(), &odd);
    EXPECT_TRUE(pl.sell->activeSelf());  // it follows the front slot, which holds a weapon
    for (std::size_t i = 0; i < pl.entries.size(); ++i) EXPECT_EQ(pl.entries[i]->activeSelf(), shown[i]) << i;
    EXPECT_TRUE(pl.panel->activeSelf());
}

TEST_F(SelectionPanel, ACloseOnAHiddenPanelSwitchesNothing) {
    Player& pl = players[0];
    open(0, selectorNames[0]);
    runner.step(12);
    press("Camera (Player 1)/Canvas/Panel/Close");
    // Checked before another frame runs: the panel and the groups switch within the press itself,
    // while the camera needs the frames below.
    EXPECT_FALSE(pl.panel->activeSelf());
    EXPECT_TRUE(pl.group1->activeSelf());
    EXPECT_FALSE(pl.group2->activeSelf());
    runner.step(12);
    EXPECT_NEAR(headingOf(*pl.camera), 90, 1e-3);

    // The close button is hidden with its panel, so the second close comes from its operation.
    pl.panel->findChild("Close")->getComponent<ClosePanel>()->close();
    // A second swap would bring the shopping group back with no panel open. The hidden panel is
    // what keeps this close from swapping the groups or starting a turn.
    EXPECT_TRUE(pl.group1->activeSelf());
    EXPECT_FALSE(pl.group2->activeSelf());
    EXPECT_FALSE(pl.camera->getComponent<::gearbrawl::RotateCamera>()->shouldRotate);
}

TEST_F(SelectionPanel, ToggleTwiceLeavesBothGroupsAsTheyBegan) {
    auto& toggle = *players[0].camera->getComponent<ToggleUIComponents>();
    toggle.ToggleUI();
    EXPECT_FALSE(players[0].group1->activeSelf());
    EXPECT_TRUE(players[0].group2->activeSelf());
    toggle.ToggleUI();
    EXPECT_TRUE(players[0].group1->activeSelf());
    EXPECT_FALSE(players[0].group2->activeSelf());
    // The flag has to come back with the groups, otherwise the next toggle would disagree with
    // what is on screen.
    EXPECT_FALSE(toggle.toggle);
}

TEST_F(SelectionPanel, GetArrayListsTheFrontEntriesWhateverItIsAsked) {
    GameObject& o = scene.createObject("Lists");
    auto& arrays = o.addComponent<ButtonArrays>();
    // The shared parent of the entries, which is the "Content" object; the list is drawn from its
    // children.
    arrays.frontSelection = ObjectRef(players[0].entries[0]->parent());
    for (const char* location : {"front", "back", "utility", "nowhere", ""}) {
        SCOPED_TRACE(location);
        auto list = arrays.GetArray(location);
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(&list[0]->object(), players[0].entries[0]);
        EXPECT_EQ(&list[1]->object(), players[0].entries[2]);
        EXPECT_EQ(&list[2]->object(), players[0].entries[5]);
        // Still three after several calls on the same component, so each call replaces the stored
        // list instead of adding to it.
        EXPECT_EQ(arrays.buttonsArray.size(), 3u);
    }
    auto& scroll = *scene.find("EquiptController")->getComponent<MenuScroll2>();
    // The panel's own list is not filtered: it returns all six entries, front or not.
    EXPECT_EQ(scroll.GetButtons().size(), 6u);
}

// ---- stat bars ----

struct BarCase {
    const char* name;
    int figure;
    // The expected x scale of "StatBar", which is the part of 100 the figure leaves over: 20 gives
    // 0.8. It is held between 0 and 1, so 130 gives 0 rather than -0.3, and -10 gives 1 rather
    // than 1.1.
    float scale;
};
constexpr BarCase barCases[] = {
    {"Twenty", 20, 0.8f},   {"TwentyFive", 25, 0.75f}, {"Forty", 40, 0.6f},   {"Sixty", 60, 0.4f},
    {"SeventyFive", 75, 0.25f}, {"Hundred", 100, 0}, {"OverHundred", 130, 0}, {"Zero", 0, 1},
    {"Negative", -10, 1},
};

class StatBar : public ::testing::Test {
protected:
    engine::HeadlessRunner runner;
    engine::Scene& scene = runner.scene();

    // A background with its "StatBar", its y and z scales set apart so a change shows.
    GameObject& bar(GameObject& parent, const char* background) {
        GameObject& bg = scene.createObject(background, &parent);
        GameObject& cover = scene.createObject("StatBar", &bg);
        cover.setLocalScale({0.5f, 0.7f, 0.3f});
        return bg;
    }
    // Takes the background, not the bar, and expects one made by bar(); a missing child is not
    // checked for.
    static Vec3 scaleOf(GameObject& background) { return background.findChild("StatBar")->localScale(); }
    static std::string textOf(GameObject& o) { return o.getComponent<ui::Text>()->text; }
};

TEST_F(StatBar, ScaleIsTheClampedRemainder) {
    for (const BarCase& c : barCases) {
        SCOPED_TRACE(c.name);
        // The weapon entry: its bars are set before its first frame.
        GameObject& entry = scene.createObject("Entry");
        GameObject& damage = bar(entry, "DamageBackground");
        GameObject& rate = bar(entry, "FireRateBackground");
        scene.createObject("Price", &entry).addComponent<ui::Text>();
        auto& trade = entry.addComponent<EquiptWeapon>();
        trade.damage = c.figure;
        // The complement of the damage figure, so the two bars expect different scales in each row
        // and a mix-up between them shows. With a figure of 20 the rate is 80 and its bar 0.2.
        trade.rateOfFire = 100 - c.figure;
        trade.price = 120;
        // The stat box: written by a purchase.
        GameObject& selector = scene.createObject("Front Weapon Select");
        GameObject& box = scene.createObject("Button", &selector);
        for (const char* t : {"EmptyText", "WeaponNameText", "Price"}) scene.createObject(t, &box).addComponent<ui::Text>();
        GameObject& boxDamage = bar(box, "DamageBackground");
        GameObject& boxRate = bar(box, "FireRateBackground");
        auto& stats = selector.addComponent<StatBox>();
        // The entry writes its own bars and price during this frame, whereas the stat box waits
        // for the calls that follow.
        runner.step(1);
        stats.RemoveEmptyText();
        stats.SetName("Drill");
        stats.SetDamageBar(c.figure);
        stats.SetFireRateBar(100 - c.figure);
        stats.SetCost(120);

        float other = std::clamp((100.0f - static_cast<float>(100 - c.figure)) / 100.0f, 0.0f, 1.0f);
        // The whole vector is compared, so a write that also touched the y or z scale would fail.
        for (GameObject* d : {&damage, &boxDamage}) EXPECT_EQ(scaleOf(*d), (Vec3{c.scale, 0.7f, 0.3f})) << d->path();
        for (GameObject* r : {&rate, &boxRate}) EXPECT_EQ(scaleOf(*r), (Vec3{other, 0.7f, 0.3f})) << r->path();
        EXPECT_EQ(textOf(*entry.findChild("Price")), "Price: 120");
        // The two texts differ in their first letter: capital on the weapon entry, small in the
        // stat box. Both spellings are expected.
        EXPECT_EQ(textOf(*box.findChild("Price")), "price: 120");
        EXPECT_EQ(textOf(*box.findChild("WeaponNameText")), "Drill");
        EXPECT_FALSE(box.findChild("EmptyText")->activeSelf());

        stats.reset();
        EXPECT_TRUE(box.findChild("EmptyText")->activeSelf());
        for (const char* hidden : {"WeaponNameText", "Price", "FireRateBackground", "DamageBackground"})
            EXPECT_FALSE(box.findChild(hidden)->activeSelf()) << hidden;
        // Hidden as they were: the figures stay for the next purchase to overwrite.
        EXPECT_EQ(scaleOf(boxDamage).x, c.scale);
        scene.destroy(entry);
        scene.destroy(selector);
        // The frame lets the removal finish, so each row begins without the objects of the one
        // before.
        runner.step(1);
    }
}

TEST_F(StatBar, AStatBoxWrittenBeforeAnyPurchaseFindsItsButton) {
    GameObject& selector = scene.createObject("Top Weapon Select");
    GameObject& box = scene.createObject("Button", &selector);
    scene.createObject("WeaponNameText", &box).addComponent<ui::Text>();
    GameObject& damage = bar(box, "DamageBackground");
    // Hidden as an empty slot's bar would be; setting the figure has to show it again.
    damage.setActive(false);
    auto& stats = selector.addComponent<StatBox>();
    // No frame has run yet, so the stat box cannot count on an earlier start-up to have found its
    // button: the first write has to look it up.
    stats.SetName("Drill");
    stats.SetDamageBar(30);
    EXPECT_EQ(stats.box.get(), &box);
    EXPECT_EQ(textOf(*box.findChild("WeaponNameText")), "Drill");
    EXPECT_TRUE(damage.activeSelf());
    EXPECT_FLOAT_EQ(scaleOf(damage).x, 0.7f);
}

// ---- the model holder ----

class ModelHolder : public ::testing::Test {
protected:
    engine::HeadlessRunner runner;
    engine::Scene& scene = runner.scene();
    // These three stay null until build runs, so each test calls it before anything else.
    InstantiateThings* things = nullptr;
    GameObject* disabled = nullptr;
    GameObject* moved = nullptr;

    // "Holder" offering `count` models, with the two buttons beside it.
    void build(int count) {
        engine::Scene::Batch batch(scene);
        GameObject& holder = scene.createObject("Holder");
        // Off the origin and turned, so a copy left at default values or at its template's place
        // cannot pass for one placed at the holder.
        holder.setPosition({2, 1, -3});
        holder.setEulerAngles({0, 30, 0});
        things = &holder.addComponent<InstantiateThings>();
        for (int i = 0; i < count; ++i) {
            auto& t = runner.engine().resources().createTemplate("Models/" + std::to_string(i), "Model " + std::to_string(i));
            t.setLocalPosition({5, 5, 5});
            things->Things.emplace_back(&t);
        }
        GameObject& canvas = scene.createObject("Canvas");
        canvas.addComponent<ui::Canvas>();
        disabled = &scene.createObject("Step", &canvas);
        // A starting place different from the (-100, 50) expected after a move, so both moving and
        // staying put can be seen.
        disabled->addComponent<ui::RectTransform>().anchoredPosition = {10, 10};
        disabled->addComponent<DisableButton>();
        moved = &scene.createObject("Label", &canvas);
        moved->addComponent<ui::RectTransform>().anchoredPosition = {10, 10};
        moved->addComponent<MoveButton>();
    }
    // Empty when no model is shown, which lets a comparison fail cleanly instead of following a
    // null reference.
    std::string shownName() { return things->newgo.get() ? things->newgo.get()->name() : ""; }
    int copiesUnderHolder() {
        int n = 0;
        // A replaced copy can remain among the children while its removal is pending; leaving it
        // out counts just the copies that will stay.
        for (const auto& c : things->object().children()) n += c->isBeingRemoved() ? 0 : 1;
        return n;
    }
};

TEST_F(ModelHolder, StepsThroughItsModelsAndWrapsAround) {
    build(3);
    runner.step(1);
    const char* expected[] = {"Model 0", "Model 1", "Model 2", "Model 0", "Model 1"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shownName(), expected[i]);  // the template's name, without the copy's suffix
        // The counter is the index of the model on show: after three changes it is back at 0 and
        // "Model 0" shows again.
        EXPECT_EQ(things->counter, i % 3);
        EXPECT_EQ(copiesUnderHolder(), 1);
        GameObject& shown = *things->newgo.get();
        EXPECT_EQ(shown.parent(), &things->object());
        EXPECT_LT((shown.position() - Vec3{2, 1, -3}).length(), 1e-4f);  // at the holder, not at the template's place
        EXPECT_LT(engine::angleBetween(shown.rotation(), things->object().rotation()), 1e-3f);
        things->Change();
        runner.step(1);
    }
    // Three models: neither button changes.
    EXPECT_TRUE(disabled->activeSelf());
    EXPECT_EQ(moved->getComponent<ui::RectTransform>()->anchoredPosition, (engine::Vec2{10, 10}));
}

TEST_F(ModelHolder, WithOneModelChangeShowsAFreshCopyAndTheButtonsGiveWay) {
    build(1);
    runner.step(1);
    // Kept for comparing addresses and nothing else; once Change has run, the object behind it may
    // be gone.
    GameObject* first = things->newgo.get();
    things->Change();
    runner.step(1);
    EXPECT_NE(things->newgo.get(), first);
    EXPECT_EQ(shownName(), "Model 0");
    EXPECT_EQ(copiesUnderHolder(), 1);
    EXPECT_FALSE(disabled->activeSelf());
    // With a single model there is nothing to step to, so one button disappears and the other
    // moves from (10, 10) to its new place.
    EXPECT_EQ(moved->getComponent<ui::RectTransform>()->anchoredPosition, (engine::Vec2{-100, 50}));
}

TEST_F(ModelHolder, WithNoModelsShowsNothingAndChangeDoesNothing) {
    build(0);
    runner.step(1);
    things->Change();
    runner.step(1);
    EXPECT_FALSE(things->newgo.get());
    EXPECT_EQ(copiesUnderHolder(), 0);
    // The counter must not advance here: with no models there is no index to wrap to, and a
    // remainder by zero is undefined in C++.
    EXPECT_EQ(things->counter, 0);
}

}  // namespace gearbrawl::panel_tests
