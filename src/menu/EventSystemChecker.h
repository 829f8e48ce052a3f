// Makes sure every loaded scene has a UI event dispatcher, so its controls take touches.
#pragma once
#include "engine/core/behaviour.h"

namespace gearbrawl {

class EventSystemChecker final : public engine::Behaviour {
public:
    // Creates "EventSystem" (dispatcher, standalone module forced active, touch module) when none
    // exists, in the new scene or on a surviving object.
    void onSceneLoaded(int sceneIndex) override;
};

}  // namespace gearbrawl
