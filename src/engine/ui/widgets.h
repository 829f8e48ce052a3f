// The widgets: image, text, button, slider, dropdown and on-screen stick. Each is a component on
// a scene object below a canvas. Controls call their bound operations (engine::Binding) when a
// person uses them: a button on a press, a slider or dropdown when a person changes its value
// (never when code sets the value).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/binding.h"
#include "engine/render/overlay.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"

namespace gearbrawl::engine::ui {

// Something drawn on a canvas. raycastTarget: it catches touches (and hides what lies below).
class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    // Adds its quads in screen pixels; `tint` is the look of the control it belongs to.
    virtual void draw(const UiNode& node, const Affine2& toScreen, Color tint, std::vector<OverlayQuad>& out) = 0;
};

enum class ImageType { simple = 0, filled = 1 };
enum class FillMethod { horizontal = 0, vertical = 1, radial360 = 2 };

// A picture (or plain colour) over its rectangle. Filled images show a fraction of it: from the
// left (fillOrigin 0) or right (1), from the bottom (0) or top (1), or round from the top.
// On/off is the component's enabled flag.
class Image final : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Sprite> overrideSprite;  // shown instead of `sprite` while set
    ImageType type = ImageType::simple;
    FillMethod fillMethod = FillMethod::horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;

    GB_FIELDS(Image, color, raycastTarget, type, fillMethod, fillOrigin, fillAmount, fillClockwise,
              preserveAspect);

    const std::shared_ptr<Sprite>& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
    void draw(const UiNode& node, const Affine2& toScreen, Color tint, std::vector<OverlayQuad>& out) override;
};

// Text in its rectangle: TrueType glyphs, rich-text tags <b> and <color=...>, alignment,
// wrapping and best fit. Text does not catch touches unless asked to.
class Text final : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::upperLeft;
    bool richText = true;
    bool wrap = true;
    bool verticalOverflow = false;
    bool bestFit = false;
    int minSize = 10, maxSize = 40;
    float lineSpacing = 1;
    bool bold = false;

    GB_FIELDS(Text, text, color, fontSize, alignment, richText, wrap, verticalOverflow, bestFit, minSize,
              maxSize, lineSpacing, bold, raycastTarget);

    // What a person reads: the text without its tags.
    std::string plainText() const;
    TextSettings settings() const;
    // The laid-out glyphs for a box (cached while nothing changes).
    const TextLayout& layoutFor(Vec2 box, float pixelsPerUnit);
    void draw(const UiNode& node, const Affine2& toScreen, Color tint, std::vector<OverlayQuad>& out) override;

private:
    struct Cache {
        std::string text;
        TextSettings settings;
        Vec2 box;
        float pixelsPerUnit = 0;
        std::uint64_t generation = 0;
        TextLayout layout;
    };
    Cache cache_;
};

// What a control hears from the event dispatcher: the touch, where it is in the control's own
// units (origin at its pivot) and in screen pixels.
struct PointerEvent {
    int touchId = 0;
    Vec2 screen;
    Vec2 local;
    UiNode node;
};

// A control: interactable flag, the tint of its look, and pointer handling. A control takes
// touches over its own rectangle while it is interactable and its look (its graphic, when it has
// one) is on; otherwise touches pass through it to what lies beneath.
class Selectable : public Behaviour {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // tinted by the control's state; empty: the graphic on its object
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};

    bool isInteractable() const { return interactable && isActiveAndEnabled(); }
    bool isPressed() const { return pressCount_ > 0; }
    // The tint its graphic is drawn with now.
    Color tint() const;
    Graphic* graphic() const;

    // --- from the event dispatcher ---
    virtual void pointerDown(const PointerEvent&) {}
    virtual void pointerDrag(const PointerEvent&) {}
    // `inside`: the touch ended over this control.
    virtual void pointerUp(const PointerEvent&, bool /*inside*/) {}

private:
    friend class UiSystem;
    int pressCount_ = 0;
};

// Calls its bound operations when pressed: a touch that goes down and comes up on it, a
// keyboard or controller shortcut (a virtual button name), or the console's `press`.
class Button final : public Selectable {
public:
    std::vector<Binding> onClick;
    std::string shortcut;  // virtual button that presses it ("P1 Fire1"); empty for none
    // Calls made from code on each press (the showcase, tests); not copied as data.
    std::vector<std::function<void()>> clickListeners;

