// Drives the menu robots through their navigation agent.
#include "menu/MenuRoboFollow.h"

#include <algorithm>

namespace gearbrawl {

int MenuRoboFollow::circuitSize() const {
    return std::min(circuitLength, static_cast<int>(waypoints.size()));
}

void MenuRoboFollow::headFor(int waypoint) {
    engine::NavMeshAgent* agent = nav.get();
    engine::GameObject* point = waypoints[static_cast<std::size_t>(waypoint)].get();
    if (agent && point) agent->setDestination(point->position());
}

void MenuRoboFollow::start() {
    nav = engine::Ref<engine::NavMeshAgent>(object().getComponent<engine::NavMeshAgent>());
    if (!isChasing && circuitSize() > 0) headFor(0);
}

void MenuRoboFollow::update() {
    engine::NavMeshAgent* agent = nav.get();
    if (!agent) return;
    if (isChasing) {
        if (engine::GameObject* other = otherRobo.get()) agent->setDestination(other->position());
        return;
    }
    // No circuit, nothing to drive; a short list wraps at its own end rather than reading past it.
    const int n = circuitSize();
    if (n == 0 || agent->remainingDistance >= arrivalDistance) return;
    currentWaypoint = currentWaypoint >= 0 && currentWaypoint + 1 < n ? currentWaypoint + 1 : 0;
    headFor(currentWaypoint);
}

}  // namespace gearbrawl
