// The menu's dressing: the hint finger, the driving menu robots, the slider-turned model and light,
// the backdrop that flips with the device and covers the screen, and the dressing as built.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/menu.h"
#include "content/menu_parts.h"
#include "engine/console/runner.h"
#include "engine/core/log.h"
#include "engine/nav/nav.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"
#include "menu/FingerMovement.h"
#include "menu/FlipImage.h"
#include "menu/MenuRoboFollow.h"
#include "menu/RotateCar.h"
#include "menu/RotateLight.h"
#include "menu/imageScaler.h"

namespace gearbrawl::dressing_tests {

namespace ui = engine::ui;
using engine::Vec3;

// Degrees the object is turned about y from its start (signed, -180 ... 180).
float yawOf(const engine::GameObject& o) {
    // Flattens the forward direction onto the ground: facing +z gives 0 and facing +x gives 90. A
    // turn past 180 comes back negative, so the tests compare angles within half a turn.
    Vec3 f = o.forward();
    return std::atan2(f.x, f.z) * engine::radToDeg;
}

// Frames of 25 ms, so the finger's quarter phases fall on whole frames.
class FingerMovement : public ::testing::Test {
protected:
    // At this step a phase of 0.7 s is 28 frames, the finger's trip of 0.35 s is 14 and half the
    // trip is 7.
    engine::HeadlessRunner runner{0.025};
    engine::Engine& e = runner.engine();
    engine::GameObject& table = e.scene().createObject("Turntable");
    engine::GameObject& finger = e.scene().createObject("Finger");
    ::gearbrawl::FingerMovement* hint = nullptr;
    const Vec3 start{1, 2, 3};

    // The position and the turntable are set before the first step, because the hint takes its
    // left and right ends from where the finger stands when it starts.
    void SetUp() override {
        finger.setPosition(start);
        // The leading :: picks the behaviour under test, since inside this namespace the plain
        // name means the fixture.
        hint = &finger.addComponent<::gearbrawl::FingerMovement>();
        hint->platform = engine::ObjectRef(table);
        runner.step(1);  // the hint starts: its first frame is 0 s into phase 1
    }
};

TEST_F(FingerMovement, ArrivesHalfwayThenRests) {
    const Vec3 left = start + Vec3{0, 0, 0.4f};
    EXPECT_EQ(hint->leftPos, left);
    const Vec3 right = start + Vec3{0, 0, -0.4f};
    EXPECT_EQ(hint->rightPos, right);
    // Half of the 0.35 s trip, so the finger has covered half of the 0.4 units.
    runner.step(7);  // 0.175 s into phase 1
    EXPECT_NEAR(finger.position().z, start.z + 0.2f, 1e-4f);
    runner.step(7);  // 0.35 s: arrived
    EXPECT_NEAR(engine::distance(finger.position(), left), 0, 1e-4f);
    float turned = yawOf(table);
    EXPECT_GT(turned, 0);
    for (int i = 0; i < 13; ++i) {  // up to 0.675 s the finger rests while the table keeps turning
        runner.step(1);
        EXPECT_NEAR(engine::distance(finger.position(), left), 0, 1e-4f);
        EXPECT_GT(yawOf(table), turned);
        turned = yawOf(table);
    }
    // SetUp's frame counts too: 1 + 7 + 7 + 13 = 28 frames, each turning the table 20 * 0.025 =
    // 0.5 degrees, which makes 14.
    EXPECT_NEAR(turned, 20 * 0.7f, 1e-3f);  // all 28 frames of the phase
}

TEST_F(FingerMovement, AfterThreePhasesItIsGoneAndTheTurntableWhereItBegan) {
    runner.step(27);  // the end of phase 1: 14 degrees one way
    EXPECT_NEAR(yawOf(table), 14, 1e-3f);
    // The middle phase turns the table twice as far in the same time, 1 degree a frame, and so
    // takes it from 14 through 0 to -14.
    runner.step(28);  // across: 28 degrees back
    EXPECT_NEAR(yawOf(table), -14, 1e-3f);
    // The first frame of the third phase, where the finger stands at its right end, 0.4 below the
    // start in z.
    runner.step(1);  // back: from the other side
    EXPECT_NEAR(finger.position().z, start.z - 0.4f, 1e-4f);
    // 84 frames have now run, the last of them at 83 * 0.025 = 2.075 s, so the finger must still
    // exist. The next one falls on 2.1 s.
    runner.step(27);
    EXPECT_NE(e.scene().find("Finger"), nullptr);
    runner.step(1);  // 2.1 s: the hint removes itself
    EXPECT_EQ(e.scene().find("Finger"), nullptr);
    // The third phase adds the last 14 degrees, so 14 - 28 + 14 = 0.
    EXPECT_NEAR(yawOf(table), 0, 1e-3f);
}

// A flat floor with a navigation mesh, the menu robot on it, and its waypoints along a line.
struct MenuRobot {
    engine::Engine e;
    engine::GameObject* robot = nullptr;
    ::gearbrawl::MenuRoboFollow* follow = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    std::vector<engine::GameObject*> points;

