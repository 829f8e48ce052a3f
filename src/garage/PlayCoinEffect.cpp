// The coin burst: the emitter's particle limit is the price, so a dearer weapon rains more coins.
#include "garage/PlayCoinEffect.h"

namespace gearbrawl {

void PlayCoinEffect::findCoins() {
    engine::GameObject* first = object().child(0);
    coins =
        engine::Ref<engine::ParticleSystem>(first ? first->getComponent<engine::ParticleSystem>() : nullptr);
}

void PlayCoinEffect::start() {
    findCoins();
}

void PlayCoinEffect::playEffect(int amount) {
    // A purchase in the frame the interface first shows comes before this has started.
    if (!coins) findCoins();
    engine::ParticleSystem* system = coins.get();
    if (!system) return;
    system->maxParticles = amount;
    system->play();
}

}  // namespace gearbrawl
