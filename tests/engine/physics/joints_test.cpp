// Fixed joints: holding two bodies together, and doing nothing when one side is missing.
#include "physics_fixture.h"

namespace gearbrawl::engine::testing {
namespace {

// Sets a dynamic load three units in z from a kinematic carrier, with a fixed joint on the load
// that starts without a connected body. Tests connect it or leave it open, move the carrier
// between physics steps, then read positions. Height is the main probe: the load keeps gravity, so
// y near 0 means the joint holds it and y below -0.5 means it has dropped.
class Joints : public PhysicsTest {
protected:
    GameObject& carrier = make("carrier", {0, 0, 0});
    GameObject& load = make("load", {0, 0, 3});
    Rigidbody* loadBody = nullptr;
    FixedJoint* joint = nullptr;
    void SetUp() override {
        box(carrier, {1, 1, 1});
        kinematic(carrier);
        box(load, {1, 1, 1});
        loadBody = &load.addComponent<Rigidbody>();
        joint = &load.addComponent<FixedJoint>();
    }
    // Moves the carrier 0.1 along x per step for n steps.
    void drive(int n) {
        // One step follows each move, so the joint sees steady travel of 0.1 per 0.02 s, or 5
        // units a second, not one big jump.
        for (int i = 0; i < n; ++i) {
            carrier.translate({0.1f, 0, 0}, Space::world);
            step();
        }
    }
};

TEST_F(Joints, AFixedJointCarriesTheSecondBodyAlong) {
    joint->setConnectedBody(carrier.getComponent<Rigidbody>());
    step();
    drive(50);
    EXPECT_NEAR(load.position().x, 5, 0.15f);  // within a step of travel while moving
    // The carrier now rests, so the lag is gone and the tolerance tightens from 0.15 to 0.02.
    step(10);
    EXPECT_NEAR(load.position().x, 5, 0.02f);
    EXPECT_NEAR(load.position().y, 0, 0.05f);  // held up against gravity
    EXPECT_NEAR(load.position().z, 3, 0.05f);
    EXPECT_TRUE(joint->isActing());
}

TEST_F(Joints, AJointWithoutAConnectedBodyNeverAnchorsToTheWorld) {
    step();
    drive(25);
    EXPECT_FALSE(joint->isActing());
    EXPECT_LT(load.position().y, -0.5f);  // falls freely
    // The carrier has gone 25 * 0.1 = 2.5 along x, so an x still at 0 shows nothing pulled the
    // load.
    EXPECT_NEAR(load.position().x, 0, 1e-3f);
}

enum class Release { removeBody, removeObject, clearBody, removeJoint };

class JointRelease : public Joints, public ::testing::WithParamInterface<Release> {};

TEST_P(JointRelease, StopsActingWithoutACrash) {
    joint->setConnectedBody(carrier.getComponent<Rigidbody>());
    step();
    drive(5);
    // Proves the joint held before the release, so the later fall can only come from the release.
    EXPECT_NEAR(load.position().y, 0, 0.05f);
    switch (GetParam()) {
        case Release::removeBody: engine.scene().destroy(*carrier.getComponent<Rigidbody>()); break;
        case Release::removeObject: engine.scene().destroy(carrier); break;
        case Release::clearBody: joint->clearConnectedBody(); break;
        case Release::removeJoint: engine.scene().destroy(*joint); break;
    }
    step(25);
    EXPECT_LT(load.position().y, -0.5f);
    // After removeJoint the pointer refers to a removed component, so it must not be read.
    if (GetParam() != Release::removeJoint) {
        EXPECT_FALSE(joint->isActing());
    }
}

std::string releaseName(const ::testing::TestParamInfo<Release>& p) {
    // Indexed by the enum's value, so the order must match the declaration of Release.
    static const char* const names[] = {"ConnectedBodyRemoved", "ConnectedObjectRemoved", "ConnectedBodyCleared",
                                        "JointRemoved"};
    return names[static_cast<int>(p.param)];
}

INSTANTIATE_TEST_SUITE_P(Joints, JointRelease,
                         ::testing::Values(Release::removeBody, Release::removeObject, Release::clearBody,
                                           Release::removeJoint),
                         releaseName);

TEST_F(Joints, AKinematicBodyBelowADynamicOneFollowsItAndDragsWhatIsJoinedToIt) {
    // A gripping robot (dynamic) with a kinematic pick below it holds another robot.
    GameObject& robot = make("robot", {0, 0, -10});
    box(robot, {1, 1, 1});
    auto& robotBody = robot.addComponent<Rigidbody>();
    // Without gravity the robot keeps its height and speed: 2 units a second over 50 steps of 0.02
    // s gives x = 2.
    robotBody.useGravity = false;
    GameObject& pick = make("pick", {0, 0, 2}, &carrier);
    pick.setParent(&robot, false);
    box(pick, {0.2f, 0.2f, 0.2f}, true);
    auto& pickBody = kinematic(pick);
    load.setPosition({0, 0, -6});
    joint->setConnectedBody(&pickBody);
    step();
    robotBody.velocity = {2, 0, 0};
    step(50);
    EXPECT_NEAR(robot.position().x, 2, 0.05f);
    EXPECT_NEAR(pick.position().x, 2, 0.05f);
    // The load's own gravity stays on, so both its x and its height depend on the joint to the
    // pick.
    EXPECT_NEAR(load.position().x, 2, 0.1f);
    EXPECT_NEAR(load.position().y, 0, 0.1f);
}

}  // namespace
}  // namespace gearbrawl::engine::testing
