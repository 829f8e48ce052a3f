// Player 1's paint controls, driving TexturePainter.
#pragma once
#include "paint/PaintControls.h"
#include "paint/TexturePainter.h"

namespace gearbrawl {

class GUIManager final : public PaintControls<TexturePainter> {
public:
    GB_FIELDS(GUIManager, guiTextMode, sizeSlider, painter, SetBrushMode, UpdateSizeSlider);
};

}  // namespace gearbrawl
