// On the root of every weapon template: how long its fire button stays locked after a press.
#pragma once
#include "engine/core/behaviour.h"

namespace gearbrawl {

class ReloadTime final : public engine::Behaviour {
public:
    float reloadTime = 1;

    float GetReloadTime() const { return reloadTime; }
    GB_FIELDS(ReloadTime, reloadTime, GetReloadTime);

};

}  // namespace gearbrawl