    GB_FIELDS(Button, interactable, onClick, shortcut);

    // A person's press: calls every bound operation and listener. False when it is not interactable.
    bool press();
    void pointerUp(const PointerEvent& e, bool inside) override;
};

enum class SliderDirection { leftToRight = 0, rightToLeft = 1, bottomToTop = 2, topToBottom = 3 };

// A value between minValue and maxValue, set by dragging along the slider. Its fill and handle
// (child objects with RectTransforms) follow the value.
class Slider final : public Selectable {
public:
    float minValue = 0, maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::leftToRight;
    ObjectRef fillRect, handleRect;
    std::vector<Binding> onValueChanged;  // the new value is the argument

    GB_FIELDS(Slider, interactable, minValue, maxValue, value, wholeNumbers, direction, fillRect, handleRect,
              onValueChanged);

    // Code sets the value: clamped (and rounded for whole numbers), nothing is called.
    void setValue(float v);
    // A person sets the value: the bound operations are called when it changed.
    bool setValueByPerson(float v);
    float normalizedValue() const;
    // Moves the fill and handle to the value (drawing does this every frame).
    void syncVisuals();

    void pointerDown(const PointerEvent& e) override;
    void pointerDrag(const PointerEvent& e) override;

private:
    float clampValue(float v) const;
    void dragTo(const PointerEvent& e);
};

// A choice among text options. A press opens the list below it; choosing an entry sets the
// value and calls the bound operations with its index when it changed.
class Dropdown final : public Selectable {
public:
    std::vector<std::string> options;
    int value = 0;
    ObjectRef captionText;  // object with a Text showing the chosen option
    std::vector<Binding> onValueChanged;
    Color listColor{0.12f, 0.13f, 0.16f, 0.96f};
    Color itemHighlight{0.28f, 0.46f, 0.78f, 1};
    Color itemTextColor = Color::white();
    int itemFontSize = 0;  // 0: follows the caption (or the row height)

    GB_FIELDS(Dropdown, interactable, options, value, captionText, onValueChanged);

    void setValue(int index);
    bool chooseByPerson(int index);
    bool expanded() const { return expanded_; }
    void show();
    void hide();
    // Which entry lies under a point in the dropdown's own units (-1: none).
    int entryAt(Vec2 local, const UiNode& node) const;
    // The caption follows the value (drawing does this every frame).
    void syncCaption();
    // The open list's quads (drawn above its canvas).
    void drawList(const UiNode& node, const Affine2& toScreen, Font& font, std::vector<OverlayQuad>& out) const;

    void pointerUp(const PointerEvent& e, bool inside) override;
    void onDisable() override { expanded_ = false; }

private:
    Rect entryRect(int index, const UiNode& node) const;
    bool expanded_ = false;
};

// An on-screen stick: a touch that goes down on it drags its knob; the offset from its centre,
// in the stick's own frame (-1 ... 1 over `radius`), is published as the player's virtual axes.
// Player 2's axes are published in Player 2's turned frame (see engine/input/devices.h), so the
// same stick works on a turned half and on an upright one.
class VirtualStick final : public Selectable {
public:
    int player = 1;
    std::string horizontalAxis, verticalAxis;  // empty: the player's own axis names
    float radius = 0;      // own units; 0: half the smaller side of its rectangle
    float deadZone = 0.1f; // fraction of the radius that reads as rest
    ObjectRef handle;      // knob, moved with the touch (anchored at the stick's centre)
    Vec2 value;            // the stick as its player sees it, -1 ... 1

    GB_FIELDS(VirtualStick, player, horizontalAxis, verticalAxis, radius, deadZone, handle, value);

    VirtualStick() = default;
    VirtualStick(const VirtualStick& other);
    void awake() override;
    void onDisable() override;
    void onDestroy() override;
    void pointerDown(const PointerEvent& e) override;
    void pointerDrag(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e, bool inside) override;

private:
    void moveTo(const PointerEvent& e);
    void publish();
    int source_ = -1;
};

}  // namespace gearbrawl::engine::ui
