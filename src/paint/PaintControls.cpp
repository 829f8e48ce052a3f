// The mode buttons' table: 0 is the decal button, every other value paints.
#include "paint/PaintControls.h"

namespace gearbrawl {

Painter_BrushMode modeForButton(int newMode) {
    return newMode == 0 ? Painter_BrushMode::DECAL : Painter_BrushMode::PAINT;
}

std::string modeText(int newMode) {
    std::string colour = newMode == 0 ? "purple" : "orange";
    return "<b>Mode:</b><color=" + colour + ">" + std::string(brushModeName(modeForButton(newMode))) + "</color>";
}

}  // namespace gearbrawl
