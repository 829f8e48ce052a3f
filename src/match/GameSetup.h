// Carries the players' weapon choices, arena choice and paint flags from the menus into the arena,
// and mounts the chosen weapons on the robots when an arena has loaded.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"

namespace gearbrawl {

class GameSetup final : public engine::Behaviour {
public:
    // Weapon templates per slot; empty = no weapon.
    engine::ObjectRef player1Front, player2Front, player1Back, player2Back;
    engine::ObjectRef player1Top, player2Top, player1Utility, player2Utility;
    // The robot roots of the current arena, found when it has loaded.
    engine::ObjectRef playerOne, playerTwo;
    std::string map;
    bool player1Painted = false;
    bool player2Painted = false;

    void awake() override;
    void onSceneLoaded(int sceneIndex) override;

    // Stores a purchase (a template) or a sale (empty) for the slot child named `location`.
    void saveWeapon(engine::ObjectRef weapon, std::string_view tag, std::string_view location);
    void equiptPlayer1(engine::ObjectRef player);
    void equiptPlayer2(engine::ObjectRef player);

    void setMap(std::string_view level) { map = std::string(level); }
    std::string getMap() const { return map; }
    void setplayer1Painted(bool painted) { player1Painted = painted; }
    void setplayer2Painted(bool painted) { player2Painted = painted; }
    bool getplayer1Painted() const { return player1Painted; }
    bool getplayer2Painted() const { return player2Painted; }

    GB_FIELDS(GameSetup, player1Front, player2Front, player1Back, player2Back, player1Top, player2Top,
              player1Utility, player2Utility, playerOne, playerTwo, map, player1Painted, player2Painted,
              saveWeapon, equiptPlayer1, equiptPlayer2, setMap, getMap, setplayer1Painted, setplayer2Painted,
              getplayer1Painted, getplayer2Painted);

private:
    // The four slot templates of one player, in mounting order front, back, top, utility.
    std::array<engine::ObjectRef*, 4> slotsOf(int player);
    void equipt(int player, engine::GameObject& robot);
    void mount(engine::GameObject& weaponTemplate, engine::GameObject& robot, std::string_view slot);
};

}  // namespace gearbrawl