    // Everything is in place before the first frame: the floor collider for the navigation mesh,
    // the agent, and the waypoints the robot heads for when it starts.
    void build(int waypoints) {
        e.addSubsystem<engine::Physics>();
        e.addSubsystem<engine::Navigation>().bind(e);
        engine::GameObject& floor = e.scene().createObject("Floor");
        // The floor is 1 thick, so its centre at -0.5 puts the top at y = 0, the height of the
        // robot and the waypoints.
        floor.setPosition({0, -0.5f, 0});
        floor.addComponent<engine::BoxCollider>().size = {60, 1, 60};
        robot = &e.scene().createObject("Menu Robot");
        agent = &robot->addComponent<engine::NavMeshAgent>();
        follow = &robot->addComponent<::gearbrawl::MenuRoboFollow>();
        for (int i = 0; i < waypoints; ++i) {
            points.push_back(&e.scene().createObject("Waypoint " + std::to_string(i)));
            // Spaced 4 apart from x = -20. Even the twelfth, at x = 24, lies on the floor, which
            // reaches 30 to each side.
            points.back()->setPosition({-20.0f + 4 * i, 0, 5});
            follow->waypoints.push_back(engine::ObjectRef(points.back()));
        }
    }
    // Puts the robot on a waypoint it is heading for and lets one frame pass.
    void arriveAt(int waypoint) {
        // The index, the position and the agent's destination have to agree, so that the robot
        // counts as arrived in the very next frame without driving there.
        follow->currentWaypoint = waypoint;
        robot->setPosition(points[static_cast<std::size_t>(waypoint)]->position());
        agent->setDestination(points[static_cast<std::size_t>(waypoint)]->position());
        e.stepFrames(1);
    }
};

TEST(MenuRoboFollow, WrapsAfterTheLastWaypoint) {
    // With 5 waypoints index 4 leads back to 0, and with 9 index 8 does. The row with 12 expects
    // the wrap after index 8 as well, so a longer list is driven through its first nine entries.
    struct Case {
        int waypoints, arriveAt, next;
    } cases[] = {{9, 7, 8}, {9, 8, 0}, {5, 3, 4}, {5, 4, 0}, {12, 8, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.waypoints << " waypoints, at " << c.arriveAt);
        MenuRobot t;
        t.build(c.waypoints);
        // Lets the robot start and choose its first destination, so that this doesn't overwrite
        // what arriveAt sets up.
        t.e.stepFrames(1);
        t.arriveAt(c.arriveAt);
        EXPECT_EQ(t.follow->currentWaypoint, c.next);
        EXPECT_EQ(t.agent->destination, t.points[static_cast<std::size_t>(c.next)]->position());
    }
}

// An empty list must leave the index at 0 and the agent without a path, and must not be indexed.
TEST(MenuRoboFollow, WithoutWaypointsItDoesNothing) {
    MenuRobot t;
    t.build(0);
    t.e.stepFrames(3);
    EXPECT_EQ(t.follow->currentWaypoint, 0);
    EXPECT_FALSE(t.agent->hasPath);
}

TEST(MenuRoboFollow, StartsForTheFirstWaypointAndAChaserFollowsItsTarget) {
    MenuRobot t;
    t.build(9);
    t.e.stepFrames(1);
    EXPECT_EQ(t.agent->destination, t.points[0]->position());
    engine::GameObject& chaser = t.e.scene().createObject("Chaser");
    chaser.setPosition({10, 0, -10});
    auto& chaserAgent = chaser.addComponent<engine::NavMeshAgent>();
    auto& chase = chaser.addComponent<::gearbrawl::MenuRoboFollow>();
    chase.isChasing = true;
    chase.otherRobo = engine::ObjectRef(t.robot);
    // The chaser gets the same waypoints as the leader, so a chaser that drove the circuit would
    // head for one of them and fail the check below.
    chase.waypoints = t.follow->waypoints;
    t.e.stepFrames(2);
    EXPECT_LT(engine::distance(chaserAgent.destination, t.robot->position()), 1e-3f);
}

// The backdrop is a square whose side is the screen's diagonal, so it covers the screen however it
// is turned. For 1920 x 1080 that is sqrt(1920² + 1080²) = 2202.9, and the same with the sides
// exchanged.
TEST(imageScaler, CoversTheDiagonal) {
    struct Case {
        float w, h, side;
    } cases[] = {{1920, 1080, 2202.9f}, {1080, 1920, 2202.9f}, {1280, 720, 1468.6f}, {500, 700, 860.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h);
        engine::HeadlessRunner runner;
        // Set before the object exists, so that the scaler finds the row's screen size in its
        // first frame.
        runner.input().setScreenSize({c.w, c.h});
        engine::GameObject& o = runner.scene().createObject("Backdrop");
        auto& rect = o.addComponent<ui::RectTransform>();
        o.addComponent<::gearbrawl::imageScaler>();
        runner.step(1);
        EXPECT_NEAR(rect.sizeDelta.x, c.side, 0.1f);
        EXPECT_NEAR(rect.sizeDelta.y, c.side, 0.1f);
    }
}

// The rows run in order on one picture, because what a reading does depends on the turn left by
// the earlier ones.
TEST(FlipImage, KeepsItsRotationBetweenThresholds) {
    engine::HeadlessRunner runner;
    engine::GameObject& o = runner.scene().createObject("Backdrop");
    o.addComponent<::gearbrawl::FlipImage>();
    // Device acceleration along y, in turn, and the picture's turn about z afterwards.
    struct Step {
        // Above 0.3 the picture turns to 180, below -0.3 it returns to 0, and anything between
        // keeps it. So 0.2 gives 0 before the 0.5 and 180 after it, while 0.3 and -0.3 themselves
        // change nothing.
        float y, turned;
    } steps[] = {{0.2f, 0},    {0.5f, 180}, {0.2f, 180}, {-0.2f, 180}, {0.3f, 180},
                 {-0.3f, 180}, {-0.31f, 0}, {0, 0},      {0.31f, 180}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.y);
        runner.input().setAcceleration({0, s.y, -0.9f});
        runner.step(1);
        EXPECT_NEAR(std::abs(engine::angleBetween(o.rotation(), engine::Quat::euler(0, 0, s.turned))), 0,
                    1e-3f);
    }
}

