// Ray casts and the queries particles use: hits, masks, triggers, texture coordinates, hulls.
#include <cmath>
#include <functional>
#include <optional>

#include "engine/render/mesh.h"
#include "physics_fixture.h"

namespace gearbrawl::engine::testing {
namespace {

using Raycasts = PhysicsTest;

// A 2 x 2 quad in x-y facing -z whose texture coordinates are turned against its corners, so
// only interpolating the hit triangle's own coordinates gives the expected answer.
std::shared_ptr<Mesh> quadWithUVs(std::vector<Vec2> uvs) {
    auto m = std::make_shared<Mesh>("quad");
    m->setVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
    m->setUVs(std::move(uvs));
    m->setTriangles({0, 1, 2, 0, 2, 3});
    return m;
}

TEST_F(Raycasts, TextureCoordinatesComeFromTheHitTrianglesOwnCoordinates) {
    struct Case {
        const char* name;
        std::vector<Vec2> uvs;
        Vec2 (*expected)(float x, float y);  // from the quad-local hit point
    };
    const Case cases[] = {
        {"turned a quarter", {{1, 0}, {1, 1}, {0, 1}, {0, 0}}, [](float x, float y) { return Vec2{(1 - y) / 2, (x + 1) / 2}; }},
        {"mirrored", {{1, 0}, {0, 0}, {0, 1}, {1, 1}}, [](float x, float y) { return Vec2{(1 - x) / 2, (y + 1) / 2}; }},
    };
    const Vec2 points[] = {{0.5f, 0.25f}, {-0.8f, 0.6f}, {0.1f, -0.9f}, {-0.3f, -0.3f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& model = make("model", {0, 0, 3});
        model.setLocalScale({2, 2, 1});  // world scale reaches the mesh
        auto& mc = model.addComponent<MeshCollider>();
        mc.mesh = quadWithUVs(c.uvs);
        step();
        for (Vec2 p : points) {
            auto hit = physics.raycast({p.x * 2, p.y * 2, -5}, {0, 0, 1}, 200);
            ASSERT_TRUE(hit);
            EXPECT_TRUE(hit->isMeshCollider());
            EXPECT_EQ(hit->collider, &mc);
            EXPECT_NEAR(hit->distance, 8, 1e-3f);
            Vec2 want = c.expected(p.x, p.y);
            EXPECT_NEAR(hit->textureCoord.x, want.x, 1e-4f) << p.x << "," << p.y;
            EXPECT_NEAR(hit->textureCoord.y, want.y, 1e-4f) << p.x << "," << p.y;
        }
        engine.scene().destroy(model);
        step();
    }
}

// A trough open toward -z: two slopes meeting 1 behind their front edges, a V seen from above.
std::shared_ptr<Mesh> trough() {
    auto m = std::make_shared<Mesh>("trough");
    m->setVertices({{-1, -1, 0}, {-1, 1, 0}, {0, -1, 1}, {0, 1, 1}, {1, -1, 0}, {1, 1, 0}});
    m->setUVs({{0, 0}, {0, 1}, {0.5f, 0}, {0.5f, 1}, {1, 0}, {1, 1}});
    m->setTriangles({0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5});
    return m;
}

// Rays and sweeps go into the trough's notch on its triangles, and stop at its mouth on its hull.
TEST_F(Raycasts, AConvexMeshColliderIsTheHullRoundItsVertices) {
    struct Case {
        const char* name;
        bool convex;
        float ray, sweep;  // distances from z = -5 along +z
        bool triangleHit;
    };
    const Case cases[] = {
        // The ray at x 0.25 meets the slope x + z = 1 at z 0.75; the ball of radius 0.5 down the
        // middle touches both slopes with its centre at z 1 - 0.5 * sqrt 2.
        {"triangles", false, 5.75f, 6 - 0.5f * std::sqrt(2.0f), true},
        {"hull", true, 5, 4.5f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& model = make("trough", {0, 0, 0});
        auto& mc = model.addComponent<MeshCollider>();
        mc.mesh = trough();
        mc.convex = c.convex;
        step();
        auto ray = physics.raycast({0.25f, 0, -5}, {0, 0, 1}, 20);
        ASSERT_TRUE(ray);
        EXPECT_EQ(ray->collider, &mc);
        EXPECT_NEAR(ray->distance, c.ray, 0.02f);
        EXPECT_EQ(ray->isMeshCollider(), c.triangleHit) << "texture coordinates only from triangles";
        EXPECT_EQ(ray->triangleIndex >= 0, c.triangleHit);
        auto sweep = physics.sphereCast({0, 0, -5}, 0.5f, {0, 0, 1}, 20);
        ASSERT_TRUE(sweep);
        EXPECT_NEAR(sweep->distance, c.sweep, 0.02f);
        engine.scene().destroy(model);
        step();
    }
}

TEST_F(Raycasts, ABoxIsNotAMeshCollider) {
    box(make("wall", {0, 0, 5}), {1, 1, 1});
    step();
    auto hit = physics.raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_FALSE(hit->isMeshCollider());
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-3f);
}

TEST_F(Raycasts, SkipTriggersUnlessAskedAndNeverReportAColliderAroundTheOrigin) {
    box(make("zone", {0, 0, 3}), {1, 1, 1}, true);
    box(make("wall", {0, 0, 6}), {1, 1, 1});
    box(make("shell", {0, 0, 0}), {2, 2, 2});  // the origin is inside it
    step();
    auto hit = physics.raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "wall");
    hit = physics.raycast({0, 0, 0}, {0, 0, 1}, unlimited, defaultRaycastLayers, QueryTriggers::collide);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "zone");
}

TEST_F(Raycasts, LengthAndLayerMaskLimitWhatIsHit) {
    GameObject& hidden = make("hidden", {0, 0, 3});
    hidden.setLayer(layers::ignoreRaycast);
    box(hidden, {1, 1, 1});
    GameObject& far = make("far", {0, 0, 10});
    far.setLayer(5);
    box(far, {1, 1, 1});
    step();
    EXPECT_EQ(physics.raycast({0, 0, 0}, {0, 0, 1})->object, &far);
    EXPECT_EQ(physics.raycast({0, 0, 0}, {0, 0, 1}, unlimited, allLayers)->object, &hidden);
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, 9));
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, unlimited, defaultRaycastLayers & ~(1 << 5)));
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 0}));  // no direction, no hit
}

