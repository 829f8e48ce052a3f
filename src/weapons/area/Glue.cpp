// The glue's two guards keep a robot from being slowed twice at its normal speed. Each patch also
// keeps which robots it slowed, so that it only gives back speed it took (a robot that was spared
// or already slowed gets nothing on the way out), and a boosted robot in two patches is not slowed
// twice either. A patch that goes gives back what it holds, as if the robots had driven out.
#include "weapons/area/Glue.h"

#include <algorithm>

#include "common/game_time.h"
#include "common/tags.h"
#include "engine/core/scene.h"
#include "weapons/area/hazard_shrink.h"

namespace gearbrawl {

namespace {

template <class List, class Item>
bool contains(const List& list, const Item& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

template <class List, class Item>
bool erase(List& list, const Item& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

}  // namespace

void Glue::start() { timeSinceDeploy = gametime::deadlineAfter(time(), timeTillEffect); }

void Glue::setOwner(std::string_view ownerTag, engine::ObjectRef ownerObj) {
    owner = std::string(ownerTag);
    ownerObject = std::move(ownerObj);
}

void Glue::update() {
    if (shrinking_ || ownerObject) return;
    shrinking_ = true;
    startRoutine(hazards::shrinkAway(*this));
}

engine::WheeledVehicle* Glue::vehicleOf(const engine::Collider& other) const {
    engine::GameObject& o = other.object();
    if (!o.hasTag(tags::player1) && !o.hasTag(tags::player2)) return nullptr;
    if (gametime::isPast(timeSinceDeploy, time()) && o.hasTag(owner)) return nullptr;  // the owner's grace
    // A tagged shot in flight is no robot: only a robot root carries a vehicle.
    return o.root().getComponent<engine::WheeledVehicle>();
}

Glue* Glue::otherPatchHolding(const VehicleRef& car, bool slowedThere) const {
    for (Glue* g : scene().findAllOfType<Glue>())
        if (g != this && !g->isRemoved() && contains(slowedThere ? g->slowed_ : g->inside_, car)) return g;
    return nullptr;
}

void Glue::onTriggerEnter(engine::Collider& other) {
    engine::WheeledVehicle* car = vehicleOf(other);
    if (!car) return;
    VehicleRef ref(car);
    if (!contains(inside_, ref)) inside_.push_back(ref);
    if (car->topSpeed == slowedSpeed || contains(slowed_, ref) || otherPatchHolding(ref, true)) return;
    car->topSpeed -= slowSpeed;
    slowed_.push_back(std::move(ref));
}

void Glue::onTriggerExit(engine::Collider& other) {
    if (engine::WheeledVehicle* car = vehicleOf(other)) release(*car);
}

void Glue::release(engine::WheeledVehicle& car) {
    VehicleRef ref(&car);
    erase(inside_, ref);
    if (!erase(slowed_, ref)) return;  // never slowed here: nothing to give back
    if (Glue* next = otherPatchHolding(ref, false)) {
        next->slowed_.push_back(std::move(ref));  // still in glue: the other patch holds it now
        return;
    }
    if (car.topSpeed != normalSpeed) car.topSpeed += slowSpeed;
}

void Glue::onDestroy() {
    auto slowed = slowed_;
    for (const auto& ref : slowed)
        if (auto* car = ref.get()) release(*car);
    slowed_.clear();
    inside_.clear();
}

}  // namespace gearbrawl
