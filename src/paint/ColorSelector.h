// Player 1's colour wheel; its painter reads the colour through ColorSelector::GetColor.
#pragma once
#include "paint/ColorWheel.h"

namespace gearbrawl {

class ColorSelector final : public ColorWheel {
public:
    void awake() override { registerAs(1); }
    // The registered selector's colour; a fresh selector's start colour while none is alive.
    static engine::Color GetColor(engine::Engine& engine) { return SelectorRegistry::colorOf(engine, 1); }

    GB_FIELDS(ColorSelector, refCamera, selectorImage, outerCursor, innerCursor, finalColorSprite, finalColor,
              selectedColor, selectorAngle, innerDelta, registered, UserInputUpdate, SelectOuterColor,
              SelectInnerColor);
};

}  // namespace gearbrawl
