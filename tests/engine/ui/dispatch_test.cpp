// Hit testing and event dispatch: what a touch presses, in every layout, and which dispatcher delivers.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/console/console.h"
#include "engine/input/touch_tracker.h"
#include "support/names.h"
#include "ui_fixture.h"

namespace gearbrawl::engine::ui {
namespace {

using Dispatch = UiFixture;

TEST_F(Dispatch, ATouchPressesTheButtonUnderItUnlessItCannotBeUsed) {
    struct Case {
        const char* name;
        void (*prepare)(Button&, GameObject& cover);
        // Presses expected from one tap in the middle of the button.
        int presses;
    } cases[] = {
        {"a plain button", [](Button&, GameObject&) {}, 1},
        {"its image switched off", [](Button& b, GameObject&) { b.object().getComponent<Image>()->setEnabled(false); }, 0},
        {"not interactable", [](Button& b, GameObject&) { b.interactable = false; }, 0},
        {"its object hidden", [](Button& b, GameObject&) { b.object().setActive(false); }, 0},
        {"its component disabled", [](Button& b, GameObject&) { b.setEnabled(false); }, 0},
        {"under a picture that catches touches", [](Button&, GameObject& cover) { cover.setActive(true); }, 0},
        {"under a picture that lets touches through",
         [](Button&, GameObject& cover) {
             cover.setActive(true);
             cover.getComponent<Image>()->raycastTarget = false;
         },
         1},
    };
    // One dispatcher serves every row, while each row builds and removes its own canvas.
    dispatcher();
    for (const auto& c : cases) {
        auto& canvas = screenCanvas();
        Button& b = button(canvas.object(), "Fire", {100, 100});
        // Added after the button, so it lies on top of it. It starts hidden, and only the rows
        // that switch it on are affected by it.
        auto& cover = widget(canvas.object(), "Cover", {100, 100}, {300, 300});
        cover.addComponent<Image>();
        cover.setActive(false);
        c.prepare(b, cover);
        // The recorder belongs to the fixture and would otherwise carry the previous row's count
        // along.
        recorder.presses = 0;
        tap({100, 100});
        EXPECT_EQ(recorder.presses, c.presses) << c.name;
        tap({160, 100});  // beside it
        EXPECT_EQ(recorder.presses, c.presses) << c.name << ": a touch beside it";
        // Destruction is completed by stepping a frame; without that step the old canvas could
        // still catch the next row's touches.
        scene.destroy(canvas.object());
        engine.stepFrames(1);
    }
}

TEST_F(Dispatch, AHiddenOrLockedControlLetsTheTouchThroughToWhatLiesBeneath) {
    struct Case {
        const char* name;
        void (*prepare)(Button& cover);
        // Whether the stick underneath receives the drag. In the last row neither control reacts:
        // the button ignores the touch, but its picture still stops it from reaching the stick.
        bool stickMoves;
        int presses;
    } cases[] = {
        {"a button in use takes the touch", [](Button&) {}, false, 1},
        {"its image switched off", [](Button& b) { b.object().getComponent<Image>()->setEnabled(false); }, true, 0},
        {"not interactable", [](Button& b) { b.interactable = false; }, true, 0},
        {"hidden and not interactable",
         [](Button& b) {
             b.interactable = false;
             b.object().getComponent<Image>()->setEnabled(false);
         },
         true, 0},
        {"its component disabled, its picture still catching", [](Button& b) { b.setEnabled(false); }, false, 0},
    };
    dispatcher();
    for (const auto& c : cases) {
        auto& canvas = screenCanvas();
        auto& stickObject = widget(canvas.object(), "Stick", {320, 360}, {200, 200});
        stickObject.addComponent<Image>();
        // Without a dead zone even a small push would show on the axis, so a value of 0 means that
        // the touch never arrived.
        stickObject.addComponent<VirtualStick>().deadZone = 0;
        Button& cover = button(canvas.object(), "Fire", {320, 400}, {100, 100});  // drawn over the stick
        c.prepare(cover);
        recorder.presses = 0;
        // The touch starts where the button overlaps the stick and ends 100 pixels above the
        // stick's centre, its full radius. That is beyond the button's edge, so this gesture does
        // not click the button.
        touchDown({320, 410});
        dragTo({320, 460});
        // The stick's player is left at its default, whose vertical axis is "Vertical2".
        EXPECT_EQ(inputOf(engine).axis("Vertical2") > 0.5f, c.stickMoves) << c.name;
        lift({320, 460});
        // A second touch, down and up on one spot, tests the button itself. The count covers both
        // gestures, so the first must have added nothing.
        touchDown({320, 400});
        lift({320, 400});
        EXPECT_EQ(recorder.presses, c.presses) << c.name;
        scene.destroy(canvas.object());
        engine.stepFrames(1);
    }
}

TEST_F(Dispatch, ADownAndUpInsideOneEventBatchClicksOnce) {
    dispatcher();
    auto& canvas = screenCanvas();
    Button& fire = button(canvas.object(), "Fire", {100, 100});
    fire.shortcut = "P1 Fire1";
    Input& input = inputOf(engine);
    input.bindButton("P1 Fire1", {"q"});

    // Both changes arrive before any frame is stepped. If only the key's final state were looked
    // at, the tap would be lost.
    input.setKey("q", true);
    input.setKey("q", false);
    int pressedFrames = 0;
    for (int i = 0; i < 5; ++i) {
        engine.stepFrames(1);
        // Adds 1 for each frame that reports the button going down. A total of 1 over five frames
        // means the tap was neither lost nor repeated.
        pressedFrames += input.buttonDown("P1 Fire1");
    }
    EXPECT_EQ(pressedFrames, 1) << "a quick tap of the key";
    EXPECT_EQ(recorder.presses, 1) << "a quick tap of the key";

    // The mouse (touch 0) as SDL's events reach it: down and up before the next frame.
    TouchTracker mouse;
    mouse.down(0, {100, 100});
    mouse.up(0, {100, 100});
    for (int i = 0; i < 5; ++i) {
        // The tracker is asked once per frame, before the step, so that the interface sees the
        // down and the up in separate frames.
        input.setTouches(mouse.frame());
        engine.stepFrames(1);
    }
    // The count keeps running through the test: 1 from the key, 1 from this click, then 2 from the
    // double click.
    EXPECT_EQ(recorder.presses, 2) << "a quick click";

    mouse.down(0, {100, 100});
    mouse.up(0, {100, 100});
    mouse.down(0, {100, 100});
    mouse.up(0, {100, 100});
    // Two downs and two ups have to be played out one after another, which needs more frames than
    // a single click.
    for (int i = 0; i < 6; ++i) {
        input.setTouches(mouse.frame());
        engine.stepFrames(1);
    }
    EXPECT_EQ(recorder.presses, 4) << "a double click inside one batch is two clicks";
}

TEST_F(Dispatch, APressNeedsTheTouchToComeUpOnTheSameButton) {
    dispatcher();
    auto& canvas = screenCanvas();
    button(canvas.object(), "A", {100, 100});
    button(canvas.object(), "B", {300, 100});
    touchDown({100, 100});
    EXPECT_TRUE(canvas.object().findChild("A")->getComponent<Button>()->isPressed());
    dragTo({300, 100});
    lift({300, 100});
    // A saw the down but not the up, and B the up but not the down, so neither is clicked.
    EXPECT_EQ(recorder.presses, 0) << "slid off A onto B";
    // B must still work normally after the abandoned gesture.
    touchDown({300, 100});
    lift({300, 100});
    EXPECT_EQ(recorder.presses, 1);
}

TEST_F(Dispatch, WithoutADispatcherTheUiTakesNoInputAndOneAddedLaterDeliversEachPressOnce) {
    auto& canvas = screenCanvas();
    button(canvas.object(), "Fire", {100, 100});
    // The canvas and button are complete, but nothing in the scene carries the touch to them.
    tap({100, 100});
    EXPECT_EQ(recorder.presses, 0);

    auto& first = scene.createObject("Dispatcher");
    first.addComponent<EventSystem>();
    first.addComponent<TouchInputModule>();
    // Two complete dispatchers are now active. If both delivered, one tap would count twice, so
    // the expected total of 1 shows that just one of them does.
    auto& second = scene.createObject("EventSystem");
    second.addComponent<EventSystem>();
    second.addComponent<StandaloneInputModule>().forceModuleActive = true;
    second.addComponent<TouchInputModule>();
    tap({100, 100});
    EXPECT_EQ(recorder.presses, 1);

    EXPECT_EQ(&ensureEventSystem(scene), first.getComponent<EventSystem>()) << "no second dispatcher is made";
    // Hiding the object takes the first dispatcher out of service, and the second must step in
    // with no further set-up.
    first.setActive(false);
    tap({100, 100});
    EXPECT_EQ(recorder.presses, 2) << "the other dispatcher takes over";
    // The first dispatcher is still hidden here, so switching off both modules of the second
    // leaves nobody to deliver.
    second.getComponent<StandaloneInputModule>()->setEnabled(false);
    second.getComponent<TouchInputModule>()->setEnabled(false);
    tap({100, 100});
    EXPECT_EQ(recorder.presses, 2) << "a dispatcher without an enabled module delivers nothing";
}

TEST_F(Dispatch, ShortcutsPressButtonsThroughTheStandaloneModuleOnly) {
    inputOf(engine).bindButton("P1 Fire1", {"q"});
    auto& canvas = screenCanvas();
    Button& fire = button(canvas.object(), "Fire", {100, 100});
    fire.shortcut = "P1 Fire1";
    auto& es = scene.createObject("EventSystem");
    es.addComponent<EventSystem>();
    // Only the touch module is present at first, and it must ignore the shortcut key.
    es.addComponent<TouchInputModule>();
    inputOf(engine).holdKey("q", 1);
    // One step more than the key is held, so the key is up again before the next stage begins.
    engine.stepFrames(2);
    EXPECT_EQ(recorder.presses, 0);
    // The shortcut starts to work as soon as this module joins the same dispatcher; the button
    // itself is unchanged.
    es.addComponent<StandaloneInputModule>().forceModuleActive = true;
    inputOf(engine).holdKey("q", 3);
    engine.stepFrames(4);
    EXPECT_EQ(recorder.presses, 1) << "a held key presses once";
    // A shortcut obeys the same rule as a touch: a locked button is not pressed, and the count
    // stays at 1.
    fire.interactable = false;
    inputOf(engine).holdKey("q", 1);
    engine.stepFrames(2);
    EXPECT_EQ(recorder.presses, 1);
}

TEST_F(Dispatch, ScaleAndPositionOfAWidgetAndItsParentsMoveItsPressableArea) {
    dispatcher();
    auto& canvas = screenCanvas();
    // A bar 200 wide with its pivot at its left end, at x = 100 ... 300.
    auto& bar = widget(canvas.object(), "Bar", {100, 100}, {200, 40}, {0, 0.5f});
    bar.addComponent<Image>();
    bar.addComponent<Button>().onClick.push_back(bind("pressed"));

    bar.setLocalScale({0.5f, 1, 1});  // shrinks toward its pivot: now 100 ... 200
    // Inside the bar at full width but outside it at half width, so a hit here would mean that the
    // scale was ignored.
    tap({250, 100});
    EXPECT_EQ(recorder.presses, 0);
    tap({150, 100});
    EXPECT_EQ(recorder.presses, 1);

    bar.setLocalPosition({200, 0, 0});  // 300 ... 400
    // This point worked before the move, and now lies to the left of the bar.
    tap({150, 100});
    EXPECT_EQ(recorder.presses, 1);
    tap({350, 100});
    EXPECT_EQ(recorder.presses, 2);

    // A parent scaled by 2 about its own pivot at the screen's origin doubles everything.
    auto& group = widget(canvas.object(), "Group", {0, 0}, {1280, 720}, {0, 0});
    // With false the bar keeps its local placement under the new parent, so the parent's scale
    // applies to it in full.
    bar.setParent(&group, false);
    group.setLocalScale({2, 2, 1});
    // Doubled from the screen's corner, the bar spans 600 ... 800 across and 160 ... 240 upward,
    // so its old middle now misses.
    tap({350, 100});
    EXPECT_EQ(recorder.presses, 2);
    // Twice the old middle: (350, 100) becomes (700, 200).
    tap({700, 200});
    EXPECT_EQ(recorder.presses, 3);
}

TEST_F(Dispatch, Player2sTurnedHalfTakesTouchesWhereItsWidgetsAreDrawn) {
    dispatcher();
    auto& turned = halfCanvas(2, true, "Canvas (Player 2)");
    // Near the lower left corner of Player 2's own view ...
    button(turned.object(), "Fire", {60, 60}, {40, 40});
    // ... which is drawn near the upper right corner of the screen.
    tap({1220, 660});
    EXPECT_EQ(recorder.presses, 1);
    // Player 2's half begins at x = 640, so an upright canvas would draw the button at 640 + 60 =
    // 700. Turned by half a circle, it lies at 1280 - 60 = 1220 and 720 - 60 = 660 instead.
    tap({700, 60});
    EXPECT_EQ(recorder.presses, 1) << "where it would be upright";

    auto& upright = halfCanvas(1, false, "Canvas (Player 1)");
    button(upright.object(), "Fire1", {60, 60}, {40, 40});
    tap({60, 60});
    EXPECT_EQ(recorder.presses, 2);
    // Player 1's viewport ends at x = 640, so 700 has no position on this canvas and the result is
    // empty.
    EXPECT_FALSE(upright.screenToCanvas({700, 60})) << "a point outside a canvas's viewport is not on it";
}

struct StickCase {
    const char* name;
    int player;
    bool turned;
    Vec2 push;  // screen pixels from the stick's centre
    // The axis values expected at full travel; half way they are halved.
    float horizontal, vertical;
};

// Joins the interface fixture to GoogleTest's parameter support, so each stick case runs with an
// engine and a scene of its own.
class Sticks : public UiFixture, public ::testing::WithParamInterface<StickCase> {};

TEST_P(Sticks, PublishThePlayersAxesInThePublishedFrame) {
    const StickCase& c = GetParam();
    dispatcher();
    auto& canvas = halfCanvas(c.player, c.turned, "Controls");
    // Anchored and pivoted at the middle, so the stick's centre is the centre of the player's
    // half.
    auto& stickObject = widget(canvas.object(), "Stick", {0, 0}, {200, 200}, {0.5f, 0.5f}, {0.5f, 0.5f});
    stickObject.addComponent<Image>();
    auto& knob = widget(stickObject, "Knob", {0, 0}, {60, 60}, {0.5f, 0.5f}, {0.5f, 0.5f});
    auto& stick = stickObject.addComponent<VirtualStick>();
    stick.player = c.player;
    stick.deadZone = 0;
    // The stick moves this object along with the finger, so it has to be a child whose local
    // position is measured from the stick's centre.
    stick.handle = ObjectRef(knob);
    const PlayerControls& names = controlsOf(c.player);
    // Each half is 640 wide, which puts the centres at x = 320 and 960, and half of the 720 height
    // is 360.
    Vec2 centre{c.player == 1 ? 320.0f : 960.0f, 360};

    // A third of the 150-pixel push is 50, and 50 / 100 gives an axis value of 0.5.
    touchDown(centre + c.push * (1 / 3.0f));  // 50 pixels: half the stick's radius
    EXPECT_NEAR(inputOf(engine).axis(names.horizontal), c.horizontal * 0.5f, 1e-4f) << c.name << ": half way";
    EXPECT_NEAR(inputOf(engine).axis(names.vertical), c.vertical * 0.5f, 1e-4f) << c.name << ": half way";
    // Comparing only the length keeps this check independent of whether the canvas is turned.
    EXPECT_NEAR(knob.localPosition().length(), 50, 1e-3f) << c.name << ": the knob follows";
    // 150 pixels is beyond the radius of 100, so both the axis value and the knob must stop at the
    // limit.
    dragTo(centre + c.push);  // past the stick's edge: full travel
    EXPECT_NEAR(inputOf(engine).axis(names.horizontal), c.horizontal, 1e-4f) << c.name;
    EXPECT_NEAR(inputOf(engine).axis(names.vertical), c.vertical, 1e-4f) << c.name;
    EXPECT_NEAR(knob.localPosition().length(), 100, 1e-3f) << c.name << ": the knob stops at the rim";
    // Releasing must return both axes to exactly 0, or the player would go on drifting.
    lift(centre);
    EXPECT_EQ(inputOf(engine).axis(names.horizontal), 0) << c.name << ": at rest";
    EXPECT_EQ(inputOf(engine).axis(names.vertical), 0) << c.name << ": at rest";
}

// For Player 2, forward reads -1 on the vertical axis and right reads -1 on the horizontal one in
// both layouts, although the finger moves in opposite screen directions. Game code therefore need
// not know which layout is in use.
INSTANTIATE_TEST_SUITE_P(
    BothLayouts, Sticks,
    ::testing::Values(StickCase{"Player 1 pushes forward", 1, false, {0, 150}, 0, 1},
                      StickCase{"Player 1 pushes right", 1, false, {150, 0}, 1, 0},
                      // Table layout: Player 2's half is turned, so Player 2's forward is screen down.
                      StickCase{"table: Player 2 pushes away from itself", 2, true, {0, -150}, 0, -1},
                      StickCase{"table: Player 2 pushes to its right", 2, true, {-150, 0}, -1, 0},
                      // Side layout: Player 2's half is upright; its forward is screen up.
                      StickCase{"side: Player 2 pushes away from itself", 2, false, {0, 150}, 0, -1},
                      StickCase{"side: Player 2 pushes to its right", 2, false, {150, 0}, -1, 0}),
    gearbrawl::tests::ByRowName());

TEST_F(Dispatch, AHiddenStickLetsGo) {
    dispatcher();
    auto& canvas = screenCanvas();
    auto& o = widget(canvas.object(), "Stick", {320, 360}, {200, 200});
    o.addComponent<VirtualStick>().deadZone = 0;
    touchDown({320, 410});
    // 140 pixels above the centre is past the rim, so the axis is at its full value of 1.
    dragTo({320, 500});
    EXPECT_FLOAT_EQ(inputOf(engine).axis("Vertical2"), 1);
    // The finger is never lifted and no frame is stepped, so hiding the stick must itself clear
    // the axis at once.
    o.setActive(false);
    EXPECT_FLOAT_EQ(inputOf(engine).axis("Vertical2"), 0);
}

TEST_F(Dispatch, ASliderCallsItsOperationsOnlyWhenAPersonChangesIt) {
    dispatcher();
    auto& canvas = screenCanvas();
    auto& o = widget(canvas.object(), "Volume", {100, 100}, {200, 40}, {0, 0.5f});
    auto& fill = widget(o, "Fill", {0, 0}, {0, 0});
    auto& slider = o.addComponent<Slider>();
    slider.maxValue = 10;
    slider.fillRect = ObjectRef(fill);
    slider.onValueChanged.push_back(bind("record"));

    slider.setValue(5);
    // Code may ask for any number, and the slider keeps it within its range: 40 becomes 10.
    slider.setValue(40);
    EXPECT_EQ(slider.value, 10) << "clamped";
    EXPECT_TRUE(recorder.values.empty()) << "code set the value";

    // The bar spans x = 100 ... 300, so 150 is (150 - 100) / 200 = 0.25 of the way, or 2.5 out of
    // 10. The drag to 250 gives 7.5.
    touchDown({150, 100});  // a quarter along
    dragTo({250, 100});
    lift({250, 100});
    // Two calls, one for the touch and one for the drag. Lifting at the same point changes no
    // value and adds no third.
    ASSERT_EQ(recorder.values.size(), 2u);
    EXPECT_FLOAT_EQ(recorder.values[0], 2.5f);
    EXPECT_FLOAT_EQ(recorder.values[1], 7.5f);
    // The fill is checked after a frame step, and its right anchor is the value's share of the
    // range: 7.5 / 10 = 0.75.
    engine.stepFrames(1);
    EXPECT_FLOAT_EQ(fill.getComponent<RectTransform>()->anchorMax.x, 0.75f) << "the fill follows the value";

    Console console(engine);
    // The console's slide command counts as a person's change, so it calls the operation and
    // becomes the third recorded value.
    EXPECT_EQ(console.execute("slide \"Volume\" 1"), "ok \"Canvas/Volume\" Slider.value = 1");
    EXPECT_FLOAT_EQ(recorder.values.back(), 1);
    EXPECT_EQ(console.execute("set \"Volume\" Slider.value 3"), "ok 3");
    EXPECT_EQ(recorder.values.size(), 3u) << "the console's set is code, not a person";
}

TEST_F(Dispatch, ADropdownOpensOnAPressAndCallsWithTheChosenIndex) {
    dispatcher();
    auto& canvas = screenCanvas();
    auto& o = widget(canvas.object(), "Quality", {200, 400}, {160, 40});
    o.addComponent<Image>();
    auto& caption = widget(o, "Label", {0, 0}, {0, 0});
    caption.getComponent<RectTransform>()->stretch();
    caption.addComponent<Text>();
    auto& dropdown = o.addComponent<Dropdown>();
    dropdown.options = {"Best", "Good", "Fast"};
    dropdown.captionText = ObjectRef(caption);
    dropdown.onValueChanged.push_back(bind("record"));

    // A choice made by code updates the dropdown silently, just as with the slider.
    dropdown.setValue(2);
    EXPECT_TRUE(recorder.values.empty());
    tap({200, 400});
    EXPECT_TRUE(dropdown.expanded());
    // The entries hang below the box in steps of its 40-pixel height: index 0 at y = 360 and index
    // 1 at y = 320.
    tap({200, 400 - 80});  // the second entry below it: index 1
    EXPECT_FALSE(dropdown.expanded());
    ASSERT_EQ(recorder.values.size(), 1u);
    EXPECT_EQ(recorder.values[0], 1);
    EXPECT_EQ(caption.getComponent<Text>()->text, "Good");

    tap({200, 400});
    // A touch far from the list only closes it, so the earlier choice stands and nothing is
    // recorded.
    tap({900, 600});  // outside: closes without a choice
    EXPECT_FALSE(dropdown.expanded());
    EXPECT_EQ(recorder.values.size(), 1u);

    Console console(engine);
    // The value is already 1, so the command reports success without calling the operation.
    EXPECT_EQ(console.execute("choose \"Quality\" 1"), "ok \"Canvas/Quality\" Dropdown.value = 1");
    EXPECT_EQ(recorder.values.size(), 1u) << "the same value again is no change";
    EXPECT_EQ(console.execute("choose \"Quality\" 0"), "ok \"Canvas/Quality\" Dropdown.value = 0");
    EXPECT_EQ(recorder.values.back(), 0);
}

TEST_F(Dispatch, TheConsolePressesAsAPersonWouldAndSaysWhy) {
    auto& canvas = screenCanvas();
    Button& fire = button(canvas.object(), "Fire", {100, 100});
    Console console(engine);
    // The console needs a dispatcher as a finger does, and names the reason when it cannot
    // deliver.
    EXPECT_EQ(console.execute("press \"Fire\""), "error: no event dispatcher in the scene: the press was not delivered");
    dispatcher();
    EXPECT_EQ(console.execute("press \"Fire\""), "ok pressed \"Canvas/Fire\": delivered");
    EXPECT_EQ(recorder.presses, 1);
    // Here the console differs from a finger: without its image the button can no longer be hit by
    // a touch, but a press by name still arrives.
    fire.object().getComponent<Image>()->setEnabled(false);
    EXPECT_EQ(console.execute("press \"Fire\""), "ok pressed \"Canvas/Fire\": delivered");
    fire.interactable = false;
    EXPECT_EQ(console.execute("press \"Fire\""), "error: \"Canvas/Fire\" is not interactable: the press was not delivered");
    // Unlocked again before it is hidden, so that the next error can have only one cause.
    fire.interactable = true;
    fire.object().setActive(false);
    EXPECT_EQ(console.execute("press \"Fire\""), "error: \"Canvas/Fire\" is hidden: the press was not delivered");
    // The two delivered presses are counted, and the refused ones added nothing.
    EXPECT_EQ(recorder.presses, 2);
    // Properties of a hidden object can still be read; only pressing it is refused.
    EXPECT_EQ(console.execute("get \"Fire\" Button.interactable"), "ok true");
}

}  // namespace
}  // namespace gearbrawl::engine::ui
