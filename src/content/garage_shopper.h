// The computer in the garage: buys a loadout given by weapon names through the presses a player
// makes, one press at a time, and then, if asked, presses both ready buttons. With it a headless
// match starts in the garage, so the handover from garage to arena runs as in play.
#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace gearbrawl::content {

class GarageShopper final : public engine::Behaviour {
public:
    std::vector<std::string> loadout;  // "P:SLOT=NAME": P 1 or 2, SLOT front|back|top|utility
    bool readyUp = false;              // press both ready buttons once the loadout is bought
    float firstPressAfter = 1.0f;      // game seconds after the garage has loaded
    float pressEvery = 0.3f;           // game seconds between presses
    int bought = 0;                    // purchases made in this garage

    GB_FIELDS(GarageShopper, loadout, readyUp, firstPressAfter, pressEvery, bought);

    void awake() override { object().keepAcrossSceneLoads(); }
    void onSceneLoaded(int sceneIndex) override;

private:
    engine::Routine shop();
};

}  // namespace gearbrawl::content
