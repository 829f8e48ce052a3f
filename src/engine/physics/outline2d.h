// 2D polygon outline colliders (trails) in their own 2D world, stepped with the fixed step.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace gearbrawl::engine {

class Physics2D;

// A closed outline (or several) in the x-y plane of its object. Any outline is accepted: it is
// split into triangles when it is a simple polygon, into edges otherwise; pieces without area
// or length are dropped.
class PolygonCollider2D final : public Component {
public:
    bool isTrigger = false;
    GB_FIELDS(PolygonCollider2D, isTrigger);

    int pathCount() const { return static_cast<int>(paths_.size()); }
    void setPathCount(int count);
    const std::vector<Vec2>& path(int index) const;
    // Replaces outline `index` (growing the path list as needed). The pieces are cut when the
    // world is next asked (a query or a piece count): a trail changes its outline every frame,
    // and nothing may look at most of them.
    void setPath(int index, std::vector<Vec2> points);
    // Pieces in the 2D world for the current outlines (0 while disabled).
    int pieceCount() const;
    bool piecesAreTriangles() const;

    PolygonCollider2D();
    PolygonCollider2D(const PolygonCollider2D& o);
    PolygonCollider2D& operator=(const PolygonCollider2D&) = delete;
    ~PolygonCollider2D() override;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    struct Body;

private:
    friend class Physics2D;
    void rebuild();
    // Cuts the outlines into the world's pieces if they changed since the last time.
    void settle() const;
    std::vector<std::vector<Vec2>> paths_;
    std::unique_ptr<Body> body_;
};

// The 2D world. It holds only outline colliders; nothing in the game listens to its contacts
// yet, but overlaps can be asked for.
class Physics2D final : public Subsystem {
public:
    Physics2D();
    ~Physics2D() override;
    void fixedStep(float dt) override;
    // The first outline collider whose triangles contain the point (world x-y).
    PolygonCollider2D* overlapPoint(Vec2 point) const;

    struct World;
    World& world() { return *world_; }

private:
    std::unique_ptr<World> world_;
};

}  // namespace gearbrawl::engine
