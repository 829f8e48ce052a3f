// Player 2's colour wheel; its painter reads the colour through ColorSelector2::GetColor.
#pragma once
#include "paint/ColorWheel.h"

namespace gearbrawl {

class ColorSelector2 final : public ColorWheel {
public:
    void awake() override { registerAs(2); }
    // The registered selector's colour; a fresh selector's start colour while none is alive.
    static engine::Color GetColor(engine::Engine& engine) { return SelectorRegistry::colorOf(engine, 2); }

    GB_FIELDS(ColorSelector2, refCamera, selectorImage, outerCursor, innerCursor, finalColorSprite, finalColor,
              selectedColor, selectorAngle, innerDelta, registered, UserInputUpdate, SelectOuterColor,
              SelectInnerColor);
};

}  // namespace gearbrawl
