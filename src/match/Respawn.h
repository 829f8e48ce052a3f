// Brings a destroyed robot back five seconds later at the spawn point farthest from its opponent.
#pragma once
#include <vector>

#include "engine/core/behaviour.h"

namespace gearbrawl {

class Respawn final : public engine::Behaviour {
public:
    std::vector<engine::ObjectRef> respawnPoints;  // only their x and z are used

    // `player` is the robot template to copy, `cam` the respawn camera to hide when it is back.
    void respawn(engine::ObjectRef player, engine::ObjectRef cam);
    int farSpawnPoint(engine::ObjectRef player);
    void resetPlayer(engine::ObjectRef player);
    void setButtonsVisable(const std::vector<engine::ObjectRef>& butt);

    static constexpr auto fields = engine::fieldList(
        engine::field("respawnPoints", &Respawn::respawnPoints), engine::operation("respawn", &Respawn::respawn),
        engine::operation("farSpawnPoint", &Respawn::farSpawnPoint), engine::operation("resetPlayer", &Respawn::resetPlayer));

private:
    engine::Routine Wait(int sec, engine::ObjectRef player, engine::ObjectRef cam);
    bool matchIsOver();
};

}  // namespace gearbrawl