// One slider at the named path under "Canvas", and the object it turns.
class Rotator : public ::testing::Test {
protected:
    engine::HeadlessRunner runner;
    engine::GameObject& turned = runner.scene().createObject("Model");

    // Nothing hands the slider to the rotating component, so the object names are the link between
    // them. The tests therefore make the slider before the first frame.
    ui::Slider& sliderAt(const char* child) {
        engine::GameObject& canvas = runner.scene().createObject("Canvas");
        canvas.addComponent<ui::Canvas>();
        engine::GameObject& s = runner.scene().createObject(child, &canvas);
        s.addComponent<ui::RectTransform>();
        auto& slider = s.addComponent<ui::Slider>();
        // Leaves room for a whole turn in degrees, so the 75 set by the tests is within range.
        slider.maxValue = 360;
        return slider;
    }
};

// TEST_F takes its suite name from the fixture class, so each component gets an empty subclass and
// its own suite.
class RotateCar : public Rotator {};
class RotateLight : public Rotator {};

TEST_F(RotateCar, TurnsAboutItsOwnYOnly) {
    auto& slider = sliderAt("CarRotation");
    // Starts with a turn about all three axes, to show that the component sets the whole rotation:
    // the 10 and 30 are gone afterwards and just the slider's 75 about y is left.
    turned.setLocalEulerAngles({10, 20, 30});
    auto& car = turned.addComponent<::gearbrawl::RotateCar>();
    runner.step(1);
    slider.setValue(75);
    // Called by hand, since this test connects no slider event to it. The Dressing tests cover
    // that connection.
    car.RotateAround();
    EXPECT_EQ(car.angle, 75);
    EXPECT_NEAR(engine::angleBetween(turned.localRotation(), engine::Quat::euler(0, 75, 0)), 0, 1e-3f);
}

