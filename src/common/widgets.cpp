// Widget operations over the engine's UI components.
#include "common/widgets.h"

#include "engine/ui/widgets.h"

namespace gearbrawl::widgets {

// No Image counts as off, and so does an enabled image under an inactive parent, since
// activeInHierarchy takes the ancestors into account.
bool imageOn(const engine::GameObject& control) {
    auto* image = control.getComponent<engine::ui::Image>();
    return image && image->enabled() && control.activeInHierarchy();
}

// Changes only the component's own flag, so imageOn still answers false afterwards if the object
// is inactive.
void setImageOn(engine::GameObject& control, bool on) {
    if (auto* image = control.getComponent<engine::ui::Image>()) image->setEnabled(on);
}

bool interactable(const engine::GameObject& button) {
    auto* s = button.getComponent<engine::ui::Selectable>();
    return s && s->interactable;
}

void setInteractable(engine::GameObject& button, bool on) {
    if (auto* s = button.getComponent<engine::ui::Selectable>()) s->interactable = on;
}

std::string text(const engine::GameObject& label) {
    auto* t = label.getComponent<engine::ui::Text>();
    return t ? t->text : std::string();
}

// Copies the view into the widget, so the caller's buffer may go away after the call.
void setText(engine::GameObject& label, std::string_view text) {
    if (auto* t = label.getComponent<engine::ui::Text>()) t->text = std::string(text);
}

}  // namespace gearbrawl::widgets
