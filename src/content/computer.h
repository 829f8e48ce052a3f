// The computer as Player 2 of a one-player game: the habits of its three levels, its driver in the
// match, and its plan in the garage, where it shops from its own purse and gets ready by itself.
#pragma once
#include <string>
#include <vector>

#include "common/play_mode.h"
#include "engine/core/behaviour.h"
#include "engine/core/random.h"

namespace gearbrawl {
class BotDriver;
}

namespace gearbrawl::content::computer {

// How a level plays: a slow, wild and timid computer at easy, a quick, sure one at hard.
struct Habits {
    float reaction;    // seconds before it notices where the opponent went
    float aimError;    // degrees its bearing is off, at most
    float firePause;   // seconds between two rounds of presses
    float fireSlack;   // share beyond range and cone it still fires at (wasted shots)
    float throttle;    // share of full stick
    float aggression;  // 0 circles, 1 charges
};
const Habits& habitsOf(playMode::Level level);
void playAt(BotDriver& driver, playMode::Level level);

// In a one-player match the computer drives Player 2 (unless a driver already does); it leaves
// with the match.
void joinMatch(engine::Scene& scene);

// One purchase of the plan.
struct Purchase {
    int slot;            // 0 front ... 3 utility
    std::string weapon;  // shown name
    int price;
};
// The computer's plan for a purse: a weapon of each family it can still afford (launcher,
// melee, area, utility, in that order), each in the first free slot it fits, front slot first;
// among several that fit, the random source picks.
std::vector<Purchase> shoppingPlan(int purse, engine::Random& random);

// Buys Player 2's plan through the garage's own presses, then presses Player 2's ready button.
class ComputerShopper final : public engine::Behaviour {
public:
    float firstPressAfter = 1.5f;  // game seconds after the garage opens
    float pressEvery = 0.35f;      // between two presses, a hand's pace
    int bought = 0;
    bool ready = false;

    GB_FIELDS(ComputerShopper, firstPressAfter, pressEvery, bought, ready);

    void start() override;

private:
    engine::Routine shop();
};

}  // namespace gearbrawl::content::computer
