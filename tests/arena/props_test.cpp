// The turntable, the tilt mover, the spinner, the two-point line and the grass switch, headless.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "arena/DisableGrass.h"
#include "arena/LineRendered.h"
#include "arena/MoveAround.h"
#include "arena/Rotate.h"
#include "arena/SpinObject.h"
#include "content/menu_parts.h"
#include "engine/console/runner.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"

namespace gearbrawl::testing {
namespace {

using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;

// Runs the arena's small moving parts headless and checks the rotation, position, line ends or
// visibility they leave behind. Two fixtures build a new scene per test: SpinObject feeds lists of
// touches frame by frame, MoveAround feeds the input's acceleration, and the other tests set up
// their own scenes. Input has to be set before the step that should see it. yawOf turns the
// rotated forward vector into a heading, 0 towards +z and 90 towards +x; it wraps at 180 degrees,
// so the drags here stay well below that.
float yawOf(const engine::GameObject& o) {
    Vec3 f = o.localRotation() * Vec3::forward();
    return std::atan2(f.x, f.z) * engine::radToDeg;
}

// A robot on its stand in front of a camera, and a crate beside it.
class SpinObject : public ::testing::Test {
protected:
    engine::HeadlessRunner runner;
    // The objects below are created through `e` in their initialisers, so `runner` and then `e`
    // must stay declared ahead of them.
    engine::Engine& e = runner.engine();
    engine::GameObject& robot = e.scene().createObject("Showroom");
    ::gearbrawl::SpinObject* spin = nullptr;
    Vec2 onStand, onCrate;

    void SetUp() override {
        e.addSubsystem<engine::Physics>();
        engine::rendererOf(e);
        engine::GameObject& cam = e.scene().createObject("Camera");
        cam.setPosition({0, 4, -8});
        cam.lookAt({0, 0.5f, 0});
        auto& camera = cam.addComponent<engine::Camera>();
        engine::GameObject& stand = e.scene().createObject(::gearbrawl::SpinObject::standName, &robot);
        // Half a unit high and centred at 0.25 puts the stand's top at y = 0.5, where onStand
        // aims. It spans 1.5 units to each side, which leaves the crate at x = 5 clear of it.
        stand.setLocalPosition({0, 0.25f, 0});
        stand.addComponent<engine::BoxCollider>().size = {3, 0.5f, 3};
        engine::GameObject& crate = e.scene().createObject("Crate");
        crate.setPosition({5, 0.5f, 0});
        crate.addComponent<engine::BoxCollider>();
        spin = &robot.addComponent<::gearbrawl::SpinObject>();
        spin->robotObject = engine::ObjectRef(robot);
        spin->roboCam = engine::Ref<engine::Camera>(&camera);
        spin->speed = 0.5f;
        runner.step(2);
        // Projects a world point to the pixel a finger would touch, dropping the depth.
        auto px = [&](Vec3 w) {
            Vec3 p = camera.worldToScreenPoint(w);
            return Vec2{p.x, p.y};
        };
        onStand = px({0, 0.5f, 0});
        onCrate = px({5, 0.5f, 0});
    }

