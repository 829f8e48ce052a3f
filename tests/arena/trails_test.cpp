// Trails: their pairs, widths, strip, outline and lifetime, and the outline overlay.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "arena/TrailColliders.h"
#include "arena/TrailOutlines.h"
#include "engine/console/runner.h"
#include "engine/physics/outline2d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace gearbrawl::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

// An owner moved by hand, one frame at a time; frames of 0.025 s put 0.75 s on a frame.
class Trail : public ::testing::Test {
protected:
    engine::HeadlessRunner runner{0.025};
    engine::Engine& e = runner.engine();
    engine::GameObject* owner = &e.scene().createObject("Owner");
    TrailColliders* trail = nullptr;

    void SetUp() override {
        engine::rendererOf(e);
        runner.step(1);  // the clock past its first frame, which takes no game time
    }
    TrailColliders& make(float widthEnd = 1, Vec3 renderDirection = {0, 0, -1}) {
        if (trail) owner = &e.scene().createObject("Owner");  // a fresh owner for another trail
        trail = &owner->addComponent<TrailColliders>();
        trail->widthEnd = widthEnd;
        trail->renderDirection = renderDirection;
        return *trail;
    }
    // Moves the owner by `d` and steps one frame.
    void moveBy(Vec3 d) {
        owner->setPosition(owner->position() + d);
        runner.step(1);
    }
    void still(int frames) { runner.step(frames); }
    engine::Mesh& mesh() { return *trail->mesh; }
    const std::vector<Vec2>& outline() { return trail->collider.get()->path(0); }
    engine::GameObject& trailObject() { return *trail->trail.get(); }
};

TEST_F(Trail, OnePairPerFrameStrictlyBeyondMinDistance) {
    make().vertexDistanceMin = 0.5f;
    struct Step {
        const char* name;
        Vec3 move;
        int pairsAfter;
    } steps[] = {{"exactly the minimum", {0.5f, 0, 0}, 0},
                 {"beyond, from the last centre", {0.25f, 0, 0}, 1},
                 {"far in one frame", {40, 0, 0}, 2},
                 {"back within the minimum", {-0.5f, 0, 0}, 2}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        moveBy(s.move);
        EXPECT_EQ(trail->pairCount(), s.pairsAfter);
        EXPECT_EQ(trail->centerPositions.size(), static_cast<std::size_t>(s.pairsAfter + 1));
    }
    EXPECT_EQ(trail->centerPositions.front(), (Vec3{40.75f, 0, 0}));
}

