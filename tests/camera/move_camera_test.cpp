// MoveCamera glides its camera to the asked viewpoint in half a second of game time, reading the
// viewpoint afresh at every step.
#include <gtest/gtest.h>

#include <string>

#include "camera/MoveCamera.h"
#include "engine/core/engine.h"
#include "match/CameraShake.h"

namespace gearbrawl {
namespace {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;

// The engine holds a frame to at most 0.1 s of game time, so the steps are shown with frames of
// 1/16 s: t grows by exactly 0.125 a step.
constexpr double frame = 1.0 / 16;

struct Views : ::testing::Test {
    engine::Engine e;
    GameObject& cam = e.scene().createObject("Camera");
    GameObject& up = e.scene().createObject("Up");
    GameObject& down = e.scene().createObject("Down");
    MoveCamera& mover = e.scene().createObject("Views").addComponent<MoveCamera>();

    void SetUp() override {
        up.setPositionAndRotation({0, 16, -8}, Quat::euler(60, 0, 0));
        down.setPositionAndRotation({0, 2, -4}, Quat::euler(10, 0, 0));
        mover.cam = engine::ObjectRef(cam);
        mover.upTarget = engine::ObjectRef(up);
        mover.downTarget = engine::ObjectRef(down);
        step(1);  // every step from here on lasts one frame
    }
    void step(int frames) { e.stepFrames(frames, frame); }
    // How far along the way from `from` to `to` the camera stands (0 at from, 1 at to).
    static bool near(Vec3 a, Vec3 b) { return engine::distance(a, b) < 1e-5f; }
    float along(Vec3 from, Vec3 to) { return engine::dot(cam.position() - from, to - from) / (to - from).lengthSquared(); }
};

using MoveCameraTest = Views;

TEST_F(MoveCameraTest, Steps) {
    const Vec3 from = cam.position();
    mover.moveCamUp();
    EXPECT_FLOAT_EQ(along(from, up.position()), 0.125f) << "the first step is taken at once";
    for (int n = 2; n <= 8; ++n) {
        step(1);
        EXPECT_FLOAT_EQ(along(from, up.position()), 0.125f * n) << "step " << n;
    }
    EXPECT_EQ(cam.position(), up.position()) << "there at t = 1";
    EXPECT_LT(engine::angleBetween(cam.rotation(), up.rotation()), 0.05f);

    cam.setPosition({5, 5, 5});
    step(1);
    EXPECT_EQ(cam.position(), up.position()) << "t = 1.125 sets it there once more";
    cam.setPosition({5, 5, 5});
    step(3);
    EXPECT_EQ(cam.position(), Vec3(5, 5, 5)) << "then the glide is over";
}

TEST_F(MoveCameraTest, RequestDuringAMoveRedirects) {
    mover.moveCamUp();
    step(3);
    const Vec3 atRequest = cam.position();
    mover.moveCamDown();
    EXPECT_EQ(mover.target.get(), &down);
    float nearestUp = engine::distance(atRequest, up.position());
    for (int n = 0; n < 8; ++n) {
        step(1);
        nearestUp = std::min(nearestUp, engine::distance(cam.position(), up.position()));
    }
    EXPECT_EQ(nearestUp, engine::distance(atRequest, up.position())) << "no step goes on up";
    EXPECT_TRUE(near(cam.position(), down.position()));
    EXPECT_LT(engine::angleBetween(cam.rotation(), down.rotation()), 0.05f);
}

TEST_F(MoveCameraTest, AViewpointThatMovesIsFollowedToWhereItIsAtTheEnd) {
    mover.moveCamDown();
    step(4);
    down.setPosition({3, 1, 7});
    step(8);
    EXPECT_TRUE(near(cam.position(), Vec3(3, 1, 7)));
}

TEST_F(MoveCameraTest, AShakenCameraRestsAtItsNewViewpoint) {
    auto& shake = cam.addComponent<CameraShake>();
    shake.camTransform = engine::ObjectRef(cam);
    step(1);
    mover.moveCamUp();
    step(12);
    EXPECT_EQ(shake.originalPos, up.position());
    EXPECT_EQ(cam.position(), up.position()) << "the shake's rest no longer pulls it back";
}

}  // namespace
}  // namespace gearbrawl