    // One frame with these touches, in the platform's order.
    void frame(std::vector<engine::Touch> touches) {
        runner.input().setTouches(std::move(touches));
        runner.step(1);
    }
    // The movement `dx` is given apart from the position, so a drag in these tests is a run of
    // movements reported at one unmoved point.
    static engine::Touch touch(int id, TouchPhase phase, Vec2 at, float dx = 0) {
        return {id, phase, at, {dx, 0}};
    }
};

TEST_F(SpinObject, OnlyTheTouchBegunOnTheStandTurns) {
    struct Case {
        const char* name;
        // One inner list per frame. The order of touches inside it matters as much as their ids,
        // because the turning touch is found by its place.
        std::vector<std::vector<engine::Touch>> frames;
        bool turns;
    };
    const Vec2 s = onStand, c = onCrate;
    const Case cases[] = {
        {"a finger begun on the stand", {{touch(1, TouchPhase::began, s)}, {touch(1, TouchPhase::moved, s, 8)}}, true},
        {"a finger begun elsewhere", {{touch(1, TouchPhase::began, c)}, {touch(1, TouchPhase::moved, c, 8)}}, false},
        {"a second finger moving",
         {{touch(1, TouchPhase::began, s)},
          {touch(1, TouchPhase::stationary, s), touch(2, TouchPhase::began, c)},
          {touch(1, TouchPhase::stationary, s), touch(2, TouchPhase::moved, c, 8)}},
         false},
        // The turning touch is its place in the list: a new finger that takes place 0 turns it,
        // the finger that began on the stand, now second, does not.
        {"the finger at the turning place, by index",
         {{touch(1, TouchPhase::began, s)},
          {touch(2, TouchPhase::stationary, c), touch(1, TouchPhase::moved, s, 8)}},
         false},
        {"another finger now at place 0",
         {{touch(1, TouchPhase::began, s)}, {touch(2, TouchPhase::moved, c, 8), touch(1, TouchPhase::stationary, s)}},
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        robot.setLocalRotation({});
        spin->touchedObject.reset();
        // The frames of these cases contain no ended phase, so the gesture is cleared by hand
        // before the next case begins.
        spin->myID = ::gearbrawl::SpinObject::noTouch;
        for (const auto& f : k.frames) frame(f);
        frame({});
        // Asks only whether the robot turned, in either direction; the steady drag test checks by
        // how much.
        EXPECT_EQ(std::abs(yawOf(robot)) > 0.1f, k.turns) << yawOf(robot);
    }
}

TEST_F(SpinObject, SteadyDragTurnsTwiceDxTimesSpeed) {
    // `perFrame` is -2 x dx x speed, with the sign flipped by `reverse`: 6 px at speed 0.5 gives
    // -6 degrees, and -4 px at speed 1 gives 8.
    struct Case {
        const char* name;
        float dx, speed;
        bool reverse;
        float perFrame;  // degrees once the drag is steady
    } cases[] = {{"rightwards", 6, 0.5f, false, -6}, {"leftwards", -4, 1, false, 8}, {"reversed", 6, 0.5f, true, 6}};
    // Has to come before the loop, whose first touch sets this value to 0.
    EXPECT_EQ(spin->f_difX, 0.5f);  // before any touch
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        robot.setLocalRotation({});
        spin->speed = k.speed;
        spin->reverse = k.reverse;
        // Clears the movement left from the previous case's drag, so that the first moved frame
        // below counts `dx` once.
        spin->f_lastX = 0;
        frame({touch(3, TouchPhase::began, onStand)});
        EXPECT_EQ(spin->f_difX, 0);
        // The place in the touch list, not the finger's id, which is 3 here.
        EXPECT_EQ(spin->myID, 0);
        frame({touch(3, TouchPhase::moved, onStand, k.dx)});
        float first = yawOf(robot);
        EXPECT_NEAR(first, k.perFrame / 2, 1e-3f);  // against no earlier movement: dx once
        // From the second moved frame on, the earlier movement equals the current one, so each
        // frame turns the full `perFrame`: four frames of the first case add -24 degrees to the
        // initial -3.
        for (int i = 0; i < 4; ++i) frame({touch(3, TouchPhase::moved, onStand, k.dx)});
        EXPECT_NEAR(yawOf(robot) - first, 4 * k.perFrame, 1e-2f);
        frame({touch(3, TouchPhase::ended, onStand)});
        // Lifting the finger drops both the place and the touched object, so a later touch has to
        // begin on the stand again.
        EXPECT_EQ(spin->myID, ::gearbrawl::SpinObject::noTouch);
        EXPECT_FALSE(spin->touchedObject);
    }
}

// The menu's turntable, as the menu builds it: a finger swiped across it turns it.
TEST(MenuTurntable, TurnsUnderAFingerSwipedAcrossIt) {
    engine::HeadlessRunner runner;
    engine::Engine& e = runner.engine();
    e.addSubsystem<engine::Physics>();
    engine::rendererOf(e);
    engine::ui::ensureEventSystem(e.scene());
    engine::GameObject& uiRoot = e.scene().createObject("UI");
    uiRoot.addComponent<engine::ui::Canvas>();
    content::buildMenuDressing(e.scene(), uiRoot);
    runner.runSeconds(2.5);  // the hint has shown its swipe and gone
    engine::GameObject& table = *e.scene().find("Turntable");
    auto* cam = engine::Camera::main(e.scene());
    ASSERT_NE(cam, nullptr);
    Vec3 at = cam->worldToScreenPoint(table.position() + Vec3{0, 0.8f, 0});
    // The turn is measured from here, so the table need not start at heading 0.
    float before = yawOf(table);
    runner.input().setTouches({{0, TouchPhase::began, {at.x, at.y}, {}}});
    runner.step(1);
    // Ten moves of 5 px: the first turns 5 x 0.25 = 1.25 degrees and the other nine 2.5 each,
    // 23.75 in all.
    for (int i = 0; i < 10; ++i) {
        // The position advances by the same 5 px that the movement reports, ending 50 px to the
        // right, where the finger is lifted.
        runner.input().setTouches({{0, TouchPhase::moved, {at.x + 5.0f * (i + 1), at.y}, {5, 0}}});
        runner.step(1);
    }
    runner.input().setTouches({{0, TouchPhase::ended, {at.x + 50, at.y}, {}}});
    runner.step(1);
    runner.input().setTouches({});
    runner.step(1);
    // 2.5 degrees for the first frame's movement, then 2 x 5 px x 0.25 degrees a frame, to the right.
    EXPECT_NEAR(yawOf(table) - before, -(2.5f * 0.5f + 9 * 2.5f), 1e-2f);
}

// The hourglass between two markers, tilted through the input's acceleration.
class MoveAround : public ::testing::Test {
protected:
    engine::HeadlessRunner runner;
    engine::Engine& e = runner.engine();
    engine::GameObject& top = e.scene().createObject("Top");
    engine::GameObject& bottom = e.scene().createObject("Bottom");
    engine::GameObject& glass = e.scene().createObject("Hourglass");
    ::gearbrawl::MoveAround* mover = nullptr;

