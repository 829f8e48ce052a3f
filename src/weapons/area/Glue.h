// A glue patch on the floor: robots driving in are slowed by `slowSpeed` and get it back on the way
// out. It spares the robot that dropped it for a short grace, and shrinks away when that robot is gone.
// A robot is slowed once however many patches it is in: the patch that slowed it holds the slowdown,
// and hands it to another patch the robot is still in when it leaves or goes.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/physics/physics.h"
#include "engine/physics/vehicle.h"

namespace gearbrawl {

class Glue final : public engine::Behaviour {
public:
    float slowSpeed = 18;       // taken off the top speed inside the patch
    float timeTillEffect = 2;   // seconds of grace for the owner
    double timeSinceDeploy = 0; // game time the grace ends (set before the first frame)
    std::string owner;          // tag of the robot that dropped it
    engine::ObjectRef ownerObject;  // that robot's root

    void start() override;
    void update() override;
    void onDestroy() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void setOwner(std::string_view ownerTag, engine::ObjectRef ownerObj);

    GB_FIELDS(Glue, slowSpeed, timeTillEffect, timeSinceDeploy, owner, ownerObject, setOwner);

    // The top speeds the guards know: a robot tuned to 20, and 20 - 18 inside a patch.
    static constexpr float normalSpeed = 20;
    static constexpr float slowedSpeed = 2;

private:
    using VehicleRef = engine::Ref<engine::WheeledVehicle>;

    // The vehicle of a robot this contact may act on: tagged, past the owner's grace, and a robot.
    engine::WheeledVehicle* vehicleOf(const engine::Collider& other) const;
    // The exit rule for a robot leaving (or left behind by) this patch.
    void release(engine::WheeledVehicle& car);
    // Another live patch the robot is inside, or nullptr.
    Glue* otherPatchHolding(const VehicleRef& car, bool slowedThere) const;

    std::vector<VehicleRef> inside_;  // robots inside that this patch acts on
    std::vector<VehicleRef> slowed_;  // of those, the ones whose slowdown this patch holds
    bool shrinking_ = false;
};

}  // namespace gearbrawl
