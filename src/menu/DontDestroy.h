// Keeps its object (the start menu's interface) alive across scene loads.
#pragma once
#include "engine/core/behaviour.h"

namespace gearbrawl {

class DontDestroy final : public engine::Behaviour {
public:
    void start() override { object().keepAcrossSceneLoads(); }
};

}  // namespace gearbrawl
