// A menu robot that drives on its own: round a circuit of waypoints, or after the other robot.
#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/nav/nav.h"

namespace gearbrawl {

class MenuRoboFollow final : public engine::Behaviour {
public:
    engine::ObjectRef otherRobo;               // the robot to chase
    engine::Ref<engine::NavMeshAgent> nav;     // the agent on this object
    std::vector<engine::ObjectRef> waypoints;  // the circuit, nine points
    int currentWaypoint = 0;
    bool isChasing = false;

    static constexpr int circuitLength = 9;
    // Closer than this to the waypoint, the robot heads for the next one.
    static constexpr float arrivalDistance = 0.1f;

    void start() override;
    void update() override;

    GB_FIELDS(MenuRoboFollow, otherRobo, nav, waypoints, currentWaypoint, isChasing);

private:
    // The circuit driven: the first nine waypoints, fewer when the list is shorter.
    int circuitSize() const;
    void headFor(int waypoint);
};

}  // namespace gearbrawl
