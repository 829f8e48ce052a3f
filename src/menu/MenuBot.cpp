// Taps land through the input state like a finger's, so whatever covers a button (an advert, the
// dimming layer) takes them first.
#include "menu/MenuBot.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"

namespace gearbrawl {

namespace ui = engine::ui;

namespace {

constexpr int tapTouchId = 90;

// The screen pixel at the middle of a widget; none when it is not laid out on a shown canvas.
std::optional<engine::Vec2> centreOf(engine::GameObject& o) {
    auto node = ui::locate(o);
    if (!node || !node->canvas->isShown()) return std::nullopt;
    engine::Vec2 mid{node->rect.x + node->rect.width * 0.5f, node->rect.y + node->rect.height * 0.5f};
    return node->canvas->canvasToScreen().apply(node->toCanvas.apply(mid));
}

}  // namespace

void MenuBot::onSceneLoaded(int) { nextTap_ = time() + firstTapAfter; }

void MenuBot::update() {
    if (time() < nextTap_) return;
    nextTap_ = time() + tapEvery;
    std::vector<ui::Button*> wanted;
    for (ui::Button* b : scene().findAllOfType<ui::Button>()) {
        if (!b->isInteractable()) continue;
        bool calls = std::any_of(b->onClick.begin(), b->onClick.end(), [&](const engine::Binding& c) {
            return std::find(presses.begin(), presses.end(), c.operation) != presses.end();
        });
        if (calls) wanted.push_back(b);
    }
    if (wanted.empty()) return;
    ui::Button* pick = wanted[static_cast<std::size_t>(random().range(0, static_cast<int>(wanted.size())))];
    auto at = centreOf(pick->object());
    if (!at) return;
    engine::inputOf(engine()).holdTouch(*at, 2, tapTouchId);
    ++taps;
}

}  // namespace gearbrawl
