// The trail's pairs, its strip and its outline.
#include "arena/TrailColliders.h"

#include <vector>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace gearbrawl {

using engine::Vec3;

namespace {

// A zero width, or travel along renderDirection, puts the side point on the centre; this gives a
// zero direction instead of dividing by zero.
Vec3 unitOrZero(Vec3 v) {
    float length = v.length();
    return length > 0 ? v / length : Vec3{};
}

// Strictly older, compared on the tick grid so that "exactly the lifetime" is exact.
bool olderThan(double age, float limit) { return engine::toTicks(age) > engine::toTicks(limit); }

}  // namespace

TrailColliders::Vertex::Vertex(Vec3 position, Vec3 center, Vec3 direction, double now)
    : centerPosition(center), derivedDirection(direction), creationTime(now), position_(position) {}

double TrailColliders::Vertex::TimeAlive(double now) const {
    return engine::toSeconds(engine::toTicks(now) - engine::toTicks(creationTime));
}

void TrailColliders::awake() {
    engine::GameObject& t = scene().createObject(trailName);
    trail = engine::ObjectRef(t);
    mesh = std::make_shared<engine::Mesh>(trailName);
    t.addComponent<engine::MeshFilter>().mesh = mesh;
    auto& renderer = t.addComponent<engine::MeshRenderer>();
    if (trailMaterial) renderer.setSharedMaterial(trailMaterial);
    renderer.castShadows = false;
    auto& c = t.addComponent<engine::PolygonCollider2D>();
    c.isTrigger = colliderIsTrigger;
    c.setPath(0, {});
    collider = engine::Ref<engine::PolygonCollider2D>(&c);
    trans = engine::ObjectRef(object());
    // The starting position goes in without a pair, so there is always one more centre than pairs
    // and TryAddVertices can read front() even when the trail is empty.
    centerPositions = {object().position()};
    leftVertices.clear();
    rightVertices.clear();
}

void TrailColliders::ChangeTrailMaterial(std::shared_ptr<engine::Material> material) {
    // Kept even when there is no trail object yet, because awake applies it.
    trailMaterial = std::move(material);
    if (engine::GameObject* t = trail.get())
        if (auto* r = t->getComponent<engine::MeshRenderer>()) r->setSharedMaterial(trailMaterial);
}

void TrailColliders::ChangeColliderTrigger(bool isTrigger) {
    colliderIsTrigger = isTrigger;
    if (engine::PolygonCollider2D* c = collider.get()) c->isTrigger = isTrigger;
}

void TrailColliders::ChangeColliderEnabled(bool enabled) {
    colliderEnabled = enabled;
    if (engine::PolygonCollider2D* c = collider.get()) c->setEnabled(enabled);
}

void TrailColliders::update() {
    // Pausing stops removal as well as growth, but creation times stay put, so pairs that outlive
    // lifeTime during a pause go together on the next active update.
    if (pausing) return;
    bool added = TryAddVertices();
    // Both steps run every time, and removal must come before SetVertexWidths, which relies on no
    // pair being older than lifeTime.
    bool removed = TryRemoveVertices();
    if (!added && !removed) return;
    if (widthStart != widthEnd) SetVertexWidths();
    SetMesh();
}

bool TrailColliders::TryAddVertices() {
    Vec3 p = object().position();
    Vec3 c = centerPositions.front();
    // Squared lengths avoid a square root. The strict comparison also rejects a zero move when
    // vertexDistanceMin is 0, so the direction below has a length.
    if (!(engine::dot(c - p, c - p) > vertexDistanceMin * vertexDistanceMin)) return false;
    Vec3 d = (p - c).normalized();
    // Sideways of the travel as seen along renderDirection: moving along +x with (0, 0, -1) gives
    // s = (0, -1, 0), so `left` lies on the +y side.
    Vec3 s = engine::cross(renderDirection, d);
    Vec3 left = p - s * widthStart * 0.5f;
    Vec3 right = p + s * widthStart * 0.5f;
    const double now = time();
    // The newest goes to the front of all three lists; they must grow and shrink together, since
    // later loops walk left and right in step.
    leftVertices.emplace_front(left, p, unitOrZero(left - p), now);
    rightVertices.emplace_front(right, p, unitOrZero(right - p), now);
    centerPositions.push_front(p);
    return true;
}