TEST_F(Trail, Widths) {
    // A facing of length 2 doubles the offset at creation; a recompute would bring it back to
    // half the width, so the first row shows that equal widths are never recomputed.
    struct Case {
        const char* name;
        float widthEnd;
        Vec3 facing;
        float halfWidth;  // of the oldest pair, 0.75 s old
    } cases[] = {{"defaults never recompute", 1, {0, 0, -2}, 1.0f},
                 {"1 to 0 at 0.75 s gives 0.5", 0, {0, 0, -1}, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make(c.widthEnd, c.facing);
        moveBy({1, 0, 0});  // the pair to watch
        still(29);
        moveBy({1, 0, 0});  // 0.75 s later, a change
        const auto& oldest = trail->leftVertices.back();
        ASSERT_DOUBLE_EQ(oldest.TimeAlive(e.clock().time()), 0.75);
        EXPECT_NEAR(engine::distance(oldest.Position(), oldest.centerPosition), c.halfWidth, 2e-3f);
        EXPECT_NEAR(engine::distance(trail->rightVertices.back().Position(), oldest.centerPosition), c.halfWidth,
                    2e-3f);
    }
}

TEST_F(Trail, PairAtLifetimeSurvives) {
    make();
    moveBy({1, 0, 0});
    for (int i = 0; i < 39; ++i) moveBy({1, 0, 0});  // the first pair is 0.975 s old
    moveBy({1, 0, 0});                                // exactly 1 s
    EXPECT_EQ(trail->pairCount(), 41);
    EXPECT_EQ(trail->leftVertices.back().centerPosition, (Vec3{1, 0, 0}));
    still(1);  // older than its lifetime now
    EXPECT_EQ(trail->pairCount(), 40);
    EXPECT_EQ(trail->leftVertices.back().centerPosition, (Vec3{2, 0, 0}));
}

TEST_F(Trail, StripAndOutlineOrder) {
    make();
    for (int i = 0; i < 3; ++i) moveBy({1, 0, 0});
    // Moving along +x with the default facing (0, 0, -1): the left point is 0.5 above its centre.
    const std::vector<Vec3> vertices = {{3, 0.5f, 0}, {3, -0.5f, 0}, {2, 0.5f, 0},
                                        {2, -0.5f, 0}, {1, 0.5f, 0}, {1, -0.5f, 0}};
    EXPECT_EQ(mesh().vertices(), vertices);
    EXPECT_EQ(mesh().triangles(), (std::vector<int>{0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4}));
    const std::vector<Vec2> uvs = {{0, 0}, {0, 1}, {0.5f, 0}, {0.5f, 1}, {1, 0}, {1, 1}};
    ASSERT_EQ(mesh().uv().size(), uvs.size());
    for (std::size_t i = 0; i < uvs.size(); ++i) {
        EXPECT_NEAR(mesh().uv()[i].x, uvs[i].x, 1e-5f) << i;
        EXPECT_EQ(mesh().uv()[i].y, uvs[i].y) << i;
    }
    EXPECT_EQ(outline(), (std::vector<Vec2>{{3, 0.5f}, {2, 0.5f}, {1, 0.5f}, {1, -0.5f}, {2, -0.5f}, {3, -0.5f}}));
    EXPECT_EQ(trailObject().parent(), nullptr);
    EXPECT_EQ(trailObject().position(), Vec3{});
}

TEST_F(Trail, LonePair) {
    make();
    moveBy({0, 2, 0});
    EXPECT_EQ(mesh().vertexCount(), 2);
    EXPECT_TRUE(mesh().triangles().empty());
    EXPECT_EQ(outline().size(), 2u);
    ASSERT_EQ(mesh().uv().size(), 2u);
    EXPECT_EQ(mesh().uv()[0].x, 0);
    EXPECT_TRUE(std::isfinite(mesh().uv()[1].x));
}

TEST_F(Trail, KeepsItsLastMeshWhenEmpty) {
    make();
    for (int i = 0; i < 3; ++i) moveBy({1, 0, 0});
    still(60);  // every pair expires, one frame after another
    EXPECT_EQ(trail->pairCount(), 0);
    EXPECT_EQ(trail->centerPositions.size(), 1u);
    // The last rebuild had the newest pair alone; the frame that dropped it rebuilt nothing.
    EXPECT_EQ(mesh().vertices(), (std::vector<Vec3>{{3, 0.5f, 0}, {3, -0.5f, 0}}));
    EXPECT_EQ(outline(), (std::vector<Vec2>{{3, 0.5f}, {3, -0.5f}}));
    // It stays, last mesh and all, after its owner is gone.
    engine::GameObject& t = trailObject();
    e.scene().destroy(*owner);
    still(2);
    EXPECT_EQ(e.scene().find(TrailColliders::trailName), &t);
    EXPECT_EQ(t.getComponent<engine::MeshFilter>()->mesh->vertexCount(), 2);
}

TEST_F(Trail, UnpauseExpiresOldPairsAtOnce) {
    make();
    for (int i = 0; i < 3; ++i) moveBy({1, 0, 0});
    trail->pausing = true;
    std::uint64_t version = mesh().version();
    for (int i = 0; i < 100; ++i) moveBy({1, 0, 0});  // 2 s of moving, frozen
    EXPECT_EQ(trail->pairCount(), 3);
    EXPECT_EQ(mesh().version(), version);
    trail->pausing = false;
    still(1);  // all three too old; the way moved while frozen gives one new pair
    ASSERT_EQ(trail->pairCount(), 1);
    EXPECT_EQ(trail->leftVertices.front().centerPosition, owner->position());
}

TEST_F(Trail, ZeroSideOffsetStaysOnCentre) {
    make(0, {1, 0, 0});  // narrowing too
    for (int i = 0; i < 40; ++i) moveBy({1, 0, 0});
    for (const auto& v : trail->leftVertices) {
        EXPECT_EQ(v.Position(), v.centerPosition);
        EXPECT_EQ(v.derivedDirection, Vec3{});
    }
    for (const auto& v : trail->rightVertices) EXPECT_EQ(v.Position(), v.centerPosition);
}

TEST_F(Trail, OutlinesOverlayDrawsEachLoopWhenShownAndReportsPairs) {
    auto& overlay = installTrailOutlines(e);
    engine::GameObject& cam = e.scene().createObject("Camera");
    cam.setPosition({2, 3, -10});
    cam.lookAt({2, 0, 0});
    cam.addComponent<engine::Camera>();
    make();
    for (int i = 0; i < 3; ++i) moveBy({1, 0, 0});
    std::vector<engine::OverlayList> lists;
    overlay.collectOverlay(lists);
    EXPECT_TRUE(lists.empty());  // off until asked
    EXPECT_EQ(runner.command("trails on"), "ok outlines on, 1 trails: Owner 3 pairs");
    overlay.collectOverlay(lists);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].quads.size(), 6u);  // a closed loop round three pairs
    ASSERT_EQ(overlay.outlines().size(), 1u);
    EXPECT_EQ(overlay.outlines()[0],
              (std::vector<Vec3>{{3, 0.5f, 0}, {2, 0.5f, 0}, {1, 0.5f, 0}, {1, -0.5f, 0}, {2, -0.5f, 0}, {3, -0.5f, 0}}));
    runner.input().holdKey(std::string(TrailOutlines::toggleKey), 1);
    runner.step(2);
    EXPECT_FALSE(overlay.shown);
}

}  // namespace
}  // namespace gearbrawl::testing
