// Outline colliders on Box2D: any outline is cut into pieces Box2D accepts, never an assertion.
#include "engine/physics/outline2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace gearbrawl::engine {

namespace {

// Box2D welds points closer than half its linear slop and asserts on polygons without area;
// pieces are kept well clear of both.
constexpr float minEdge = 0.02f;
// Compared with the absolute area in square world units. A sliver 0.1 long and 0.0008 high has
// 4e-5 and is refused, though each of its sides can be longer than minEdge.
constexpr float minArea = 5e-5f;

// `count` decides which shape settle() builds. An edge leaves v[2] at its empty value, so it must
// not be read when count is 2.
struct Piece {
    std::array<Vec2, 3> v;
    int count;  // 2: an edge, 3: a triangle
};

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
// Signed: positive when a, b, c run counterclockwise. goodTriangle() takes the absolute value, so
// it accepts either winding.
float triangleArea(Vec2 a, Vec2 b, Vec2 c) { return 0.5f * cross(b - a, c - a); }
bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool goodTriangle(Vec2 a, Vec2 b, Vec2 c) {
    return std::abs(triangleArea(a, b, c)) > minArea && (b - a).length() > minEdge && (c - b).length() > minEdge &&
           (a - c).length() > minEdge;
}

// Proper crossing of segments ab and cd (shared end points do not count).
bool segmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    // Each pair of values tells on which side of one segment the ends of the other lie. For
    // (0,0)-(2,2) against (0,2)-(2,0) they are 4, -4 and -4, 4, a crossing. A zero means an end
    // point lies on the line, and the strict comparisons do not count that.
    float d1 = cross(b - a, c - a), d2 = cross(b - a, d - a);
    float d3 = cross(d - c, a - c), d4 = cross(d - c, b - c);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Tests each pair of edges that share no corner, so the cost grows with the square of the point
// count. Neighbours are left out by starting j at i + 2.
bool isSimple(const std::vector<Vec2>& p) {
    std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (segmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
        }
    return true;
}

// Needs a, b, c counterclockwise. A point exactly on a side counts as outside, so it does not stop
// an ear from being cut.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(b - a, p - a) > 0 && cross(c - b, p - b) > 0 && cross(a - c, p - c) > 0;
}

// The outline is closed: the last point is joined back to the first. Edges no longer than minEdge
// are left out.
void appendEdges(const std::vector<Vec2>& p, std::vector<Piece>& out) {
    std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (n == 2 && i == 1) break;  // two points make one edge, not two
        Vec2 a = p[i], b = p[(i + 1) % n];
        if ((b - a).length() > minEdge) out.push_back({{a, b, {}}, 2});
    }
}

// Ear clipping of a simple polygon; false when it finds no ear (the caller falls back to edges).
bool triangulate(std::vector<Vec2> p, std::vector<Piece>& out) {
    // Twice the signed area. The ear tests below take a positive turn as convex, so a clockwise
    // outline is reversed first: the unit square (0,0), (0,1), (1,1), (1,0) sums to -2 and is
    // turned round.
    float area = 0;
    for (std::size_t i = 0; i < p.size(); ++i) area += cross(p[i], p[(i + 1) % p.size()]);
    if (area < 0) std::reverse(p.begin(), p.end());
    // Collected apart from `out`, so that a failure halfway leaves `out` untouched and the
    // caller's edges are not mixed with triangles of the same outline.
    std::vector<Piece> tris;
    while (p.size() > 3) {
        std::size_t m = p.size();
        bool clipped = false;
        // Each removal shifts the indices, so the search starts again with a fresh m. Every round
        // takes away one point or gives up, which bounds the outer loop.
        for (std::size_t i = 0; i < m && !clipped; ++i) {
            Vec2 a = p[(i + m - 1) % m], b = p[i], c = p[(i + 1) % m];
            float turn = cross(b - a, c - b);
            if (std::abs(turn) < 1e-9f) {  // a straight-through point: no triangle, just drop it
                p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
                break;
            }
            if (turn < 0) continue;  // reflex corner
            bool empty = true;
            for (std::size_t k = 0; k < m && empty; ++k) {
                if (k == i || k == (i + 1) % m || k == (i + m - 1) % m) continue;
                if (insideTriangle(p[k], a, b, c)) empty = false;
            }
            if (!empty) continue;
            // An ear too thin for Box2D is still cut off the polygon but yields no piece. Success
            // can therefore come with fewer than n - 2 triangles.
            if (goodTriangle(a, b, c)) tris.push_back({{a, b, c}, 3});
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) return false;
    }
    if (p.size() == 3 && goodTriangle(p[0], p[1], p[2])) tris.push_back({{p[0], p[1], p[2]}, 3});
    out.insert(out.end(), tris.begin(), tris.end());
    return true;
}

