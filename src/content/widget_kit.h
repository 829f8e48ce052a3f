// Small builders for the interface widgets of the arena choice and the menu's pieces: anchored
// rectangles, images, labels, buttons, sliders and dropdowns in the game's look.
#pragma once
#include <string>
#include <vector>

#include "engine/core/binding.h"
#include "engine/core/scene.h"
#include "engine/ui/widgets.h"

namespace gearbrawl::content::kit {

// The game's interface colours.
inline constexpr engine::Color panelColour{0.07f, 0.08f, 0.11f, 0.88f};
inline constexpr engine::Color controlColour{0.16f, 0.18f, 0.23f, 1};
inline constexpr engine::Color accentColour{0.98f, 0.72f, 0.20f, 1};  // the gold of the match clock
inline constexpr engine::Color mutedText{0.74f, 0.77f, 0.82f, 1};

// An object with a rectangle of `size` whose pivot sits at `position` from the anchor point.
engine::GameObject& widget(engine::Scene& scene, engine::GameObject& parent, std::string name,
                           engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                           engine::Vec2 pivot = {0.5f, 0.5f});
// An object stretched over its parent, inset by the margins.
engine::GameObject& stretched(engine::Scene& scene, engine::GameObject& parent, std::string name,
                              float left = 0, float bottom = 0, float right = 0, float top = 0);
// A rounded-rectangle image (or a plain one) tinted `colour`.
engine::ui::Image& panel(engine::GameObject& o, engine::Color colour, bool rounded = true);
engine::ui::Text& label(engine::GameObject& o, std::string text, int size, engine::ui::TextAnchor align,
                        engine::Color colour = engine::Color::white());
// The menu's click sound, when the menu's "UI" is there to play it, ahead of a press's calls.
void addClick(engine::Scene& scene, engine::ui::Button& button);
// A rounded button with a centred caption that clicks and calls `onClick`.
engine::ui::Button& button(engine::Scene& scene, engine::GameObject& parent, std::string name,
                           engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, std::string caption,
                           engine::Binding onClick, engine::Color colour = controlColour, int fontSize = 22);
// A horizontal slider with a track, a gold fill and a round handle.
engine::ui::Slider& slider(engine::Scene& scene, engine::GameObject& parent, std::string name,
                           engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, float minValue,
                           float maxValue, float value);
// A dropdown showing its chosen entry, with the list opening below it.
engine::ui::Dropdown& dropdown(engine::Scene& scene, engine::GameObject& parent, std::string name,
                               engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                               std::vector<std::string> options);

}  // namespace gearbrawl::content::kit