TEST_F(Raycasts, SphereCastAndOverlapFindCollidersWithinTheirRadius) {
    box(make("near", {1.2f, 0, 5}), {1, 1, 1});  // 0.7 off the line
    GameObject& ball = make("ball", {0, 0, 9});
    auto& s = ball.addComponent<SphereCollider>();
    s.radius = 0.5f;
    step();
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, 8));
    auto hit = physics.sphereCast({0, 0, 0}, 1.0f, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "near");
    auto around = physics.overlapSphere({0, 0, 9}, 0.6f);
    ASSERT_EQ(around.size(), 1u);
    EXPECT_EQ(around[0], &s);
    EXPECT_TRUE(physics.overlapSphere({0, 0, 20}, 1).empty());
}

// What a query found, by object name: the first hit of a ray or sweep, every collider of an overlap.
using Query = std::function<std::vector<std::string>(Physics&, std::optional<QueryTriggers>)>;

std::vector<std::string> namesOf(const std::optional<RaycastHit>& hit) {
    if (!hit) return {};
    return {hit->collider->object().name()};
}

TEST_F(Raycasts, SphereCastsAndOverlapsHonourTheTriggerFilterExactlyAsRaysDo) {
    // Along +z: a trigger zone at 3, a solid wall at 6. No argument means the default, ignore.
    struct Kind {
        const char* name;
        Query query;
    };
    const Kind queries[] = {
        {"ray", [](Physics& p, std::optional<QueryTriggers> t) {
             return namesOf(t ? p.raycast({0, 0, 0}, {0, 0, 1}, 20, defaultRaycastLayers, *t) : p.raycast({0, 0, 0}, {0, 0, 1}, 20));
         }},
        {"sphere cast", [](Physics& p, std::optional<QueryTriggers> t) {
             return namesOf(t ? p.sphereCast({0, 0, 0}, 0.3f, {0, 0, 1}, 20, defaultRaycastLayers, *t)
                              : p.sphereCast({0, 0, 0}, 0.3f, {0, 0, 1}, 20));
         }},
        {"overlap", [](Physics& p, std::optional<QueryTriggers> t) {
             auto found = t ? p.overlapSphere({0, 0, 4.5f}, 1.5f, allLayers, *t) : p.overlapSphere({0, 0, 4.5f}, 1.5f);
             std::vector<std::string> names;
             for (auto* c : found) names.push_back(c->object().name());
             return names;
         }},
    };
    struct Zone {
        const char* name;
        std::function<void(GameObject&)> build;  // gets the zone's object at z = 3
    };
    const Zone zones[] = {
        {"a static trigger", [this](GameObject& z) { box(z, {1, 1, 1}, true); }},
        {"a trigger on a kinematic body", [this](GameObject& z) {
             box(z, {1, 1, 1}, true);
             kinematic(z);
         }},
        {"a trigger child of a body with a solid part elsewhere", [this](GameObject& z) {
             kinematic(z);
             box(z, {1, 1, 1}, true);
             box(make("solid part", {5, 0, 3}, &z), {1, 1, 1});
         }},
        {"a solid made a trigger at run time", [this](GameObject& z) {
             auto& b = box(z, {1, 1, 1});
             step();
             b.isTrigger = true;
         }},
    };
    for (const auto& zone : zones) {
        GameObject& z = make("zone", {0, 0, 3});
        GameObject& wall = make("wall", {0, 0, 6});
        box(wall, {1, 1, 1});
        zone.build(z);
        step();
        for (const auto& q : queries) {
            SCOPED_TRACE(std::string(q.name) + " past " + zone.name);
            bool overlap = std::string(q.name) == "overlap";  // in collider order: the wall was made first
            auto solidsOnly = std::vector<std::string>{"wall"};
            auto withTriggers = overlap ? std::vector<std::string>{"wall", "zone"} : std::vector<std::string>{"zone"};
            EXPECT_EQ(q.query(physics, std::nullopt), solidsOnly);
            EXPECT_EQ(q.query(physics, QueryTriggers::ignore), solidsOnly);
            EXPECT_EQ(q.query(physics, QueryTriggers::collide), withTriggers);
        }
        engine.scene().destroy(z);
        engine.scene().destroy(wall);
        step();
    }
}

}  // namespace
}  // namespace gearbrawl::engine::testing
