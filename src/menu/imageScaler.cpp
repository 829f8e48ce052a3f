// Sizes the object's interface rectangle once, before its first frame.
#include "menu/imageScaler.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"

namespace gearbrawl {

void imageScaler::start() {
    const engine::Vec2 screen = engine::inputOf(engine()).screenSize();
    width = screen.x;
    height = screen.y;
    const float d = std::sqrt(width * width + height * height);
    if (auto* rect = object().getComponent<engine::ui::RectTransform>()) rect->sizeDelta = {d, d};
}

}  // namespace gearbrawl
