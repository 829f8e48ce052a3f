// A pit's edge: a robot (anything with an owner tag) that enters loses every movement and rotation
// lock of the rigid body on its root, so it falls and tumbles; nothing gives them back.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/physics/physics.h"

namespace gearbrawl {

class Fall final : public engine::Behaviour {
public:
    void onTriggerEnter(engine::Collider& other) override;
    GB_FIELDS(Fall);
};

}  // namespace gearbrawl
