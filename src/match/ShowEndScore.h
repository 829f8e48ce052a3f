// Fills the end screen: each player's score line (own score first) and "Winner", "Loser" or "Draw".
#pragma once
#include "engine/core/behaviour.h"

namespace gearbrawl {

class ShowEndScore final : public engine::Behaviour {
public:
    engine::ObjectRef player1Text, player1Score, player2Text, player2Score;
    engine::ObjectRef player1CurrentScore, player2CurrentScore;  // the match's kill-count texts

    void ShowScore();
    static constexpr auto fields = engine::fieldList(
        engine::field("player1Text", &ShowEndScore::player1Text), engine::field("player1Score", &ShowEndScore::player1Score),
        engine::field("player2Text", &ShowEndScore::player2Text), engine::field("player2Score", &ShowEndScore::player2Score),
        engine::field("player1CurrentScore", &ShowEndScore::player1CurrentScore),
        engine::field("player2CurrentScore", &ShowEndScore::player2CurrentScore),
        engine::operation("ShowScore", &ShowEndScore::ShowScore));

};

}  // namespace gearbrawl