std::vector<Piece> splitOutline(const std::vector<Vec2>& raw, bool& triangles) {
    std::vector<Vec2> p;
    p.reserve(raw.size());
    for (Vec2 v : raw) {
        if (!finite(v)) continue;
        // Measured from the last point kept, not the last one read: of x = 0, 0.01, 0.03 on a
        // line, 0.01 is dropped and 0.03 stays.
        if (!p.empty() && (v - p.back()).length() <= minEdge) continue;
        p.push_back(v);
    }
    while (p.size() > 2 && (p.front() - p.back()).length() <= minEdge) p.pop_back();
    std::vector<Piece> out;
    triangles = false;
    if (p.size() < 2) return out;
    float area = 0;
    for (std::size_t i = 0; i < p.size(); ++i) area += cross(p[i], p[(i + 1) % p.size()]);
    // The cheap tests come before the quadratic one, and triangulate() comes last because it is
    // the one that writes to `out`. `area` is doubled, hence the half.
    if (p.size() >= 3 && std::abs(area) * 0.5f > minArea && isSimple(p) && triangulate(p, out)) {
        triangles = true;
        return out;
    }
    appendEdges(p, out);
    return out;
}

}  // namespace

// `colliders` holds plain pointers, entered by onEnable() and taken out by onDisable(). Every
// entry has a body_, which fixedStep() relies on.
struct Physics2D::World {
    b2World world{b2Vec2(0, 0)};
    std::vector<PolygonCollider2D*> colliders;
};

// Exists from onEnable() to onDisable(). A null `server` means the 2D world went first, and then
// there is nothing left to take out of it.
struct PolygonCollider2D::Body {
    Physics2D* server = nullptr;
    b2Body* body = nullptr;
    int pieces = 0;
    bool triangles = false;
    bool stale = true;  // the outlines changed since the pieces were cut
    // The object's pose version last copied to the body; fixedStep() moves the body only when this
    // differs.
    std::uint64_t pose = 0;
};

Physics2D::Physics2D() : world_(std::make_unique<World>()) {}

Physics2D::~Physics2D() {
    // The world frees its bodies; colliders that outlive it just lose theirs.
    for (auto* c : world_->colliders)
        if (c->body_) c->body_->body = nullptr, c->body_->server = nullptr;
}

// Carries poses and trigger flags over, but cuts no outlines: a stale collider goes through the
// step with its old fixtures until something calls settle().
void Physics2D::fixedStep(float dt) {
    for (auto* c : world_->colliders) {
        auto& b = *c->body_;
        GameObject& o = c->object();
        if (b.body && o.poseVersion() != b.pose) {
            b.pose = o.poseVersion();
            Vec3 p = o.position();
            b.body->SetTransform(b2Vec2(p.x, p.y), o.eulerAngles().z * degToRad);
        }
        // isTrigger is a plain public field that announces no change, so it is compared with the
        // fixtures at each step.
        bool trigger = c->isTrigger;
        if (b.body)
            for (b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext())
                if (f->IsSensor() != trigger) f->SetSensor(trigger);
    }
    world_->world.Step(dt, 8, 3);
}

PolygonCollider2D* Physics2D::overlapPoint(Vec2 point) const {
    // Outlines set since the last query must be cut first, or the query would test the old shapes.
    // Poses are not refreshed here; they come from the last fixed step.
    for (const auto* c : world_->colliders) c->settle();
    struct Query final : b2QueryCallback {
        b2Vec2 p;
        PolygonCollider2D* found = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            // Returning true goes on to the next fixture and false ends the query. Box2D's edge
            // shapes contain no point, so only triangles can match.
            if (!f->TestPoint(p)) return true;
            found = reinterpret_cast<PolygonCollider2D*>(f->GetUserData().pointer);
            return false;
        }
    } q;
    q.p = b2Vec2(point.x, point.y);
    b2AABB box;
    box.lowerBound = q.p - b2Vec2(1e-3f, 1e-3f);
    box.upperBound = q.p + b2Vec2(1e-3f, 1e-3f);
    world_->world.QueryAABB(&q, box);
    return q.found;
}