TEST_F(RotateLight, TurnsAboutItsOwnXOnly) {
    auto& slider = sliderAt("Light");
    turned.setLocalEulerAngles({10, 20, 30});
    auto& light = turned.addComponent<::gearbrawl::RotateLight>();
    runner.step(1);
    slider.setValue(75);
    light.RotateAround();
    EXPECT_EQ(light.angle, 75);
    // The slider's 75 lands on x here, and the starting 20 about y and 30 about z are dropped.
    EXPECT_NEAR(engine::angleBetween(turned.localRotation(), engine::Quat::euler(75, 0, 0)), 0, 1e-3f);
}

// The dressing as the menu builds it.
class Dressing : public ::testing::Test {
protected:
    engine::HeadlessRunner runner;
    engine::Engine& e = runner.engine();

    // The canvas and the event system come before the dressing, which is built under the canvas
    // and whose sliders are later moved through the UI system.
    void SetUp() override {
        engine::rendererOf(e);
        ui::ensureEventSystem(e.scene());
        engine::GameObject& uiRoot = e.scene().createObject("UI");
        uiRoot.addComponent<ui::Canvas>();
        content::buildMenuDressing(e.scene(), uiRoot);
    }
    // Throws where an ASSERT can't be used, as that needs a function returning void. GoogleTest
    // reports the exception as a failure of the running test, with the missing name.
    engine::GameObject& get(const char* name) {
        engine::GameObject* o = e.scene().find(name);
        if (!o) throw std::runtime_error(std::string("no ") + name);
        return *o;
    }
};

TEST_F(Dressing, SlidersTurnTheRobotAndTheLight) {
    // The sliders are found by name, so a second object called the same could be picked up in
    // place of the right one.
    ASSERT_EQ(e.scene().findAllNamed("CarRotation").size(), 1u);
    ASSERT_EQ(e.scene().findAllNamed("Light").size(), 1u);
    auto& uis = ui::uiSystemOf(e);
    // 120 frames of 0.02 s make 2.4 s, past the hint's 2.1 s. Before that the hint would go on
    // turning the table after the slider had set it.
    runner.step(120);  // the hint has finished with the turntable
    // Moves the slider as a player would, so this also proves that its change event reaches the
    // component, with no direct call to RotateAround.
    ASSERT_TRUE(uis.slide(get("Canvas/CarRotation"), 120).delivered);
    EXPECT_NEAR(yawOf(get("Turntable")), 120, 1e-3f);
    ASSERT_TRUE(uis.slide(get("Canvas/Light"), 40).delivered);
    EXPECT_NEAR(engine::angleBetween(get("Menu Light").localRotation(), engine::Quat::euler(40, 0, 0)), 0,
                1e-3f);
}

TEST_F(Dressing, TheHintSwipesTheTurntableOnceAndLeavesItWhereItWas) {
    // Has to be read before any frame runs, because the hint turns the table from its first frame
    // on.
    float before = yawOf(get("Turntable"));  // as built, before the first frame
    ASSERT_NE(get("Hint Finger").getComponent<::gearbrawl::FingerMovement>(), nullptr);
    runner.runSeconds(2.2);
    EXPECT_EQ(e.scene().find("Hint Finger"), nullptr);
    EXPECT_NEAR(yawOf(get("Turntable")), before, 1e-2f);
}

TEST_F(Dressing, TwoRobotsDriveANineWaypointCircuitOneChasingTheOther) {
    auto robots = e.scene().findAllOfType<::gearbrawl::MenuRoboFollow>();
    ASSERT_EQ(robots.size(), 2u);
    // The search promises no order here, so the roles are told apart by the flag. If both robots
    // chase, or neither does, one of the two checks below fails.
    auto* leader = robots[0]->isChasing ? robots[1] : robots[0];
    auto* chaser = robots[0]->isChasing ? robots[0] : robots[1];
    EXPECT_FALSE(leader->isChasing);
    EXPECT_TRUE(chaser->isChasing);
    EXPECT_EQ(chaser->otherRobo.get(), &leader->object());
    EXPECT_EQ(leader->waypoints.size(), 9u);
    runner.step(1);
    // Taken after the first frame, so that being put in place at the start doesn't count as
    // driving.
    Vec3 from = leader->object().position();
    runner.runSeconds(3);
    EXPECT_GT(engine::distance(leader->object().position(), from), 3);
    // The index starts at 0, so a larger one means that the leader reached a waypoint and went on
    // to the next.
    EXPECT_GT(leader->currentWaypoint, 0);
}

