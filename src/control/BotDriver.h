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

    GB_FIELDS(BotDriver, driveP1, driveP2, aggression, fireRange, fireCone);

private:
    struct Mind {
        engine::Vec3 checkpoint;  // where it last made headway
        float sinceHeadway = 0;   // seconds of trying to move since then
        float closeFor = 0;       // seconds spent grappling with the opponent
        float reverseFor = 0;     // seconds left of getting out of a pin
        float outward = -1;       // getting out: -1 backs out, +1 drives out forward
        double lastOut = -100;    // game time it last started getting out
        float steerBias = 0;      // the side it circles to
        float detourSide = 0;     // +1 right, -1 left: the way round props it leans to
        double nextFire = 0;      // game time; presses again only once later than this
    };
    void drive(int player, Mind& mind);
    // The stick for this frame: chase the opponent, round the props in the way.
    engine::Vec2 steer(const engine::GameObject& self, float angle, float dist, Mind& mind);
    // Free distance along the ground from just outside `self`'s hull, `degrees` off its heading,
    // up to `range`; only props that never move count (robots and projectiles do not stay).
    float clearAhead(const engine::GameObject& self, float degrees, float range);
    // Whether the weapon mounted in a slot can hit or help now (its BotHint; the slot's plain rule
    // for a weapon without one).
    bool wantsToFire(const engine::GameObject& self, const engine::GameObject& other, int slot, float angle,
                     float dist);
    bool lineOfFire(const engine::GameObject& from, const engine::GameObject& to);
    bool shotIncoming(const engine::GameObject& self, float range);
    float openHeading(const engine::GameObject& self, float aim, float range, Mind& mind);
    void watchForPins(const engine::GameObject& self, float angle, float dist, float throttle, Mind& mind);
    void getOut(const engine::GameObject& self, float angle, bool fromOpponent, float pushing, Mind& mind);
    Mind minds_[2];
};

}  // namespace gearbrawl
