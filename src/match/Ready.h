// The garage's two ready buttons: each toggles its player's readiness and picture, saves a painted
// player's texture, and once both players are ready the chosen arena starts loading.
#pragma once
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/render/renderer.h"

namespace gearbrawl {

class Ready final : public engine::Behaviour {
public:
    bool playerOneReady = false;
    bool playerTwoReady = false;
    std::shared_ptr<engine::Sprite> pressedReadyButton;     // designer-set: while its player is ready
    std::shared_ptr<engine::Sprite> nonPressedReadyButton;  // designer-set: while not
    engine::ObjectRef painter;                              // Player 1's paint screen
    engine::ObjectRef painter2;                             // Player 2's paint screen

    void Player1ReadyUp();
    void Player2ReadyUp();
    void CheckReady();

    // The pictures by name, for the console.
    std::string pressedPicture() const { return pressedReadyButton ? pressedReadyButton->name : "null"; }
    std::string nonPressedPicture() const {
        return nonPressedReadyButton ? nonPressedReadyButton->name : "null";
    }

    GB_FIELDS(Ready, playerOneReady, playerTwoReady, painter, painter2, Player1ReadyUp, Player2ReadyUp,
              CheckReady, pressedPicture, nonPressedPicture);

private:
    void readyUp(int player);
    void showPicture(int player, const std::shared_ptr<engine::Sprite>& picture);
    bool painted(int player);
    void saveTexture(int player);
};

}  // namespace gearbrawl
