// Fills the end screen: each player's score line (own score first) and "Winner", "Loser" or "Draw".
#pragma once
#include "engine/core/behaviour.h"

namespace gearbrawl {

class ShowEndScore final : public engine::Behaviour {
public:
    engine::ObjectRef player1Text, player1Score, player2Text, player2Score;
    engine::ObjectRef player1CurrentScore, player2CurrentScore;  // the match's kill-count texts

    void ShowScore();
    GB_FIELDS(ShowEndScore, player1Text, player1Score, player2Text, player2Score, player1CurrentScore,
              player2CurrentScore, ShowScore);

};

}  // namespace gearbrawl
