// The computer as a player: it drives a robot by publishing the same virtual stick axes a person's
// stick would, and fires by pressing that player's fire buttons through the UI.
#pragma once
#include <vector>

#include "engine/core/behaviour.h"

namespace gearbrawl {

class BotDriver final : public engine::Behaviour {
public:
    bool driveP1 = false;
    bool driveP2 = false;
    float aggression = 0.8f;      // 0 ... 1: how readily it charges instead of circling
    float fireRange = 14;         // presses fire when the opponent is this close and ahead
    float fireCone = 25;          // degrees either side of straight ahead
    // How well it plays (the level sets them): a person's reactions, aim and patience.
    float reaction = 0;           // seconds: it sees the opponent where it was this long ago
    float aimError = 0;           // degrees its idea of the opponent's bearing is off, at most
    float firePause = 0.25f;      // seconds between two rounds of presses
    float fireSlack = 0;          // fires this share beyond a weapon's range and cone (wasted shots)
    float throttle = 1;           // share of full stick it drives with
    bool avoidTraps = true;       // steers round the arena's traps
    bool leavesAfterMatch = false;  // the computer of a one-player match: gone once a non-arena scene loads

    void awake() override { object().keepAcrossSceneLoads(); }
    void update() override;
    // A bot that stops or goes lets go of the sticks: its last values would hold them otherwise.
    void onDisable() override;
    void onSceneLoaded(int sceneIndex) override;

    GB_FIELDS(BotDriver, driveP1, driveP2, aggression, fireRange, fireCone, reaction, aimError, firePause, fireSlack,
              throttle, avoidTraps, leavesAfterMatch);

    // Whether a point on the ground lies in (or within `margin` of) a trap it knows.
    bool inKnownTrap(engine::Vec3 point, float margin);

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
        engine::Vec3 seen;        // where it believes the opponent is
        double seenAt = -100;     // game time it last looked
        float aimOffset = 0;      // degrees its belief is off the true bearing
        std::vector<engine::Vec3> path;  // corners on the navigation mesh toward the opponent
        double pathAt = -100;     // game time the path was planned
        engine::Vec3 roamTo;      // where it heads while the opponent is away
    };
    // A trap's ground area, as an axis-aligned box in x and z.
    struct TrapArea {
        float minX, maxX, minZ, maxZ;
    };
    void drive(int player, Mind& mind);
    // The stick for this frame: chase the opponent, round the props in the way.
    engine::Vec2 steer(const engine::GameObject& self, float angle, float dist, Mind& mind);
    // Free distance along the ground from just outside `self`'s hull, `degrees` off its heading,
    // up to `range`; only props that never move count (robots and projectiles do not stay), and
    // the traps it knows.
    float clearAhead(const engine::GameObject& self, float degrees, float range);
    // Whether the weapon mounted in a slot can hit or help now (its BotHint; the slot's plain rule
    // for a weapon without one).
    bool wantsToFire(const engine::GameObject& self, engine::Vec3 target, int slot, float angle, float dist);
    bool lineOfFire(engine::Vec3 start, engine::Vec3 target);
    // Where to head for: the opponent as it believes it to be, or the next corner of a path on
    // the navigation mesh when a wall stands between them.
    engine::Vec3 waypoint(const engine::GameObject& self, engine::Vec3 target, Mind& mind);
    void look(const engine::GameObject& other, Mind& mind);
    void roam(const engine::GameObject& self, Mind& mind);
    void learnTraps();
    float trapDepth(engine::Vec3 point, float margin);
    float clearOfTraps(const engine::GameObject& self, float degrees, float range);
    bool shotIncoming(const engine::GameObject& self, float range);
    float openHeading(const engine::GameObject& self, float aim, float range, Mind& mind);
    void watchForPins(const engine::GameObject& self, float angle, float dist, float throttle, Mind& mind);
    void getOut(const engine::GameObject& self, float angle, bool fromOpponent, float pushing, Mind& mind);
    Mind minds_[2];
    static float depthIn(const TrapArea& area, engine::Vec3 point, float margin);
    std::vector<TrapArea> traps_;
    std::vector<TrapArea> near_;  // the traps within reach of the robot being steered
    bool trapsKnown_ = false;
};

}  // namespace gearbrawl
