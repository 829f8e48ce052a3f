// The painted flag decides whether the file is looked at: a file from an earlier run is not used.
#include "paint/ApplyPaint.h"

#include "common/names.h"
#include "common/tags.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "match/GameSetup.h"
#include "paint/PaintFile.h"

namespace gearbrawl {

void ApplyPaint::start() {
    const bool one = object().hasTag(tags::player1);
    engine::GameObject* carrier = scene().find(names::gameSetup);
    auto* setup = carrier ? carrier->getComponent<GameSetup>() : nullptr;
    if (!setup) {
        // A robot shown outside the match (a bare test robot, a display) has no setup to ask.
        if (names::isArenaScene(scene().currentIndex()))
            engine::log::warning("ApplyPaint: there is no \"GameSetup\": " + object().name() + " keeps its look");
        return;
    }
    if (one && setup->getplayer1Painted()) applyPaint("Robo1paint.png");
    if (!one && setup->getplayer2Painted()) applyPaint("Robo2paint.png");
}

void ApplyPaint::applyPaint(std::string_view location) {
    auto texture = paintFile::load(paintFile::pathOf(location));
    if (!texture) return;
    auto* renderer = object().getComponent<engine::MeshRenderer>();
    if (!renderer) return;
    renderer->material().setMainTexture(std::move(texture));
}

}  // namespace gearbrawl
