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

    static constexpr auto fields = engine::fieldList(
        engine::field("robot1", &Deathmatch::robot1), engine::field("robot2", &Deathmatch::robot2),
        engine::field("timeLimit", &Deathmatch::timeLimit), engine::field("countdownTime", &Deathmatch::countdownTime),
        engine::field("player1Score", &Deathmatch::player1Score), engine::field("player2Score", &Deathmatch::player2Score),
        engine::field("timePercent", &Deathmatch::timePercent), engine::field("timeBar", &Deathmatch::timeBar),
        engine::field("player1KillUI", &Deathmatch::player1KillUI),
        engine::field("player2KillUI", &Deathmatch::player2KillUI),
        engine::field("Player1RespawnCam", &Deathmatch::Player1RespawnCam),
        engine::field("Player2RespawnCam", &Deathmatch::Player2RespawnCam),
        engine::field("endScreen", &Deathmatch::endScreen), engine::field("gameOverBool", &Deathmatch::gameOverBool),
        engine::field("explode", &Deathmatch::explode), engine::operation("playerDead", &Deathmatch::playerDead),
        engine::operation("isGameOver", &Deathmatch::isGameOver), engine::operation("setTimeLimit", &Deathmatch::setTimeLimit),
        engine::operation("checkWinCondition", &Deathmatch::checkWinCondition),
        engine::operation("CountDown", &Deathmatch::CountDown), engine::operation("GameOver", &Deathmatch::GameOver));

private:
    engine::Routine wait(int time);
    engine::Routine nextlevel();
};

}  // namespace gearbrawl