bool TrailColliders::TryRemoveVertices() {
    const double now = time();
    bool removed = false;
    // The oldest pair is at the back, so the loop can stop at the first one young enough. Three
    // pairs and four centres can shrink to no pairs and one centre, never to none.
    while (!leftVertices.empty() && olderThan(leftVertices.back().TimeAlive(now), lifeTime)) {
        leftVertices.pop_back();
        rightVertices.pop_back();
        centerPositions.pop_back();
        removed = true;
    }
    return removed;
}

void TrailColliders::SetVertexWidths() {
    const double now = time();
    auto right = rightVertices.begin();
    for (auto left = leftVertices.begin(); left != leftVertices.end(); ++left, ++right) {
        double age = left->TimeAlive(now);
        if (!olderThan(age, changeTime)) continue;
        // With widths 2 to 0, changeTime 1 and lifeTime 3, an age of 2 gives fraction 0.5 and
        // width 1, so each side sits 0.5 out. If changeTime is not below lifeTime, no surviving
        // pair gets this far, which keeps the divisor positive.
        float fraction = static_cast<float>((age - changeTime) / (lifeTime - changeTime));
        float width = widthStart - (widthStart - widthEnd) * fraction;
        left->AdjustWidth(width * 0.5f);
        right->AdjustWidth(width * 0.5f);
    }
}

void TrailColliders::SetMesh() {
    const std::size_t n = centerPositions.size();
    if (n < 2) return;  // no pair: mesh and outline keep what they had
    const std::size_t m = n - 1;
    std::vector<Vec3> vertices(2 * m);
    std::vector<engine::Vec2> uvs(2 * m);
    // The m pairs bound m - 1 quads of two triangles each; m is at least 1 here, so the
    // subtraction cannot wrap.
    std::vector<int> triangles(6 * (m - 1));
    std::vector<engine::Vec2> outline(2 * m);
    const double now = time();
    const double newest = leftVertices.front().TimeAlive(now);
    const double span = leftVertices.back().TimeAlive(now) - newest;
    auto right = rightVertices.begin();
    std::size_t j = 0;
    for (auto left = leftVertices.begin(); left != leftVertices.end(); ++left, ++right, ++j) {
        Vec3 l = left->Position(), r = right->Position();
        vertices[2 * j] = l;
        vertices[2 * j + 1] = r;
        outline[j] = {l.x, l.y};
        // The right side is filled from the far end so the outline runs down one side and back up
        // the other without crossing itself: with m = 3, lefts take 0, 1, 2 and rights 5, 4, 3.
        outline[2 * m - 1 - j] = {r.x, r.y};
        // Pairs all made at one instant have no span to spread over: they sit at u = 0.
        float u = span > 0 ? static_cast<float>(left->TimeAlive(now) / span) : 0.0f;
        uvs[2 * j] = {u, 0};
        uvs[2 * j + 1] = {u, 1};
        if (j >= 1) {
            int a = static_cast<int>(2 * j);
            int* t = &triangles[6 * (j - 1)];
            // Joins this pair to the one before it: for j = 1, a is 2 and the triangles are 0, 1,
            // 3 and 0, 3, 2, both wound the same way.
            t[0] = a - 2, t[1] = a - 1, t[2] = a + 1;
            t[3] = a - 2, t[4] = a + 1, t[5] = a;
        }
    }
    mesh->clear();
    mesh->setVertices(std::move(vertices));
    mesh->setUVs(std::move(uvs));
    mesh->setTriangles(std::move(triangles));
    mesh->recalculateBounds();
    // While the collider is disabled its outline is not updated; after enabling, it keeps the old
    // shape until the next rebuild.
    if (colliderEnabled)
        if (engine::PolygonCollider2D* c = collider.get()) c->setPath(0, std::move(outline));
}

}  // namespace gearbrawl
