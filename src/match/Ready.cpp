// Both players share one press handler; only the names of their camera, painter and flags differ.
#include "match/Ready.h"

#include "common/names.h"
#include "engine/core/binding.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/widgets.h"
#include "match/GameSetup.h"

namespace gearbrawl {

namespace {

// A press enters through one of the two Player methods, which pass 1 or 2 to readyUp; that number
// then picks the flag, camera and painter used for the press. Turning a flag on saves the player's
// paint if there is any, swaps the button picture and ends in CheckReady, which starts the loading
// once both flags are set. Turning it off only clears the flag and swaps the picture back.
constexpr const char* cameraOf(int player) {
    return player == 1 ? "Camera (Player 1)" : "Camera (Player 2)";
}

}  // namespace

void Ready::Player1ReadyUp() {
    readyUp(1);
}
void Ready::Player2ReadyUp() {
    readyUp(2);
}

void Ready::readyUp(int player) {
    // A reference, so the assignments below change the member flag itself, which CheckReady reads.
    bool& ready = player == 1 ? playerOneReady : playerTwoReady;
    if (ready) {
        ready = false;
        showPicture(player, nonPressedReadyButton);
        return;
    }
    // Set before CheckReady runs; otherwise the second player's press would find its own flag
    // still false and nothing would load.
    ready = true;
    if (painted(player)) saveTexture(player);
    showPicture(player, pressedReadyButton);
    CheckReady();
}

void Ready::showPicture(int player, const std::shared_ptr<engine::Sprite>& picture) {
    engine::GameObject* cam = scene().find(cameraOf(player));
    engine::GameObject* button = cam ? cam->findChild("Canvas/ReadyButton") : nullptr;
    // The override: the button's own picture stays as designed.
    if (auto* image = button ? button->getComponent<engine::ui::Image>() : nullptr)
        image->overrideSprite = picture;
}

bool Ready::painted(int player) {
    engine::GameObject* o = scene().find(names::gameSetup);
    auto* setup = o ? o->getComponent<GameSetup>() : nullptr;
    if (!setup) {
        engine::log::warning("Ready: there is no \"GameSetup\": nobody counts as painted");
        return false;
    }
    return player == 1 ? setup->getplayer1Painted() : setup->getplayer2Painted();
}

void Ready::saveTexture(int player) {
    engine::GameObject* screen = (player == 1 ? painter : painter2).get();
    engine::GameObject* at = screen ? screen->findChild("_MainScene/TexturePainter") : nullptr;
    const char* painterClass = player == 1 ? "TexturePainter" : "TexturePainter2";
    // The two players' painters differ in class, so the component is looked up by the same class
    // name that the call below is bound to.
    if (!at || !at->componentByTypeName(painterClass)) {
        engine::log::warning(std::string("Ready: Player ") + (player == 1 ? "1" : "2") +
                             " has painted, but there is no " + painterClass + " to save the paint");
        return;
    }
    engine::Binding{engine::ObjectRef(at), painterClass, "SaveTexture", {}}.invoke();
}

void Ready::CheckReady() {
    if (!playerOneReady || !playerTwoReady) return;
    engine::GameObject* carrier = scene().find(names::gameSetup);
    if (!carrier) {
        engine::log::warning("Ready: there is no \"GameSetup\" to load the arena");
        return;
    }
    // Found by its class name, as a bound button would call it.
    engine::Binding{engine::ObjectRef(carrier), "levelLoadingScreen", "Load", {}}.invoke();
}

}  // namespace gearbrawl
