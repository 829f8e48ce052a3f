// The paint screen's mode buttons and size slider, passed on to one player's painter.
// GUIManager (Player 1) and GUIManager2 (Player 2) are its two classes.
#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/ui/widgets.h"
#include "paint/Painter_BrushMode.h"

namespace gearbrawl {

// The mode a mode button's value picks (0 is the decal button) and the text that shows it.
Painter_BrushMode modeForButton(int newMode);
std::string modeText(int newMode);

template <class Painter>
class PaintControls : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> guiTextMode;
    engine::Ref<engine::ui::Slider> sizeSlider;
    engine::Ref<Painter> painter;

    void SetBrushMode(int newMode) {
        if (auto* text = guiTextMode.get()) text->text = modeText(newMode);
        if (auto* p = painter.get()) p->SetBrushMode(modeForButton(newMode));
    }
    void UpdateSizeSlider() {
        auto* slider = sizeSlider.get();
        if (auto* p = painter.get(); p && slider) p->SetBrushSize(slider->value);
    }
};

}  // namespace gearbrawl
