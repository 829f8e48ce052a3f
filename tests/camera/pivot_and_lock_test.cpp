// The respawn view's orbit and flip, and a rotation kept level while its parent turns.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "camera/LockRotation.h"
#include "camera/cameraPivot.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace gearbrawl {
namespace {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;

// Checks camera motion against angles worked out by hand. The orbit fixture holds one camera and
// one target, and its helpers turn the camera's position into degrees travelled, distance and view
// direction. The orbit and flip tests change the pivot's speed or the device's acceleration, run
// frames and read those values back. The rotation lock has an engine of its own and a small
// behaviour that supplies the turns to undo. stepFrames is called without a frame length, so this
// count must agree with the engine's default step.
constexpr int framesPerSecond = 50;

// The camera starts 10 to the side of the target and 8 above it, which angleRound reads as 0
// degrees.
struct Orbit : ::testing::Test {
    engine::Engine e;
    GameObject& middle = e.scene().createObject("Middle");
    GameObject& cam = e.scene().createObject("Respawn Camera");
    cameraPivot& pivot = cam.addComponent<cameraPivot>();

    void SetUp() override {
        middle.setPosition({2, 0, 3});
        cam.setPosition({12, 8, 3});
        pivot.target = engine::ObjectRef(middle);
    }
    // Degrees the camera has gone round the target, anticlockwise seen from above, 0 ... 360.
    float angleRound() {
        Vec3 d = cam.position() - middle.position();
        float a = std::atan2(-d.z, d.x) * engine::radToDeg;
        // atan2 gives -180 to 180, so negative angles move up by 360; a half turn reads 180 even
        // if rounding yields -180. The small margin keeps a rounding error just below 0 from
        // reading as nearly 360.
        return a < -0.01f ? a + 360 : a;
    }
    float fromTarget() { return engine::distance(cam.position(), middle.position()); }
    // A dot product above 0.9999 allows the view to be off by about 0.8 degrees.
    bool looksAtTarget() { return engine::dot(cam.forward(), (middle.position() - cam.position()).normalized()) > 0.9999f; }
};

using cameraPivotTest = Orbit;

// The rate is 20 degrees a second times speedMod: 2 for 4.5 s gives 180. At 0 the camera must
// stand still.
TEST_F(cameraPivotTest, OrbitRate) {
    struct Case {
        float speedMod, seconds, degrees;
    } cases[] = {{1, 9, 180}, {1, 4.5f, 90}, {2, 4.5f, 180}, {0.5f, 9, 90}, {0, 5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("speedMod " + std::to_string(c.speedMod) + " for " + std::to_string(c.seconds) + " s");
        cam.setPosition({12, 8, 3});
        cam.lookAt(middle.position());
        pivot.speedMod = c.speedMod;
        const float radius = fromTarget();
        e.stepFrames(static_cast<int>(c.seconds * framesPerSecond));
        EXPECT_NEAR(angleRound(), c.degrees, 0.01f);
        EXPECT_NEAR(fromTarget(), radius, 1e-3f);
        EXPECT_NEAR(cam.position().y, 8, 1e-4f) << "about the world's vertical";
        EXPECT_TRUE(looksAtTarget());
    }
}

TEST_F(cameraPivotTest, FlipsOnlyAcrossThresholds) {
    struct Case {
        float accelerationY;
        bool turned;
    } steps[] = {{0, false}, {0.3f, false}, {0.5f, true}, {0.1f, true}, {-0.3f, true}, {-0.5f, false}, {0.31f, true}};
    // Stops the orbit, leaving the flip as the only motion.
    pivot.speedMod = 0;
    auto& input = engine::inputOf(e);
    for (const auto& s : steps) {
        SCOPED_TRACE("acceleration y " + std::to_string(s.accelerationY));
        input.setAcceleration({0, s.accelerationY, -0.9f});
        e.stepFrames(3);
        EXPECT_EQ(pivot.isUp, s.turned);
        EXPECT_EQ(cam.up().y < 0, s.turned) << "the picture is upside down while turned";
        EXPECT_TRUE(looksAtTarget()) << "a turn about the viewing axis keeps the view";
    }
}

// Turns its object about the vertical in every update, by `degrees` once per frame.
class Turner final : public engine::Behaviour {
public:
    float degrees = 0;
    void update() override { object().rotate(Vec3::up(), degrees, engine::Space::world); }
};

TEST(LockRotation, UndoesTurnsOfTheSameFrame) {
    engine::Engine e;
    GameObject& robot = e.scene().createObject("Robot");
    GameObject& marker = e.scene().createObject("Marker", &robot);
    marker.setLocalPosition({0, 2, 1});
    marker.setLocalEulerAngles({0, 30, 0});
    marker.addComponent<LockRotation>();
    auto& turner = robot.addComponent<Turner>();
    auto& own = marker.addComponent<Turner>();
    // Runs with both turners at 0, so the rotation read next is the undisturbed one.
    e.stepFrames(1);
    const Quat level = marker.rotation();

    turner.degrees = 90;
    own.degrees = 45;
    e.stepFrames(1);
    EXPECT_LT(engine::angleBetween(marker.rotation(), level), 1e-3f) << "neither turn is left";
    EXPECT_NEAR(engine::angleBetween(robot.rotation(), Quat{}), 90, 1e-3f);
    // The local offset (0, 2, 1) turned by the robot's 90 degrees becomes (1, 2, 0): only the
    // rotation is locked, not the position.
    EXPECT_NEAR(marker.position().x, 1, 1e-5f) << "it still rides on the robot";
    EXPECT_NEAR(marker.position().y, 2, 1e-5f);
    EXPECT_NEAR(marker.position().z, 0, 1e-5f);
}

}  // namespace
}  // namespace gearbrawl
