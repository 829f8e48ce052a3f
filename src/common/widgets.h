// The few widget operations the game's rules use on scene objects by name, in one place, so
// behaviours read like their rules ("switch the image off", "make it interactable").
#pragma once
#include <string>
#include <string_view>

namespace gearbrawl::engine {
class GameObject;
}

namespace gearbrawl::widgets {

// The image of a control is on when its image component is enabled on an active object.
bool imageOn(const engine::GameObject& control);
void setImageOn(engine::GameObject& control, bool on);
bool interactable(const engine::GameObject& button);
void setInteractable(engine::GameObject& button, bool interactable);
// The text of a text widget on the object; empty when it has none.
std::string text(const engine::GameObject& label);
void setText(engine::GameObject& label, std::string_view text);

}  // namespace gearbrawl::widgets