TEST_F(Dressing, TheBackdropCoversTheScreenAndFlipsWithTheDevice) {
    runner.step(3);
    engine::GameObject& backdrop = get("Backdrop");
    EXPECT_NE(backdrop.getComponent<::gearbrawl::imageScaler>(), nullptr);
    EXPECT_NE(backdrop.getComponent<::gearbrawl::FlipImage>(), nullptr);
    engine::Vec2 screen = runner.input().screenSize();
    float diagonal = std::sqrt(screen.x * screen.x + screen.y * screen.y);
    EXPECT_NEAR(backdrop.getComponent<ui::RectTransform>()->sizeDelta.x, diagonal, 0.1f);

    // The picture the menu camera shows covers its whole view, turned any way, behind the stage.
    auto& cam = *get("Menu Camera").getComponent<engine::Camera>();
    engine::GameObject& picture = get("Backdrop Picture");
    float distance = picture.localPosition().z;
    // The view's height at the picture's distance, from the camera's vertical field of view; the
    // width follows from the screen's shape. A field of 60 degrees at distance 10, for example,
    // sees 2 * 10 * tan(30°) = 11.5 units high and, at 16:9, 20.5 wide.
    float viewHeight = 2 * distance * std::tan(cam.fieldOfView * 0.5f * engine::degToRad);
    float viewWidth = viewHeight * screen.x / screen.y;
    // The picture turns about the view axis, so its side must reach the view's diagonal and not
    // just its width: 23.6 in that example. The small allowance is for rounding.
    EXPECT_GE(picture.lossyScale().x, std::sqrt(viewWidth * viewWidth + viewHeight * viewHeight) - 1e-2f);
    // Beyond the far plane the camera would clip the picture away, however large it is.
    EXPECT_LT(distance, cam.farClipPlane);
    EXPECT_TRUE(cam.enabled());

    // Well past the threshold of 0.3, so one frame is enough to turn the picture.
    runner.input().setAcceleration({0, 0.8f, -0.5f});  // turned over
    runner.step(1);
    EXPECT_NEAR(std::abs(engine::angleBetween(picture.localRotation(), engine::Quat::euler(0, 0, 180))), 0, 1e-2f);
    runner.input().setAcceleration({0, -0.8f, -0.5f});
    runner.step(1);
    EXPECT_NEAR(std::abs(engine::angleBetween(picture.localRotation(), engine::Quat::euler(0, 0, 0))), 0, 1e-2f);
}



// A game that opens at the menu starts drawing its pictures before the window opens; the menu
// built afterwards shows those same pictures, drawn whole.
TEST(MenuPictures, DrawnWhileTheGameStartsAreTheOnesTheMenuShowsWhole) {
    engine::HeadlessRunner runner;
    engine::Engine& e = runner.engine();
    // Runs before the renderer and the UI exist, as it does when the game starts. The pointer
    // taken below is kept for comparison with what the menu ends up using.
    content::startMenuPictures(e);
    auto early = e.resources().find<engine::Texture>("Textures/MenuBackdrop");
    ASSERT_NE(early, nullptr);
    engine::rendererOf(e);
    ui::ensureEventSystem(e.scene());
    engine::GameObject& uiRoot = e.scene().createObject("UI");
    uiRoot.addComponent<ui::Canvas>();
    content::buildMenuDressing(e.scene(), uiRoot);
    for (const char* name : {"Backdrop Picture", "Stage"}) {
        SCOPED_TRACE(name);
        engine::GameObject* o = e.scene().find(name);
        ASSERT_NE(o, nullptr);
        auto texture = o->getComponent<engine::MeshRenderer>()->sharedMaterial()->mainTexture();
        ASSERT_NE(texture, nullptr);
        // An empty image would mean that the menu took the texture before its drawing was
        // finished.
        EXPECT_FALSE(texture->image().empty()) << "the menu got a picture still drawing";
    }
    // Compares the pointers, not the pixels: the menu must share the texture started early, and a
    // second drawing of the same picture would fail.
    EXPECT_EQ(e.scene().find("Backdrop Picture")->getComponent<engine::MeshRenderer>()->sharedMaterial()->mainTexture(),
              early);
}

}  // namespace gearbrawl::dressing_tests
