// The paint screen's open and close steps, in the order the garage relies on.
#include "paint/PaintScreen.h"

#include "common/names.h"
#include "common/tags.h"
#include "engine/core/binding.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "match/GameSetup.h"

namespace gearbrawl {

namespace {

// Switches between the garage and one player's paint screen, with the active state of the painter
// object as the only record of which is open. Opening swaps the interface lists, shows the screen,
// sets the material and flags the player in GameSetup; closing swaps back, saves the texture,
// moves the view and hides the screen last. The robot's tag decides which player's flag, painter
// class and target are used.
void setEach(const std::vector<engine::ObjectRef>& list, bool active) {
    for (const auto& ref : list)
        if (engine::GameObject* o = ref.get()) o->setActive(active);
}

}  // namespace

bool PaintScreen::forPlayer1() const {
    engine::GameObject* r = robot.get();
    // An empty robot reference gives false, so the callers then take the Player 2 path.
    return r && r->hasTag(tags::player1);
}

void PaintScreen::openPainter() {
    engine::GameObject* screen = painter.get();
    if (!screen || screen->activeSelf()) return;
    hideObjects();
    screen->setActive(true);
    setPaintMaterial();
    engine::GameObject* carrier = scene().find(names::gameSetup);
    auto* setup = carrier ? carrier->getComponent<GameSetup>() : nullptr;
    if (!setup) {
        engine::log::warning("PaintScreen: there is no \"GameSetup\": the paint will not reach the arena");
        return;
    }
    // The flag is set on opening, so it counts even if the player closes the screen without
    // placing a stamp.
    if (forPlayer1())
        setup->setplayer1Painted(true);
    else
        setup->setplayer2Painted(true);
}

void PaintScreen::closePainter() {
    engine::GameObject* screen = painter.get();
    if (!screen || !screen->activeSelf()) return;
    showObjects();
    const bool one = forPlayer1();
    const char* painterClass = one ? "TexturePainter" : "TexturePainter2";
    engine::GameObject* at = screen->findChild("_MainScene/TexturePainter");
    // The save is called by class and method name, so renaming either in the painters must be
    // matched here. It runs before the screen is switched off below.
    if (at && at->componentByTypeName(painterClass))
        engine::Binding{engine::ObjectRef(at), painterClass, "SaveTexture", {}}.invoke();
    else
        engine::log::warning(std::string("PaintScreen: no ") + painterClass + " under " + screen->name());
    if (engine::GameObject* target = scene().find(one ? "downTarget" : "downTarget2")) {
        // The root is moved, not this object, so everything beneath it travels along.
        engine::GameObject& top = object().root();
        top.setPosition(target->position());
        top.setRotation(target->rotation());
    }
    screen->setActive(false);
}

void PaintScreen::hideObjects() {
    setEach(thingsToHide, false);
    setEach(thingsToShow, true);
}

void PaintScreen::showObjects() {
    setEach(thingsToHide, true);
    setEach(thingsToShow, false);
}

void PaintScreen::setPaintMaterial() {
    engine::GameObject* r = robot.get();
    auto* renderer = r ? r->getComponent<engine::MeshRenderer>() : nullptr;
    if (renderer && paintMaterial) renderer->setSharedMaterial(paintMaterial);
}

}  // namespace gearbrawl
