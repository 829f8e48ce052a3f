// Navigation for game code: a navigation mesh over the scene's static colliders, agents that
// follow paths on it, and nearest-point sampling. Recast and Detour stay behind this header.
#pragma once
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace gearbrawl::engine {

namespace navAreas {
inline constexpr int walkable = 1;  // area 0, the only one the builder makes
inline constexpr int all = ~0;
}  // namespace navAreas

// A failed sample leaves `hit` false and `position` at infinity; using that position as a
// destination gives an agent no path.
struct NavMeshHit {
    Vec3 position{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                  std::numeric_limits<float>::infinity()};
    float distance = std::numeric_limits<float>::infinity();
    bool hit = false;
};

// The navigation server. It notices when the set of static solid colliders changes (a scene
// was loaded, level geometry was added) and rebuilds the mesh on a worker thread; queries that
// arrive meanwhile wait for it.
class Navigation final : public Subsystem {
public:
    Navigation();
    ~Navigation() override;

    // Build settings, in world units.
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float maxClimb = 0.4f;
    float maxSlope = 45;  // degrees
    float cellSize = 0.2f;

    // The engine whose physics colliders make the level (agents bind it when they wake).
    void bind(Engine& engine);
    void endFrame() override;

    // Builds now from the current static colliders and waits for it. False when nothing is walkable.
    bool build();
    // A mesh for the current geometry exists (waits for a running build).
    bool ready();
    // Nearest point on the mesh within maxDistance, on the areas in areaMask.
    bool samplePosition(Vec3 point, NavMeshHit& hit, float maxDistance, int areaMask = navAreas::all);
    // The corners of a path from `from` to `to`; empty when either end is off the mesh.
    std::vector<Vec3> findPath(Vec3 from, Vec3 to, int areaMask = navAreas::all);
    int buildCount() const { return builds_; }

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    int builds_ = 0;
};

// Moves its object along paths on the navigation mesh, in game time.
class NavMeshAgent final : public Component {
public:
    float speed = 3.5f;
    float angularSpeed = 360;  // degrees per second, turning toward the way ahead
    float stoppingDistance = 0;
    bool updateRotation = true;
    bool isStopped = false;
    int areaMask = navAreas::all;

    // State (read-only from the console's point of view).
    Vec3 destination;
    bool hasPath = false;
    float remainingDistance = 0;
    bool pathPending = false;

    // Plans a path at once: hasPath and remainingDistance are valid when it returns. False (and
    // no path) when the destination is not finite or not on the mesh.
    bool setDestination(Vec3 target);
    void resetPath();
    const std::vector<Vec3>& corners() const { return corners_; }

    GB_FIELDS(NavMeshAgent, speed, angularSpeed, stoppingDistance, updateRotation, isStopped, areaMask,
              destination, hasPath, remainingDistance, setDestination, resetPath);

    void awake() override;
    void update() override;

private:
    void measure();
    std::vector<Vec3> corners_;
    std::size_t next_ = 0;
};

}  // namespace gearbrawl::engine