PolygonCollider2D::PolygonCollider2D() = default;
// body_ is not copied: the copy has the outlines but is in no world until its own onEnable().
PolygonCollider2D::PolygonCollider2D(const PolygonCollider2D& o) : Component(o), isTrigger(o.isTrigger), paths_(o.paths_) {}
PolygonCollider2D::~PolygonCollider2D() = default;

void PolygonCollider2D::setPathCount(int count) {
    paths_.resize(static_cast<std::size_t>(std::max(0, count)));
    rebuild();
}

// An index out of range gives a shared empty outline. Otherwise the reference points into paths_
// and may dangle once the path list is resized.
const std::vector<Vec2>& PolygonCollider2D::path(int index) const {
    static const std::vector<Vec2> none;
    return index >= 0 && index < pathCount() ? paths_[static_cast<std::size_t>(index)] : none;
}

void PolygonCollider2D::setPath(int index, std::vector<Vec2> points) {
    // The limit keeps a stray index from growing the list without bound. Below it gaps are filled:
    // index 5 on a list of two makes six, with 2 to 4 empty and yielding no pieces.
    if (index < 0 || index > 1000) {
        log::warning("PolygonCollider2D: path index " + std::to_string(index) + " is out of range");
        return;
    }
    if (index >= pathCount()) paths_.resize(static_cast<std::size_t>(index) + 1);
    paths_[static_cast<std::size_t>(index)] = std::move(points);
    rebuild();
}

int PolygonCollider2D::pieceCount() const {
    settle();
    return body_ && body_->body ? body_->pieces : 0;
}

bool PolygonCollider2D::piecesAreTriangles() const {
    settle();
    return body_ && body_->triangles;
}

void PolygonCollider2D::rebuild() {
    if (body_) body_->stale = true;
}

void PolygonCollider2D::settle() const {
    // Callable from const queries because only the Body behind the pointer changes, not the
    // collider's own members.
    if (!body_ || !body_->body || !body_->stale) return;
    body_->stale = false;
    b2Body* b = body_->body;
    while (b2Fixture* f = b->GetFixtureList()) b->DestroyFixture(f);
    body_->pieces = 0;
    body_->triangles = false;
    for (const auto& path : paths_) {
        bool triangles = false;
        for (const Piece& piece : splitOutline(path, triangles)) {
            b2FixtureDef def;
            def.isSensor = isTrigger;
            // overlapPoint() reads this back to turn a fixture into its collider.
            def.userData.pointer = reinterpret_cast<uintptr_t>(this);
            b2PolygonShape poly;
            b2EdgeShape edge;
            if (piece.count == 3) {
                b2Vec2 v[3] = {{piece.v[0].x, piece.v[0].y}, {piece.v[1].x, piece.v[1].y}, {piece.v[2].x, piece.v[2].y}};
                poly.Set(v, 3);
                def.shape = &poly;
            } else {
                edge.SetTwoSided(b2Vec2(piece.v[0].x, piece.v[0].y), b2Vec2(piece.v[1].x, piece.v[1].y));
                def.shape = &edge;
            }
            // Box2D clones the shape here, so the local `poly` and `edge` may end with this pass
            // of the loop.
            b->CreateFixture(&def);
            ++body_->pieces;
        }
        // True as soon as one outline was cut into triangles, even if others fell back to edges.
        body_->triangles = body_->triangles || triangles;
    }
}

void PolygonCollider2D::onEnable() {
    // Objects that are templates stay out of the world, and a second call while a body exists
    // changes nothing.
    if (object().isTemplate() || (body_ && body_->body)) return;
    auto& server = engine().ensureSubsystem<Physics2D>();
    body_ = std::make_unique<Body>();
    body_->server = &server;
    b2BodyDef def;
    def.type = b2_staticBody;
    Vec3 p = object().position();
    def.position.Set(p.x, p.y);
    def.angle = object().eulerAngles().z * degToRad;
    body_->body = server.world().world.CreateBody(&def);
    body_->pose = object().poseVersion();
    server.world().colliders.push_back(this);
    rebuild();
}

void PolygonCollider2D::onDisable() {
    // Without a Body there is nothing to undo, so onDestroy() may call this after a normal
    // disable.
    if (!body_) return;
    if (body_->server) {
        auto& w = body_->server->world();
        if (body_->body) w.world.DestroyBody(body_->body);
        w.colliders.erase(std::remove(w.colliders.begin(), w.colliders.end(), this), w.colliders.end());
    }
    body_.reset();
}

void PolygonCollider2D::onDestroy() { onDisable(); }

}  // namespace gearbrawl::engine
