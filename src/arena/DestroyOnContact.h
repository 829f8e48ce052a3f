// A kill volume (the sea, a pit's bottom, the drop past an edge): a hull that enters dies through
// the normal death; any other free object that enters is removed.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/physics/physics.h"

namespace gearbrawl {

class DestroyOnContact final : public engine::Behaviour {
public:
    void onTriggerEnter(engine::Collider& other) override;
    GB_FIELDS(DestroyOnContact);
};

}  // namespace gearbrawl
