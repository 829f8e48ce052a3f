// Player 1's painter: paints the model tagged "Player" in ColorSelector's colour into "Robo1paint.png".
#pragma once
#include "common/tags.h"
#include "paint/CanvasPainter.h"
#include "paint/ColorSelector.h"

namespace gearbrawl {

// Supplies what sets this player's painter apart from the other: the tag, the file and the colour
// source. The colour is fetched from ColorSelector on each call, not stored here.
class TexturePainter final : public CanvasPainter {
public:
    std::string_view paintTag() const override { return tags::player1; }
    // Must differ from TexturePainter2's name, or the players would share one file.
    std::string_view fileName() const override { return "Robo1paint.png"; }
    engine::Color selectorColor() override { return ColorSelector::GetColor(engine()); }

    GB_FIELDS(TexturePainter, UIPanel, brushCursor, brushContainer, sceneCamera, canvasCam, mode, brushSize,
              brushColor, brushCounter, MAX_BRUSH_COUNT, saving, SaveTexture, ShowCursor, SetBrushMode,
              SetBrushSize, DoAction, UpdateBrushCursor, stampCount, liveBakedTextures, canvasSize);
};

}  // namespace gearbrawl
