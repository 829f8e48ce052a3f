// Player 2's paint controls, driving TexturePainter2.
#pragma once
#include "paint/PaintControls.h"
#include "paint/TexturePainter2.h"

namespace gearbrawl {

class GUIManager2 final : public PaintControls<TexturePainter2> {
public:
    GB_FIELDS(GUIManager2, guiTextMode, sizeSlider, painter, SetBrushMode, UpdateSizeSlider);
};

}  // namespace gearbrawl
