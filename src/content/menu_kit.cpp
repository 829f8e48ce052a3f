// The menus' widgets: every rounded shape is drawn at its own size, so corners stay round.
#include "content/menu_kit.h"

#include <cmath>

#include "content/menu_art.h"
#include "content/menu_tuning.h"
#include "engine/core/engine.h"

namespace gearbrawl::content::menuKit {

namespace ui = engine::ui;
using engine::Color;

// Adds a child with a placed rectangle. The scene creates the object and callers get a reference
// for adding graphics and behaviours.
GameObject& widget(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot) {
    GameObject& o = parent.scene()->createObject(std::move(name), &parent);
    o.addComponent<ui::RectTransform>().place(anchor, position, size, pivot);
    return o;
}

GameObject& stretched(GameObject& parent, std::string name) {
    GameObject& o = parent.scene()->createObject(std::move(name), &parent);
    o.addComponent<ui::RectTransform>().stretch();
    return o;
}

// With catchesTouches set, the image takes part in touch tests; buttons, cards and the dimming
// layer ask for it.
ui::Image& image(GameObject& o, Color colour, std::shared_ptr<engine::Sprite> sprite, bool catchesTouches) {
    auto& img = o.addComponent<ui::Image>();
    img.color = colour;
    img.sprite = std::move(sprite);
    img.raycastTarget = catchesTouches;
    return img;
}

ui::Text& text(GameObject& o, std::string words, int size, ui::TextAnchor align, Color colour, bool bold) {
    auto& t = o.addComponent<ui::Text>();
    t.text = std::move(words);
    t.fontSize = size;
    t.alignment = align;
    t.color = colour;
    t.bold = bold;
    // Long words are not broken, so a second line needs a newline in the text, as the narrow key
    // help has.
    t.wrap = false;
    return t;
}

// Target behaviour and operation are given as strings, so the compiler does not notice when a
// method is renamed; the callers' strings must be changed along with it.
engine::Binding call(GameObject& target, std::string behaviour, std::string operation, std::string argument) {
    return engine::Binding{engine::ObjectRef(target), std::move(behaviour), std::move(operation), std::move(argument)};
}

GameObject& button(GameObject& parent, std::string name, std::string caption, Vec2 anchor, Vec2 position, Vec2 size,
                   ButtonStyle style, std::vector<engine::Binding> calls) {
    engine::Engine& e = parent.scene()->engine();
    bool primary = style == ButtonStyle::primary;
    GameObject& b = widget(parent, std::move(name), anchor, position, size);
    // The sprite is made for whole units, so a fractional size is cut: 173.5 would give a sprite
    // 173 wide.
    auto sprite = menuArt::roundedBox(e, static_cast<int>(size.x), static_cast<int>(size.y), 12);
    auto& look = image(b, primary ? menuTuning::accent : menuTuning::buttonColour, sprite, true);
    auto& button = b.addComponent<ui::Button>();
    button.targetGraphic = engine::Ref<ui::Graphic>(&look);
    button.pressedColor = primary ? Color{0.8f, 0.75f, 0.7f, 1} : Color{1.5f, 1.5f, 1.6f, 1};
    // Looked up once, while the button is built. A button made before the click object exists gets
    // no sound and no error.
    if (GameObject* click = parent.scene()->find("UI/Click")) button.onClick.push_back(call(*click, "AudioSource", "play"));
    for (auto& c : calls) button.onClick.push_back(std::move(c));
    // startButtons() finds this child by its name to change the font size and position.
    GameObject& label = widget(b, "Label", {0.5f, 0.5f}, {0, 1}, size);
    text(label, std::move(caption), primary ? 30 : 24, ui::TextAnchor::middleCenter,
         primary ? Color{0.1f, 0.06f, 0.03f, 1} : menuTuning::textColour, true);
    if (!primary) {
        // A slim accent mark at the left edge, as the start button's colour echoed.
        GameObject& mark = widget(b, "Mark", {0, 0.5f}, {10, 0}, {5, size.y * 0.46f});
        image(mark, menuTuning::accent, menuArt::roundedBox(e, 5, static_cast<int>(size.y * 0.46f), 2));
    }
    return b;
}

GameObject& card(GameObject& parent, std::string name, Vec2 size, std::string title) {
    engine::Engine& e = parent.scene()->engine();
    GameObject& c = widget(parent, std::move(name), {0.5f, 0.5f}, {0, 0}, size);
    // The background catches touches, so those between the card's own buttons do not reach what
    // lies beneath.
    image(c, menuTuning::panelColour, menuArt::roundedBox(e, static_cast<int>(size.x), static_cast<int>(size.y), 18), true);
    GameObject& band = widget(c, "Band", {0.5f, 1}, {0, -14}, {size.x - 60, 4}, {0.5f, 1});
    image(band, menuTuning::accent, menuArt::roundedBox(e, static_cast<int>(size.x - 60), 4, 2));
    // The heading covers 30 to 86 below the top edge, so a card's content has to start lower; the
    // credits and the pause hint begin at 104.
    GameObject& heading = widget(c, "Title", {0.5f, 1}, {0, -30}, {size.x - 60, 56}, {0.5f, 1});
    text(heading, std::move(title), 40, ui::TextAnchor::middleCenter, menuTuning::textColour, true);
    return c;
}

// --- behaviours ---

void GroupAlpha::start() {
    // Passing true takes in inactive children too. The list is made once, so a graphic added later
    // does not fade with the group.
    for (auto* g : object().getComponentsInChildren<ui::Graphic>(true))
        entries_.push_back({engine::Ref<ui::Graphic>(g), g->color.a});
    apply();
}

void GroupAlpha::lateUpdate() { apply(); }

void GroupAlpha::apply() {
    // Skips the walk over the graphics while the value stands still. A colour alpha changed
    // elsewhere is thus kept until the group's alpha next changes, and then overwritten from the
    // stored base.
    if (alpha == applied_) return;
    applied_ = alpha;
    // Scales the alpha each graphic started with, so translucent parts keep their proportion: the
    // logo's glow at 0.22 becomes 0.11 at half fade. Working from the base also keeps repeated
    // fades from adding up.
    for (auto& e : entries_)
        if (ui::Graphic* g = e.graphic.get()) g->color.a = e.baseAlpha * engine::clamp01(alpha);
}

// Uses unscaled time, so the turning does not depend on the game's time scale.
void Spinner::update() { object().rotate(engine::Vec3{0, 0, degreesPerSecond * clock().unscaledDeltaTime()}); }

void CogReadout::lateUpdate() {
    ui::Image* img = fill.get();
    // Rounds to the nearest whole percent, so 0.994 shows 99 and 0.995 and above can show 100 just
    // before the end. Without a fill image it reads 0.
    int percent = img ? static_cast<int>(std::lround(engine::clamp01(img->fillAmount) * 100)) : 0;
    // The text is rebuilt only when the whole number changes, not on every small step of the fill.
    if (percent == shown_) return;
    shown_ = percent;
    if (auto* t = object().getComponent<ui::Text>()) t->text = caption + "  " + std::to_string(percent) + "%";
}

}  // namespace gearbrawl::content::menuKit
