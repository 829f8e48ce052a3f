// Brings a destroyed robot back five seconds later at the spawn point farthest from its opponent.
#pragma once
#include <vector>

#include "engine/core/behaviour.h"

namespace gearbrawl {

class Respawn final : public engine::Behaviour {
public:
    std::vector<engine::ObjectRef> respawnPoints;  // only their x and z are used
    // Along the ground, a point this close to where the other robot is due back is taken: two
    // robots that die close together never come back on top of each other.
    float clearance = 4;

    // `player` is the robot template to copy, `cam` the respawn camera to hide when it is back.
    void respawn(engine::ObjectRef player, engine::ObjectRef cam);
    int farSpawnPoint(engine::ObjectRef player);
    void resetPlayer(engine::ObjectRef player);
    void setButtonsVisable(const std::vector<engine::ObjectRef>& butt);

    GB_FIELDS(Respawn, respawnPoints, clearance, respawn, farSpawnPoint, resetPlayer);

private:
    // Where a player's robot is due back, and until when (game time); one per player.
    struct Comeback {
        engine::Vec3 at;
        double until = -1;
    };
    Comeback comebacks_[2];

    engine::Routine Wait(int sec, engine::ObjectRef player, engine::ObjectRef cam);
    bool matchIsOver();
    int freePointNearest(int choice, const Comeback& other);
};

}  // namespace gearbrawl