    void SetUp() override {
        top.setPosition({0, 4, 0});
        bottom.setPosition({0, 1, 0});
        // Away from both markers, so finding the glass at the bottom after one frame proves that
        // the mover put it there.
        glass.setPosition({9, 9, 9});
        mover = &glass.addComponent<::gearbrawl::MoveAround>();
        mover->startMarker = engine::ObjectRef(top);
        mover->endMarker = engine::ObjectRef(bottom);
        tilt(0);
        runner.step(1);
    }
    void tilt(float y) { runner.input().setAcceleration({0, y, 0}); }
    // Measures how far the glass is from standing upside down, the pose expected at the top; it is
    // 0 once the half turn about z is complete.
    float roll() const { return engine::angleBetween(glass.rotation(), engine::Quat::euler(0, 0, 180)); }
};

TEST_F(MoveAround, EndsOnTheMarkerWhereItIsNow) {
    EXPECT_EQ(glass.position(), bottom.position());  // placed at the end marker first
    // Just over the 0.3 threshold, which itself starts nothing; the move down uses the mirrored
    // value.
    tilt(0.31f);
    runner.step(1);
    EXPECT_TRUE(mover->goingUp);
    runner.step(10);  // 0.2 s of 0.5
    // 0.2 s of a 0.5 s move is 0.4 of the way, near 1 + 0.4 x 3 = 2.2 at an even pace. The bounds
    // are wide because the test only needs the glass to be between the markers.
    EXPECT_GT(glass.position().y, 1.5f);
    EXPECT_LT(glass.position().y, 3.5f);
    top.setPosition({2, 5, -1});  // the marker moves mid-way
    runner.runSeconds(0.5);
    // Exact equality with the moved marker shows that the target is read during the move, not
    // stored at its start.
    EXPECT_EQ(glass.position(), top.position());
    EXPECT_LT(roll(), 1e-3f);
    tilt(-0.31f);
    runner.step(1);
    EXPECT_TRUE(mover->goingDown);
    // Moved one frame after the descent began, to check the same rule on the way down.
    bottom.setPosition({-3, 0.5f, 2});
    runner.runSeconds(0.6);
    EXPECT_EQ(glass.position(), bottom.position());
    EXPECT_LT(engine::angleBetween(glass.rotation(), engine::Quat{}), 1e-3f);
}

TEST_F(MoveAround, NeedsAMoveDownBetweenMovesUp) {
    tilt(0.3f);  // not above the threshold
    runner.step(1);
    EXPECT_FALSE(mover->goingUp);
    tilt(1);
    runner.runSeconds(0.6);
    ASSERT_EQ(glass.position(), top.position());
    // Levelling out is not enough to allow another move up; a completed move down is what this
    // test uses for that.
    tilt(0);
    runner.step(1);
    tilt(1);
    // Put off the path so that a restarted move would show: it would carry the glass away from
    // here.
    glass.setPosition({7, 7, 7});
    runner.runSeconds(0.6);
    EXPECT_EQ(glass.position(), (Vec3{7, 7, 7}));  // the second reading started nothing
    tilt(-1);
    // Longer than the 0.5 s a move takes, so the descent is finished before the next tilt.
    runner.runSeconds(0.6);
    tilt(1);
    runner.runSeconds(0.6);
    EXPECT_EQ(glass.position(), top.position());  // after a move down, up again
}

// Several flags may be set at once, but one axis turns: x goes before y and z, and y before z.
// With no flag set the fan stays still.
TEST(Rotate, FirstSetAxisOnly) {
    struct Case {
        const char* name;
        bool x, y, z;
        Vec3 euler;  // after one second
    } cases[] = {{"x", true, false, false, {30, 0, 0}},
                 {"y", false, true, false, {0, 30, 0}},
                 {"z", false, false, true, {0, 0, 30}},
                 {"x and z: x", true, false, true, {30, 0, 0}},
                 {"y and z: y", false, true, true, {0, 30, 0}},
                 {"none", false, false, false, {0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new runner per case starts the clock at zero, so its reading is the time this fan has
        // had to turn.
        engine::HeadlessRunner runner;
        engine::GameObject& fan = runner.scene().createObject("Fan");
        auto& r = fan.addComponent<Rotate>();
        r.x = c.x, r.y = c.y, r.z = c.z;
        runner.runSeconds(1);
        // Taken from the clock instead of assuming 1, so a frame that takes no game time does not
        // upset the expected angle of 30 degrees per second.
        float seconds = static_cast<float>(runner.engine().clock().time());
        EXPECT_LT(engine::angleBetween(fan.localRotation(), engine::Quat::euler(c.euler * seconds)), 1e-3f);
    }
}

TEST(LineRendered, FollowsBothEnds) {
    engine::HeadlessRunner runner;
    auto& s = runner.scene();
    engine::GameObject& jib = s.createObject("Jib");
    engine::GameObject& tip = s.createObject("Tip", &jib);
    engine::GameObject& hook = s.createObject("Hook");
    engine::GameObject& cable = s.createObject("Cable");
    auto& line = cable.addComponent<engine::LineRenderer>();
    auto& follow = cable.addComponent<LineRendered>();
    follow.equiptSpot = engine::ObjectRef(tip);
    follow.endPoint = engine::ObjectRef(hook);
    follow.lineRenderer = engine::Ref<engine::LineRenderer>(&line);
    // Two rounds, because a line set once at the start would pass the first and fail the second.
    const Vec3 moves[][2] = {{{0, 10, 0}, {0, 2, 0}}, {{5, 10, -3}, {4, 1, -3}}};
    for (const auto& m : moves) {
        jib.setPosition(m[0]);
        tip.setLocalPosition({1, 0, 0});  // the tip rides on the jib
        hook.setPosition(m[1]);
        runner.step(1);
        // The end follows the tip's world position, not its local one: a jib at {5, 10, -3} puts
        // it at {6, 10, -3}. Adding the offset directly works because the jib is not rotated.
        EXPECT_EQ(line.start, (m[0] + Vec3{1, 0, 0}));
        EXPECT_EQ(line.end, m[1]);
    }
}

TEST(DisableGrass, Toggles) {
    engine::HeadlessRunner runner;
    engine::GameObject& grass = runner.scene().createObject("Tall Grass");
    engine::GameObject& button = runner.scene().createObject("Grass Switch");
    auto& toggle = button.addComponent<DisableGrass>();
    toggle.grass = engine::ObjectRef(grass);
    // The grass starts visible, so three presses hide it, show it and hide it again. The switch
    // sits on an object of its own, which stays active while the grass is off.
    const bool expected[] = {false, true, false};
    for (bool shown : expected) {
        // Presses through the console, with the object's name quoted for its space. rfind from
        // position 0 tests that the reply begins with "ok", whatever follows.
        EXPECT_EQ(runner.command("call \"Grass Switch\" DisableGrass.press").rfind("ok", 0), 0u);
        EXPECT_EQ(grass.activeSelf(), shown);
    }
}

}  // namespace
}  // namespace gearbrawl::testing
