// One timed deathmatch: the clock and its bar, the scores, deaths and respawns, and game over.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"

namespace gearbrawl {

class Deathmatch final : public engine::Behaviour {
public:
    engine::ObjectRef robot1, robot2;  // robot templates copied at a respawn
    int timeLimit = 0;
    float countdownTime = 0;
    int player1Score = 0;
    int player2Score = 0;
    float timePercent = 0;
    engine::ObjectRef timeBar;
    engine::ObjectRef player1KillUI, player2KillUI;  // kill-count texts, starting as "0"
    engine::ObjectRef Player1RespawnCam, Player2RespawnCam;
    engine::ObjectRef endScreen;
    bool gameOverBool = false;
    std::shared_ptr<engine::AudioClip> explode;  // death sound, played on this object's audio source

    void start() override;

    void playerDead(engine::ObjectRef player);
    bool isGameOver() const { return gameOverBool; }
    void setTimeLimit(int time) { timeLimit = time; }
    void checkWinCondition();
    void CountDown();
    void hideButtons(const std::vector<engine::ObjectRef>& buttons);
    void GameOver();
    void preventSpawn();

    // Where game over sends the players: the start menu. One place, so the flow can change here.
    static std::string_view afterMatchScene();

    GB_FIELDS(Deathmatch, robot1, robot2, timeLimit, countdownTime, player1Score, player2Score, timePercent,
              timeBar, player1KillUI, player2KillUI, Player1RespawnCam, Player2RespawnCam, endScreen,
              gameOverBool, explode, playerDead, isGameOver, setTimeLimit, checkWinCondition, CountDown,
              GameOver);

private:
    engine::Routine wait(int time);
    engine::Routine nextlevel();
};

}  // namespace gearbrawl
