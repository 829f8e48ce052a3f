// The computer as a player: it drives a robot by publishing the same virtual stick axes a person's
// stick would, and fires by pressing that player's fire buttons through the UI.
#pragma once
#include "engine/core/behaviour.h"

namespace gearbrawl {

class BotDriver final : public engine::Behaviour {
public:
    bool driveP1 = false;
    bool driveP2 = false;
    float aggression = 0.8f;      // 0 ... 1: how readily it charges instead of circling
    float fireRange = 14;         // presses fire when the opponent is this close and ahead
    float fireCone = 25;          // degrees either side of straight ahead

    void awake() override { object().keepAcrossSceneLoads(); }
    void update() override;

    static constexpr auto fields = engine::fieldList(
        engine::field("driveP1", &BotDriver::driveP1), engine::field("driveP2", &BotDriver::driveP2),
        engine::field("aggression", &BotDriver::aggression), engine::field("fireRange", &BotDriver::fireRange),
        engine::field("fireCone", &BotDriver::fireCone));

private:
    struct Mind {
        float stuckFor = 0;     // seconds of throttle without moving
        float reverseFor = 0;   // seconds left of backing out
        float steerBias = 0;    // the side it circles to
        double nextFire = 0;  // game time; presses again only once later than this
    };
    void drive(int player, Mind& mind);
    Mind minds_[2];
};

}  // namespace gearbrawl
