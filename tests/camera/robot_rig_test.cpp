// The match cameras on the real robots and HUD: the view buttons, which outlive a respawn; the
// marker kept level; a wall behind a robot pulling its view in; the respawn view circling.
#include <gtest/gtest.h>

#include "camera/cameraPivot.h"
#include "match/arena_fixture.h"

namespace gearbrawl {
namespace {

using testing::Arena;
using testing::framesPerSecond;
using engine::GameObject;
using engine::Vec3;

// Plays real matches and compares where the cameras end up with the viewpoints placed on the
// robots. The helpers go from a player's robot to its rig, then to the camera or a named view, and
// look these up again on each call, so they find the new robot after a respawn. They dereference
// what they find, so the robot must be alive. Each test starts the match first, then presses a
// button, moves an object or destroys a robot, and runs enough frames for the motion to finish.
struct RobotRig : Arena {
    GameObject& rig(int player) { return *robot(player)->findChild(names::cameraParent); }
    GameObject& camera(int player) { return *rig(player).child(0); }
    GameObject& view(int player, const char* name) { return *rig(player).findChild(name); }
    bool at(GameObject& cam, GameObject& viewpoint) {
        return engine::distance(cam.position(), viewpoint.position()) < 1e-3f &&
               engine::angleBetween(cam.rotation(), viewpoint.rotation()) < 0.1f;
    }
};

TEST_F(RobotRig, TheViewButtonsGlideOnlyTheirPlayersCameraAndTheChoiceOutlivesARespawn) {
    startMatch();
    ASSERT_TRUE(press("High View (Player 1)"));
    // The glide takes half a second; two more frames leave room for its last steps.
    runner.step(framesPerSecond / 2 + 2);
    EXPECT_TRUE(at(camera(1), view(1, "High View")));
    EXPECT_TRUE(at(camera(2), view(2, "Chase View"))) << "Player 2's view stays";
    runner.step(framesPerSecond);
    EXPECT_TRUE(at(camera(1), view(1, "High View"))) << "the camera's shake rest went up with it";

    destroy(1);
    runner.runSeconds(6);
    // Has to stop the test on failure, because camera(1) below would dereference a missing robot.
    ASSERT_NE(robot(1), nullptr);
    EXPECT_TRUE(at(camera(1), view(1, "High View"))) << "the new robot comes back in the chosen view";
    ASSERT_TRUE(press("Chase View (Player 1)"));
    runner.step(framesPerSecond / 2 + 2);
    EXPECT_TRUE(at(camera(1), view(1, "Chase View"))) << "the buttons call the new robot's rig";
}

TEST_F(RobotRig, AHitableWallBehindTheRobotPullsItsViewInAndLetsItOut) {
    startMatch();
    GameObject& r = *robot(1);
    GameObject& wall = e.scene().createObject("Test Wall");
    wall.setTag(std::string(tags::hitable));
    wall.addComponent<engine::BoxCollider>().size = {6, 6, 0.5f};
    // Read before the wall is near, as the place the rig must return to.
    const Vec3 normal = rig(1).localPosition();
    // The point is given in the robot's own space, so the wall lands behind it whichever way it
    // faces.
    wall.setPosition(r.transformPoint({0, 2, -3.5f}));
    runner.step(framesPerSecond / 2);
    EXPECT_LT(engine::distance(rig(1).localPosition(), robot(1)->findChild("Camera Pulled In")->localPosition()), 1e-4f);
    // Moving the wall far below ends the contact without destroying it, which is what lets the rig
    // out.
    wall.setPosition({0, -50, 0});
    runner.step(framesPerSecond / 2);
    EXPECT_LT(engine::distance(rig(1).localPosition(), normal), 1e-4f);
}

TEST_F(RobotRig, TheMarkerStaysLevelWhileTheRobotTipsOver) {
    startMatch();
    GameObject& marker = *robot(2)->findChild("Marker");
    const engine::Quat level = marker.rotation();
    // Multiplying from the left tips the robot about the world's z axis, whatever its heading.
    robot(2)->setRotation(engine::Quat::euler(0, 0, 120) * robot(2)->rotation());
    runner.step(1);
    EXPECT_LT(engine::angleBetween(marker.rotation(), level), 0.5f);
}

TEST_F(RobotRig, ADeadPlayersRespawnViewCirclesTheArena) {
    startMatch();
    destroy(2);
    // The respawn camera must be on within a frame of the death.
    runner.step(1);
    GameObject* cam = match().Player2RespawnCam.get();
    ASSERT_TRUE(cam && cam->activeInHierarchy());
    const Vec3 first = cam->position();
    runner.runSeconds(2);
    auto& pivot = *cam->getComponent<cameraPivot>();
    const Vec3 a = first - pivot.point, b = cam->position() - pivot.point;
    // Dropping the height leaves the angle in the horizontal plane. acos can't tell direction or
    // go past 180 degrees, so the two seconds must cover less than half a circle.
    const float turned = std::acos(engine::dot(Vec3{a.x, 0, a.z}.normalized(), Vec3{b.x, 0, b.z}.normalized()));
    EXPECT_NEAR(turned * engine::radToDeg, 2 * cameraPivot::degreesPerSecond * pivot.speedMod, 1.0f);
    EXPECT_GT(engine::dot(cam->forward(), (pivot.point - cam->position()).normalized()), 0.999f);
}

}  // namespace
}  // namespace gearbrawl
