// Removes its own object `lifeTime` game seconds after its first frame (spent effects, debris).
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/scene.h"

namespace gearbrawl {

class SelfDestruct final : public engine::Behaviour {
public:
    float lifeTime = 2;
    void start() override { scene().destroy(object(), lifeTime); }
    GB_FIELDS(SelfDestruct, lifeTime);
};

}  // namespace gearbrawl
