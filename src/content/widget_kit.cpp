// The widgets share one look: dark rounded plates, light text, gold for what is chosen.
#include "content/widget_kit.h"

#include "content/textures.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace gearbrawl::content::kit {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Builds interface objects in the scene by layering small steps. The widget and stretched
// functions create a child with a placed rectangle, panel and label put an image or text on an
// object, and button, slider and dropdown combine these into working controls. The composite
// builders return the control's component rather than its object, so a caller can go on adjusting
// it. Nothing is kept here between calls.
GameObject& widget(engine::Scene& scene, GameObject& parent, std::string name, Vec2 anchor, Vec2 position,
                   Vec2 size, Vec2 pivot) {
    GameObject& o = scene.createObject(std::move(name), &parent);
    o.addComponent<ui::RectTransform>().place(anchor, position, size, pivot);
    return o;
}

GameObject& stretched(engine::Scene& scene, GameObject& parent, std::string name, float left, float bottom,
                      float right, float top) {
    GameObject& o = scene.createObject(std::move(name), &parent);
    o.addComponent<ui::RectTransform>().stretch(left, bottom, right, top);
    return o;
}

// The rounded sprite is obtained through the object's engine; with `rounded` false no sprite is
// assigned and only the tint is set.
ui::Image& panel(GameObject& o, Color colour, bool rounded) {
    auto& img = o.addComponent<ui::Image>();
    img.color = colour;
    if (rounded) img.sprite = engine::Sprite::create(textures::uiRounded(*o.engine()));
    return img;
}

ui::Text& label(GameObject& o, std::string text, int size, ui::TextAnchor align, Color colour) {
    auto& t = o.addComponent<ui::Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.alignment = align;
    t.color = colour;
    t.wrap = false;
    return t;
}

// The lookup happens once, at this call: a button built while the scene has no "UI/Click" gets no
// sound binding, and its other calls are unaffected.
void addClick(engine::Scene& scene, ui::Button& button) {
    if (GameObject* click = scene.find("UI/Click"))
        button.onClick.insert(button.onClick.begin(),
                              engine::Binding{engine::ObjectRef(click), "AudioSource", "play", {}});
}

ui::Button& button(engine::Scene& scene, GameObject& parent, std::string name, Vec2 anchor, Vec2 position,
                   Vec2 size, std::string caption, engine::Binding onClick, Color colour, int fontSize) {
    GameObject& b = widget(scene, parent, std::move(name), anchor, position, size);
    panel(b, colour);
    auto& button = b.addComponent<ui::Button>();
    button.onClick.push_back(std::move(onClick));
    // Runs after the caller's binding is pushed, yet inserts at the front, so the list ends up as
    // click sound, then `onClick`.
    addClick(scene, button);
    GameObject& text = stretched(scene, b, "Label");
    auto& t = label(text, std::move(caption), fontSize, ui::TextAnchor::middleCenter);
    t.bold = true;
    return button;
}

ui::Slider& slider(engine::Scene& scene, GameObject& parent, std::string name, Vec2 anchor, Vec2 position,
                   Vec2 size, float minValue, float maxValue, float value) {
    GameObject& s = widget(scene, parent, std::move(name), anchor, position, size);
    // The track catches the touches over the whole slider; it is drawn as a thin bar.
    auto& hit = s.addComponent<ui::Image>();
    // Alpha 0 keeps this image unseen; the track, fill and knob turn their raycastTarget off,
    // leaving it the only touch target built here.
    hit.color = Color{0, 0, 0, 0};
    GameObject& track = widget(scene, s, "Background", {0.5f, 0.5f}, {0, 0}, {size.x, 12});
    // Replaces the fixed placement just made: anchored from the left to the right edge with no
    // extra width, the track follows the slider's width and stays 12 high.
    track.getComponent<ui::RectTransform>()->anchorMin = {0, 0.5f};
    track.getComponent<ui::RectTransform>()->anchorMax = {1, 0.5f};
    track.getComponent<ui::RectTransform>()->sizeDelta = {0, 12};
    panel(track, controlColour).raycastTarget = false;
    GameObject& fillArea = stretched(scene, track, "Fill Area");
    GameObject& fill = stretched(scene, fillArea, "Fill");
    panel(fill, accentColour).raycastTarget = false;
    // Insets each end by half the knob's width, so the knob stays inside at both limits. For a 300
    // by 40 slider its centre runs from 20 to 280, its edges from 0 to 300.
    GameObject& handleArea = stretched(scene, s, "Handle Slide Area", size.y * 0.5f, 0, size.y * 0.5f, 0);
    // The slider sets the handle's anchors to its value, top to bottom: it keeps only its width.
    GameObject& handle = widget(scene, handleArea, "Handle", {0, 0.5f}, {0, 0}, {size.y, 0});
    auto& knob = handle.addComponent<ui::Image>();
    knob.sprite = engine::Sprite::create(textures::uiCircle(*s.engine()));
    knob.raycastTarget = false;
    auto& sl = s.addComponent<ui::Slider>();
    sl.minValue = minValue;
    sl.maxValue = maxValue;
    // The limits and both rectangles are in place before the value is set and the visuals synced,
    // as those steps depend on them.
    sl.fillRect = engine::ObjectRef(fill);
    sl.handleRect = engine::ObjectRef(handle);
    sl.setValue(value);
    sl.syncVisuals();
    return sl;
}

ui::Dropdown& dropdown(engine::Scene& scene, GameObject& parent, std::string name, Vec2 anchor, Vec2 position,
                       Vec2 size, std::vector<std::string> options) {
    GameObject& d = widget(scene, parent, std::move(name), anchor, position, size);
    panel(d, controlColour);
    // The right margin of 44 clears the arrow, which is 24 wide and centred 22 from the edge, so
    // it covers 10 to 34.
    GameObject& caption = stretched(scene, d, "Label", 18, 0, 44, 0);
    // Copies the first entry, so it must come before `options` is moved into the dropdown below;
    // an empty list gives an empty caption.
    label(caption, options.empty() ? std::string() : options.front(), 22, ui::TextAnchor::middleLeft);
    GameObject& arrow = widget(scene, d, "Arrow", {1, 0.5f}, {-22, 0}, {24, 24});
    label(arrow, "\u25BC", 16, ui::TextAnchor::middleCenter, accentColour).bold = true;
    auto& dd = d.addComponent<ui::Dropdown>();
    dd.options = std::move(options);
    dd.captionText = engine::ObjectRef(caption);
    dd.itemHighlight = Color{0.55f, 0.40f, 0.10f, 1};
    dd.setValue(0);
    return dd;
}

}  // namespace gearbrawl::content::kit
