// Player 2's painter: paints the model tagged "Player2" in ColorSelector2's colour into "Robo2paint.png".
#pragma once
#include "common/tags.h"
#include "paint/CanvasPainter.h"
#include "paint/ColorSelector2.h"

namespace gearbrawl {

// The counterpart of TexturePainter, with the same field list but its own tag, file and colour
// source. PaintScreen looks this class up by its name as a string when closing, so a rename has to
// be made there too.
class TexturePainter2 final : public CanvasPainter {
public:
    std::string_view paintTag() const override { return tags::player2; }
    std::string_view fileName() const override { return "Robo2paint.png"; }
    // Reads slot 2 of the registry, so Player 1's wheel has no effect here.
    engine::Color selectorColor() override { return ColorSelector2::GetColor(engine()); }

    GB_FIELDS(TexturePainter2, UIPanel, brushCursor, brushContainer, sceneCamera, canvasCam, mode, brushSize,
              brushColor, brushCounter, MAX_BRUSH_COUNT, saving, SaveTexture, ShowCursor, SetBrushMode,
              SetBrushSize, DoAction, UpdateBrushCursor, stampCount, liveBakedTextures, canvasSize);
};

}  // namespace gearbrawl
