// The widget kit of the menus and loading screens: panels, buttons and labels in one look, and
// the small behaviours their animations drive.
#pragma once
#include <string>
#include <vector>

#include "engine/core/binding.h"
#include "engine/core/scene.h"
#include "engine/ui/ui.h"

namespace gearbrawl::content::menuKit {

using engine::GameObject;
using engine::Vec2;

GameObject& widget(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                   Vec2 pivot = {0.5f, 0.5f});
// Fills its parent's rectangle.
GameObject& stretched(GameObject& parent, std::string name);
engine::ui::Image& image(GameObject& o, engine::Color colour, std::shared_ptr<engine::Sprite> sprite = nullptr,
                         bool catchesTouches = false);
engine::ui::Text& text(GameObject& o, std::string words, int size, engine::ui::TextAnchor align, engine::Color colour,
                       bool bold = false);

enum class ButtonStyle { primary, secondary };
// A rounded button with a centred caption; `calls` run in order on a press, after the click sound.
GameObject& button(GameObject& parent, std::string name, std::string caption, Vec2 anchor, Vec2 position, Vec2 size,
                   ButtonStyle style, std::vector<engine::Binding> calls);
// A titled card centred in its parent (the options, credits and pause panels).
GameObject& card(GameObject& parent, std::string name, Vec2 size, std::string title);

// A binding of a button press.
engine::Binding call(GameObject& target, std::string behaviour, std::string operation, std::string argument = {});

// Scales the alpha of every graphic below its object by `alpha` (the fades animate it).
class GroupAlpha final : public engine::Behaviour {
public:
    float alpha = 1;
    GB_FIELDS(GroupAlpha, alpha);

    void start() override;
    void lateUpdate() override;

private:
    void apply();
    struct Entry {
        engine::Ref<engine::ui::Graphic> graphic;
        float baseAlpha;
    };
    std::vector<Entry> entries_;
    float applied_ = -1;
};

// Turns its object about the screen's axis, in wall time, so it turns on while the game is paused.
class Spinner final : public engine::Behaviour {
public:
    float degreesPerSecond = -20;
    GB_FIELDS(Spinner, degreesPerSecond);
    void update() override;
};

// Writes the loading indicator's fill as a percentage into the text on its object.
class CogReadout final : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> fill;
    std::string caption = "LOADING";
    GB_FIELDS(CogReadout, fill, caption);
    void lateUpdate() override;

private:
    int shown_ = -1;
};

}  // namespace gearbrawl::content::menuKit
