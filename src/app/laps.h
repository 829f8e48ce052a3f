// Headless laps one after another in one process (the soak): each lap has a seed of its own, buys
// a random loadout through the garage's buttons, and ends with one line of figures.
#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace gearbrawl::content {
class GarageShopper;
}

namespace gearbrawl::app {

// The process's memory in kilobytes (0 where unknown): resident now and at its highest, and the
// heap blocks in use. The heap is what a leak shows in: allocator caches (and a sanitizer's
// quarantine of freed blocks) make the resident figure climb for a while in a sound program too.
struct Memory {
    long long residentKb = 0;
    long long peakKb = 0;
    long long heapKb = 0;
};
Memory memoryNow();

// Both players' slots, each with a weapon that fits it drawn from `random`, in a shuffled order
// (what the purse cannot pay is refused in the garage): "P:SLOT=NAME" items for the shopper.
std::vector<std::string> randomShopping(engine::Random& random);

class Laps {
public:
    Laps(engine::Engine& engine, content::GarageShopper& shopper, std::uint64_t firstSeed, int count);

    // At the menu, before its first tap: seeds the game's random source and fills the shopping list.
    void begin();
    // Once the match of this lap has its result (the arena is still the scene).
    void matchOver(const std::string& result);
    // Back at the menu: prints the lap's line. True when that was the last lap.
    bool finish();
    // Game seconds since this lap began.
    double gameSeconds() const;
    int finished() const { return done_; }

private:
    engine::Engine& engine_;
    content::GarageShopper& shopper_;
    std::uint64_t firstSeed_;
    int count_;
    int done_ = 0;
    std::uint64_t seed_ = 0;
    std::string arena_, result_;
    std::uint64_t startFrame_ = 0;
    double startTime_ = 0;
    std::chrono::steady_clock::time_point startWall_;
};

}  // namespace gearbrawl::app
