// Per player, the on-screen controls that were visible when the arena started: the match hides
// them while that player's robot is absent and the respawn shows them again.
#pragma once
#include <vector>

#include "engine/core/behaviour.h"

namespace gearbrawl {

class ButtonArray final : public engine::Behaviour {
public:
    static constexpr std::size_t maxControls = 6;
    std::vector<engine::ObjectRef> player1Buttons;
    std::vector<engine::ObjectRef> player2Buttons;
    std::vector<engine::ObjectRef> bArray1;
    std::vector<engine::ObjectRef> bArray2;

    GB_FIELDS(ButtonArray, player1Buttons, player2Buttons, bArray1, bArray2);

    void start() override;
    const std::vector<engine::ObjectRef>& getPlayer1Buttons() const { return bArray1; }
    const std::vector<engine::ObjectRef>& getPlayer2Buttons() const { return bArray2; }
};

}  // namespace gearbrawl
