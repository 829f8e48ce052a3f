// A fire pipe (a steam vent, a gas flare, a flame jet): bursts for exactly one second after a
// random whole number of seconds; a hull in the burst is burnt once per interval, the interval
// shared by every robot.
#pragma once
#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/core/behaviour.h"
#include "engine/physics/physics.h"

namespace gearbrawl {

class Firepipe final : public engine::Behaviour {
public:
    int minWaitTime = 2;  // seconds, the smallest pause
    int maxWaitTime = 5;  // seconds, excluded
    engine::Ref<engine::AudioSource> source;  // taken before the first frame
    std::shared_ptr<engine::AudioClip> sound;  // at the start of each burst
    float damage = 10;
    double timeTillHit = 0;  // the next game time a burn is allowed, shared by every robot
    float damageSpeed = 1;   // seconds between two burns
    // The pipe's own random pauses, so its rhythm neither shifts nor follows the rest of the game's
    // random draws (the bots' choices); pipes side by side get different seeds.
    int seed = 1;

    // State: the game time the coming burst starts, so the arena can warn of it.
    double nextBurst = 0;
    bool burning = false;

    static constexpr double burstSeconds = 1;

    void start() override;
    // Restarts the pipe's random pauses from `seed`.
    void reseed() { random_.seed(static_cast<std::uint64_t>(seed)); }
    // A pause in whole seconds from minWaitTime up to maxWaitTime - 1; minWaitTime when the range is empty.
    int drawPause();
    void onTriggerStay(engine::Collider& other) override;

    GB_FIELDS(Firepipe, minWaitTime, maxWaitTime, source, sound, damage, timeTillHit, damageSpeed, seed, nextBurst,
              burning, reseed);

private:
    engine::Routine sprayFire(int pause);
    void setBurning(bool on);
    engine::Random random_;
};

}  // namespace gearbrawl
