// A ribbon behind a moving object with a matching 2D collision outline, both on an object "Trail"
// of its own at the scene root. Pairs of points are laid left and right of the path as the owner
// moves, age, may narrow, and go after their lifetime.
#pragma once
#include <list>
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/physics/outline2d.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace gearbrawl {

class TrailColliders final : public engine::Behaviour {
public:
    static constexpr const char* trailName = "Trail";

    // One point of a pair, in world space.
    class Vertex {
    public:
        engine::Vec3 centerPosition;    // the owner's position when the pair was made
        engine::Vec3 derivedDirection;  // unit, from the centre to this point (zero if on the centre)
        double creationTime = 0;        // game seconds

        // `now` is the game time at creation.
        Vertex(engine::Vec3 position, engine::Vec3 centerPosition, engine::Vec3 derivedDirection, double now);
        engine::Vec3 Position() const { return position_; }
        void Position(engine::Vec3 p) { position_ = p; }
        // Seconds since creation, on the clock's tick grid (ages compare exactly over whole frames).
        double TimeAlive(double now) const;
        void AdjustWidth(float width) { position_ = centerPosition + derivedDirection * width; }

    private:
        engine::Vec3 position_;
    };

    std::shared_ptr<engine::Material> trailMaterial;
    float lifeTime = 1;
    float changeTime = 0.5f;
    float widthStart = 1;
    float widthEnd = 1;
    float vertexDistanceMin = 0.1f;
    engine::Vec3 renderDirection{0, 0, -1};
    bool colliderIsTrigger = true;
    bool colliderEnabled = true;
    bool pausing = false;

    engine::ObjectRef trans;  // the owner itself
    engine::ObjectRef trail;  // the "Trail" object it made
    std::shared_ptr<engine::Mesh> mesh;
    engine::Ref<engine::PolygonCollider2D> collider;
    std::list<engine::Vec3> centerPositions;  // newest first; one more than there are pairs
    std::list<Vertex> leftVertices;           // newest first
    std::list<Vertex> rightVertices;

    int pairCount() const { return static_cast<int>(leftVertices.size()); }

    void ChangeTrailMaterial(std::shared_ptr<engine::Material> material);
    void ChangeColliderTrigger(bool isTrigger);
    void ChangeColliderEnabled(bool enabled);

    static constexpr auto fields = engine::fieldList(
        engine::field("trailMaterial", &TrailColliders::trailMaterial),
        engine::field("lifeTime", &TrailColliders::lifeTime), engine::field("changeTime", &TrailColliders::changeTime),
        engine::field("widthStart", &TrailColliders::widthStart), engine::field("widthEnd", &TrailColliders::widthEnd),
        engine::field("vertexDistanceMin", &TrailColliders::vertexDistanceMin),
        engine::field("renderDirection", &TrailColliders::renderDirection),
        engine::field("colliderIsTrigger", &TrailColliders::colliderIsTrigger),
        engine::field("colliderEnabled", &TrailColliders::colliderEnabled),
        engine::field("pausing", &TrailColliders::pausing), engine::field("trans", &TrailColliders::trans),
        engine::field("trail", &TrailColliders::trail), engine::field("collider", &TrailColliders::collider),
        engine::property("pairCount", &TrailColliders::pairCount),
        engine::operation("ChangeTrailMaterial", &TrailColliders::ChangeTrailMaterial),
        engine::operation("ChangeColliderTrigger", &TrailColliders::ChangeColliderTrigger),
        engine::operation("ChangeColliderEnabled", &TrailColliders::ChangeColliderEnabled));

    void awake() override;
    void update() override;

private:
    bool TryAddVertices();
    bool TryRemoveVertices();
    void SetVertexWidths();
    void SetMesh();
};

}  // namespace gearbrawl
