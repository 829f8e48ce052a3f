// Cameras: split-screen viewports, Player 2's turned half, and the pixel/ray mapping both ways.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"

using namespace gearbrawl::engine;

namespace {

struct Cameras : ::testing::Test {
    Engine engine;
    // The pixel values in these tests rest on this size: a rect half as wide spans 640 pixels. No
    // renderer is opened, so the mapping needs only the screen size.
    void SetUp() override { inputOf(engine).setScreenSize({1280, 720}); }
    // Every camera gets the same pose, five up and ten back, looking down at the origin. Two
    // cameras therefore differ only in the settings passed here, and their pixels can be compared
    // directly.
    Camera& make(Rect rect, bool turned, bool ortho = false, const char* name = "Cam") {
        GameObject& o = engine.scene().createObject(name);
        o.setPosition({0, 5, -10});
        o.lookAt({0, 0, 0});
        auto& c = o.addComponent<Camera>();
        c.rect = rect;
        c.turned = turned;
        c.orthographic = ortho;
        return c;
    }
};

TEST_F(Cameras, ScreenPointsRoundTripThroughRaysInEveryLayout) {
    struct Case {
        const char* name;
        Rect rect;
        bool turned, ortho;
    };
    const Case cases[] = {
        {"full screen", {0, 0, 1, 1}, false, false},
        {"left half", {0, 0, 0.5f, 1}, false, false},
        {"right half turned", {0.5f, 0, 0.5f, 1}, true, false},
        {"right half turned orthographic", {0.5f, 0, 0.5f, 1}, true, true},
        {"bottom half", {0, 0, 1, 0.5f}, false, true},
    };
    // These must fall inside the view of the narrowest layout, because a point outside the
    // viewport yields no ray; the contains check below guards that.
    const Vec3 points[] = {{0, 0, 0}, {1.5f, 0.5f, 2}, {-2, 1, -1}};
    for (const Case& c : cases) {
        Camera& cam = make(c.rect, c.turned, c.ortho, c.name);
        Rect pr = cam.pixelRect();
        for (Vec3 p : points) {
            Vec3 s = cam.worldToScreenPoint(p);
            ASSERT_TRUE(pr.contains({s.x, s.y})) << c.name;
            auto ray = cam.screenPointToRay({s.x, s.y});
            ASSERT_TRUE(ray) << c.name;
            // The ray passes through the world point.
            Vec3 toPoint = p - ray->origin;
            // With a direction of unit length this is the distance along the ray to the spot
            // nearest p, so closest is the foot of the perpendicular and its distance to p is how
            // far the ray misses.
            float along = dot(toPoint, ray->direction);
            Vec3 closest = ray->getPoint(along);
            EXPECT_LT(distance(closest, p), 1e-3f) << c.name;
            // Here s.z counts too: x and y only pick a ray, while the depth from
            // worldToScreenPoint picks the point on it.
            Vec3 back = cam.screenToWorldPoint(s);
            EXPECT_LT(distance(back, p), 1e-3f) << c.name;
        }
        engine.scene().destroy(cam.object());
        engine.stepFrames(1);
    }
}

TEST_F(Cameras, APointOutsideTheViewportGivesNoRay) {
    Camera& left = make({0, 0, 0.5f, 1}, false);
    Camera& right = make({0.5f, 0, 0.5f, 1}, true);
    EXPECT_TRUE(left.screenPointToRay({639.5f, 360}));
    EXPECT_FALSE(left.screenPointToRay({640, 360}));  // the dividing line belongs to the right half
    EXPECT_TRUE(right.screenPointToRay({640, 360}));
    EXPECT_FALSE(right.screenPointToRay({100, 360}));
    // x = 900 lies within this half's 640 to 1280, so only y can refuse the point: the range
    // starts at 0 and stops short of 720.
    EXPECT_FALSE(right.screenPointToRay({900, 720}));
    EXPECT_FALSE(right.screenPointToRay({900, -1}));
}

TEST_F(Cameras, TheTurnedHalfShowsItsPictureUpsideDown) {
    Camera& upright = make({0.5f, 0, 0.5f, 1}, false);
    Camera& turned = make({0.5f, 0, 0.5f, 1}, true);
    // A point right of and above the view centre appears up-right upright, down-left when turned.
    Vec3 p = upright.object().position() + upright.object().forward() * 10 + upright.object().right() * 2 +
             upright.object().up() * 1;
    Vec3 a = upright.worldToScreenPoint(p), b = turned.worldToScreenPoint(p);
    Rect r = upright.pixelRect();
    Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    EXPECT_GT(a.x, centre.x);
    EXPECT_GT(a.y, centre.y);
    // A half turn mirrors through the view centre, here (960, 360): a point 50 right of and 20
    // above it lands 50 left and 20 below.
    EXPECT_NEAR(b.x - centre.x, -(a.x - centre.x), 1e-3f);
    EXPECT_NEAR(b.y - centre.y, -(a.y - centre.y), 1e-3f);
    // Rays through the same pixel point differently: the picture is turned, not the camera.
    auto ra = upright.screenPointToRay({a.x, a.y}), rb = turned.screenPointToRay({a.x, a.y});
    ASSERT_TRUE(ra && rb);
    // Pixel a lies right of the centre, so the upright camera looks to its right through it, while
    // the turned one finds the left of its view there.
    EXPECT_GT(dot(ra->direction, upright.object().right()), 0);
    EXPECT_LT(dot(rb->direction, turned.object().right()), 0);
}

TEST_F(Cameras, TheMainCameraIsTheTaggedOneElseTheLowestDepth) {
    Camera& a = make({0, 0, 1, 1}, false, false, "A");
    Camera& b = make({0, 0, 1, 1}, false, false, "B");
    a.depth = 2;
    b.depth = 1;
    EXPECT_EQ(Camera::main(engine.scene()), &b);
    // The tag outranks depth: a wins although its depth of 2 is above b's 1.
    a.object().setTag("MainCamera");
    EXPECT_EQ(Camera::main(engine.scene()), &a);
    // A tagged camera on an inactive object does not count, so the choice falls back to the lowest
    // depth.
    a.object().setActive(false);
    EXPECT_EQ(Camera::main(engine.scene()), &b);
}

TEST_F(Cameras, RenderTextureCamerasDrawFirstThenByDepth) {
    Camera& screenLow = make({0, 0, 1, 1}, false, false, "ScreenLow");
    Camera& screenHigh = make({0, 0, 1, 1}, false, false, "ScreenHigh");
    Camera& canvas = make({0, 0, 1, 1}, false, true, "Canvas");
    screenLow.depth = -1;
    screenHigh.depth = 3;
    // The highest depth of the three would put the canvas last if its render texture did not move
    // it to the front.
    canvas.depth = 10;
    canvas.targetTexture = std::make_shared<RenderTexture>(16, 16);
    auto order = Camera::allInDrawOrder(engine.scene());
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], &canvas);
    EXPECT_EQ(order[1], &screenLow);
    EXPECT_EQ(order[2], &screenHigh);
    // With a target texture the rect is measured in the texture's pixels, not the 1280 x 720
    // screen's.
    EXPECT_EQ(canvas.pixelRect(), (Rect{0, 0, 16, 16}));
}

TEST_F(Cameras, EqualDepthsKeepCreationOrderAndHiddenCamerasAreLeftOut) {
    const float depths[] = {1, 0, 1, 0, 1, 0, -2};
    std::vector<Camera*> cams;
    for (float d : depths) {
        cams.push_back(&make({0, 0, 1, 1}, false));
        cams.back()->depth = d;
    }
    cams[2]->setEnabled(false);
    cams[3]->object().setActive(false);
    // This destroys the camera component, not its object. The order below is read without a step
    // in between, so the removal must show at once, and cams[5] must not be used again.
    engine.scene().destroy(*cams[5]);
    // Left are depths -2 (6), 0 (1) and 1 (0 and 4); the equal pair stays in creation order.
    EXPECT_EQ(Camera::allInDrawOrder(engine.scene()), (std::vector<Camera*>{cams[6], cams[1], cams[0], cams[4]}));
    cams[2]->setEnabled(true);
    // Camera 2 returns between 0 and 4: its place comes from when it was made, not from when it
    // was switched on again.
    EXPECT_EQ(Camera::allInDrawOrder(engine.scene()), (std::vector<Camera*>{cams[6], cams[1], cams[0], cams[2], cams[4]}));
}

}  // namespace
