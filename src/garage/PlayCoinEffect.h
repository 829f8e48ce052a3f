// On the player's "coin image": a burst of coin particles after a purchase, as many as it cost.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/particles/particles.h"

namespace gearbrawl {

class PlayCoinEffect final : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> coins;  // the particle system of the first child

    void start() override;
    void playEffect(int amount);

    GB_FIELDS(PlayCoinEffect, coins, playEffect);

private:
    void findCoins();
};

}  // namespace gearbrawl
