// Trail outlines: any point list becomes pieces Box2D accepts, without an assertion.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/physics/outline2d.h"

namespace gearbrawl::engine {
namespace {

// A trail-like ribbon: left side out along a zig-zag, right side back.
std::vector<Vec2> ribbon(int pairs) {
    std::vector<Vec2> left, right;
    for (int i = 0; i < pairs; ++i) {
        // The centre line alternates between y 0 and 0.8, and the sides run 0.3 above and below
        // it.
        float x = i * 0.5f, y = (i % 2) * 0.8f;
        left.push_back({x, y + 0.3f});
        right.push_back({x, y - 0.3f});
    }
    std::vector<Vec2> out = left;
    // The right side is appended backwards so the list runs round the ribbon as one loop; in
    // forward order the closing lines would cut across it. The result has 2 * pairs points.
    out.insert(out.end(), right.rbegin(), right.rend());
    return out;
}

// An open line, not a ribbon: closing it from the last point to the first cuts through the strokes
// between, so it counts as self-crossing.
std::vector<Vec2> zigzag(int n) {
    std::vector<Vec2> out;
    for (int i = 0; i < n; ++i) out.push_back({i * 0.3f, (i % 2) * 1.0f});
    return out;
}

struct Case {
    const char* name;
    std::vector<Vec2> points;
    // With anyPieces true and triangles false, the outline is expected to become edges.
    bool anyPieces, triangles;
};

TEST(Outlines, EveryOutlineBecomesAcceptedPiecesOrNone) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // In the last case the second {0, 0}, the point with nan and the second {0, 2} drop out, which
    // leaves the four corners of a square and so triangles.
    const Case cases[] = {
        {"empty", {}, false, false},
        {"one point", {{1, 1}}, false, false},
        {"two points make an edge", {{0, 0}, {1, 0}}, true, false},
        {"two equal points make nothing", {{1, 1}, {1, 1}}, false, false},
        {"collinear points make edges", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, true, false},
        {"a square makes triangles", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, true, true},
        {"clockwise works too", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, true, true},
        {"a concave L", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, true, true},
        {"a self-crossing bow tie makes edges", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, true, false},
        {"a 200-point zig-zag", zigzag(200), true, false},
        {"a 400-point ribbon", ribbon(200), true, true},
        {"repeated and broken points are dropped", {{0, 0}, {0, 0}, {2, 0}, {nan, 1}, {2, 2}, {0, 2}, {0, 2}}, true, true},
    };
    Engine engine;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& trail = engine.scene().createObject("Trail");
        auto& outline = trail.addComponent<PolygonCollider2D>();
        outline.isTrigger = true;
        outline.setPath(0, c.points);
        EXPECT_EQ(outline.pieceCount() > 0, c.anyPieces);
        EXPECT_EQ(outline.piecesAreTriangles(), c.triangles);
        // Frames run with the pieces in the world, so a shape Box2D rejects would show up here and
        // not only when it is built.
        engine.stepFrames(2);
        engine.scene().destroy(trail);
        engine.stepFrames(1);
    }
}

TEST(Outlines, TrianglesCoverTheInsideOfAConcaveOutlineOnly) {
    Engine engine;
    GameObject& trail = engine.scene().createObject("Trail");
    auto& outline = trail.addComponent<PolygonCollider2D>();
    outline.setPath(0, {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
    auto& world = *engine.subsystem<Physics2D>();
    // No frame has run since setPath, so the query relies on the pieces being in the world at
    // once. The points lie in the upright arm and in the foot; (2, 2) is within the bounding box
    // but outside the L.
    EXPECT_EQ(world.overlapPoint({0.5f, 2.5f}), &outline);
    EXPECT_EQ(world.overlapPoint({2.5f, 0.5f}), &outline);
    EXPECT_EQ(world.overlapPoint({2, 2}), nullptr);  // the notch
}

TEST(Outlines, DisablingTheColliderEmptiesItAndEnablingRestoresTheOutline) {
    Engine engine;
    GameObject& trail = engine.scene().createObject("Trail");
    auto& outline = trail.addComponent<PolygonCollider2D>();
    outline.setPath(0, ribbon(10));
    // Kept to compare with the count after enabling again.
    int pieces = outline.pieceCount();
    EXPECT_GT(pieces, 0);
    outline.setEnabled(false);
    EXPECT_EQ(outline.pieceCount(), 0);
    EXPECT_EQ(engine.subsystem<Physics2D>()->overlapPoint({0, 0}), nullptr);
    outline.setEnabled(true);
    // No new setPath was made, so the collider has to remember its outline while disabled.
    EXPECT_EQ(outline.pieceCount(), pieces);
    // An empty path on an enabled collider clears the pieces it had.
    outline.setPath(0, {});
    EXPECT_EQ(outline.pieceCount(), 0);
}

}  // namespace
}  // namespace gearbrawl::engine
