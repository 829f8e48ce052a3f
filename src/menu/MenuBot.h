// The computer at the menus: taps, as a person would, a button that starts or chooses, a little
// while after each scene has loaded. With it (and the garage's shopper, which gets the players
// ready) a headless run goes round the whole flow.
#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace gearbrawl {

class MenuBot final : public engine::Behaviour {
public:
    // The operations whose buttons it taps: the start button and the arena choices. The garage's
    // ready buttons are left to the shopper, which presses them once its loadout is bought: a
    // random tap there would ready (or withdraw) a player before the shopping is done.
    std::vector<std::string> presses{"StartButtonClicked", "setMap"};
    float firstTapAfter = 1.5f;  // game seconds after a scene has loaded
    float tapEvery = 1.0f;       // game seconds between taps while such a button is there
    int taps = 0;

    GB_FIELDS(MenuBot, presses, firstTapAfter, tapEvery, taps);

    void awake() override { object().keepAcrossSceneLoads(); }
    void onSceneLoaded(int sceneIndex) override;
    void update() override;

private:
    double nextTap_ = 0;
};

}  // namespace gearbrawl
