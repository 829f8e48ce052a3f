// The camera rig's bumper: an obstacle tagged "Hitable" in its trigger pulls the rig in to its
// target in 1 / speed seconds and leaving lets it out to its start; nothing else moves it.
#include <gtest/gtest.h>

#include <string>

#include "camera/CameraBumper.h"
#include "common/tags.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"

namespace gearbrawl {
namespace {

using engine::GameObject;
using engine::Vec3;

// A power of two, so t adds up exactly: 1 / 32 s frames.
constexpr double frame = 1.0 / 32;

// A kinematic robot with its rig, the rig's two positions and a bumper trigger behind it, and a
// wall off to the side that the robot can be slid into.
struct Rig : ::testing::Test {
    engine::Engine e;
    engine::Physics& physics = e.addSubsystem<engine::Physics>();
    GameObject& robot = e.scene().createObject("Robot");
    GameObject& rig = e.scene().createObject("cameraParent", &robot);
    GameObject& start = e.scene().createObject("Start", &robot);
    GameObject& target = e.scene().createObject("Target", &robot);
    GameObject& bumperObject = e.scene().createObject("Bumper", &robot);
    GameObject& wall = e.scene().createObject("Wall");
    CameraBumper* bumper = nullptr;

    void SetUp() override {
        robot.addComponent<engine::Rigidbody>().isKinematic = true;
        rig.setLocalPosition({0, 3, -6});
        start.setLocalPosition({0, 3, -6});
        target.setLocalPosition({0, 2, -2});
        bumperObject.setLocalPosition({0, 2, -4});
        auto& trigger = bumperObject.addComponent<engine::BoxCollider>();
        trigger.isTrigger = true;
        trigger.size = {1, 2, 4};
        bumper = &bumperObject.addComponent<CameraBumper>();
        bumper->target = engine::ObjectRef(target);
        bumper->start = engine::ObjectRef(start);
        bumper->cameraParent = engine::ObjectRef(rig);
        wall.setPosition({10, 2, -4});
        wall.addComponent<engine::BoxCollider>().size = {1, 4, 4};
        wall.setTag(std::string(tags::hitable));
        step(2);
    }
    void step(int frames) { e.stepFrames(frames, frame); }
    // Slides the robot until the wall stands in the trigger (or clear of it), then runs frames
    // until the rig starts to move: the frame in which the contact started its routine.
    int slideAndWaitForTheRig(float robotX) {
        robot.setPosition({robotX, 0, 0});
        Vec3 before = rig.localPosition();
        for (int frames = 1; frames <= 10; ++frames) {
            step(1);
            if (rig.localPosition() != before) return frames;
        }
        return 0;
    }
    float fromTarget() { return engine::distance(rig.position(), target.position()); }
    float fromStart() { return engine::distance(rig.position(), start.position()); }
};

using CameraBumperTest = Rig;

TEST_F(CameraBumperTest, ReachesTargetInOneOverSpeed) {
    for (float speed : {2.0f, 4.0f}) {
        SCOPED_TRACE("speed " + std::to_string(speed));
        bumper->speed = speed;
        const int moveFrames = static_cast<int>(1 / speed / frame);  // 1 / speed in frames
        const float away = fromTarget();
        // The entry's frame takes two steps: one in the contact hook, one after the frame.
        ASSERT_EQ(slideAndWaitForTheRig(10), 1) << "the wall's entry moves the rig in its frame";
        step(2);
        // Each step closes t of what is left: after four, the product of (1 - t) is left.
        float left = 1;
        for (int i = 1; i <= 4; ++i) left *= 1 - i * speed * static_cast<float>(frame);
        EXPECT_NEAR(fromTarget() / away, left, 1e-4f);
        step(moveFrames - 5);
        EXPECT_NE(rig.position(), target.position()) << "not there a step before 1 / speed";
        step(1);
        EXPECT_EQ(rig.position(), target.position()) << "there by 1 / speed";
        step(3);
        EXPECT_EQ(rig.position(), target.position()) << "and it stays";

        ASSERT_EQ(slideAndWaitForTheRig(0), 1) << "the wall leaving starts the way back";
        step(moveFrames - 3);
        EXPECT_NE(rig.position(), start.position());
        step(1);
        EXPECT_EQ(rig.position(), start.position()) << "back at the start by 1 / speed";
        step(3);  // the way back's last step, past t = 1, before the next case
    }
}

TEST_F(CameraBumperTest, IgnoresAnythingNotHitable) {
    struct Case {
        const char* tag;
        bool pulls;
    } cases[] = {{"Player", false}, {"Player2", false}, {"Untagged", false}, {"hitable", false}, {"Hitable", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        wall.setTag(c.tag);
        robot.setPosition({10, 0, 0});
        step(40);
        EXPECT_EQ(fromTarget() < 1e-4f, c.pulls);
        EXPECT_EQ(fromStart() < 1e-4f, !c.pulls);
        robot.setPosition({0, 0, 0});
        step(40);
        EXPECT_LT(fromStart(), 1e-4f) << "back at the start, or never away";
    }
}

}  // namespace
}  // namespace gearbrawl
