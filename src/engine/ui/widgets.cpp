// Drawing and behaviour of the widgets.
#include "engine/ui/widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/devices.h"
#include "engine/input/input.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_system.h"

namespace gearbrawl::engine::ui {

namespace {

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Takes a point from a node's own units to screen pixels. Callers build m as toScreen *
// node.toCanvas, so the node's transform applies first and the canvas's second.
struct Mapped {
    Affine2 m;
    Vec2 operator()(float x, float y) const { return m.apply({x, y}); }
};

// Each corner is mapped on its own, so a turned node gives a turned quad. uv0 belongs to the
// corner at (x, y) and uv1 to the opposite one; swapping them would mirror the picture both ways.
void addQuad(std::vector<OverlayQuad>& out, const Mapped& map, Rect r, Vec2 uv0, Vec2 uv1, Color color,
             const std::shared_ptr<Texture>& texture, bool alphaMask = false) {
    OverlayQuad q;
    q.corners[0] = map(r.x, r.y);
    q.corners[1] = map(r.xMax(), r.y);
    q.corners[2] = map(r.xMax(), r.yMax());
    q.corners[3] = map(r.x, r.yMax());
    q.uvs[0] = uv0;
    q.uvs[1] = {uv1.x, uv0.y};
    q.uvs[2] = uv1;
    q.uvs[3] = {uv0.x, uv1.y};
    q.color = color;
    q.texture = texture;
    q.alphaMask = alphaMask;
    out.push_back(std::move(q));
}

// Texture coordinates of a sprite's rectangle within its texture.
void spriteUvs(const Sprite* sprite, Vec2& uv0, Vec2& uv1) {
    // The whole texture is the answer when there is no sprite, no texture or an empty sprite
    // rectangle. Otherwise pixels become fractions: x 64 and width 32 in a texture 256 wide give u
    // from 0.25 to 0.375.
    uv0 = {0, 0};
    uv1 = {1, 1};
    if (!sprite || !sprite->texture || sprite->rect.width <= 0 || sprite->rect.height <= 0) return;
    float w = static_cast<float>(std::max(1, sprite->texture->width()));
    float h = static_cast<float>(std::max(1, sprite->texture->height()));
    uv0 = {sprite->rect.x / w, sprite->rect.y / h};
    uv1 = {sprite->rect.xMax() / w, sprite->rect.yMax() / h};
}

std::string formatValue(float v) { return detail::formatFloat(v); }

void invokeAll(const std::vector<Binding>& bindings, std::string_view value) {
    // A bound call may change the list (or the control); work on a copy.
    std::vector<Binding> calls = bindings;
    for (const auto& b : calls) b.invoke(value);
}

}  // namespace

// --- Image ---

void Image::draw(const UiNode& node, const Affine2& toScreen, Color tint, std::vector<OverlayQuad>& out) {
    Rect r = node.rect;
    if (r.width <= 0 || r.height <= 0) return;
    const Sprite* sp = activeSprite().get();
    std::shared_ptr<Texture> tex = sp ? sp->texture : nullptr;
    Vec2 uv0, uv1;
    spriteUvs(sp, uv0, uv1);
    // Shrinks the rectangle along its longer side and centres it there. A square sprite in a 200
    // by 100 rectangle has aspect 1 against 2, so the width becomes 100 and x moves by 50. The
    // fill below then works on this smaller rectangle.
    if (preserveAspect && sp && tex) {
        float sw = sp->rect.width > 0 ? sp->rect.width : static_cast<float>(tex->width());
        float sh = sp->rect.height > 0 ? sp->rect.height : static_cast<float>(tex->height());
        if (sw > 0 && sh > 0) {
            float aspect = sw / sh;
            if (r.width / r.height > aspect) {
                float w = r.height * aspect;
                r.x += (r.width - w) * 0.5f;
                r.width = w;
            } else {
                float h = r.width / aspect;
                r.y += (r.height - h) * 0.5f;
                r.height = h;
            }
        }
    }
    Mapped map{toScreen * node.toCanvas};
    Color c = multiply(color, tint);
    float f = clamp01(fillAmount);
    if (type == ImageType::simple || f >= 1) {
        addQuad(out, map, r, uv0, uv1, c, tex);
        return;
    }
    if (f <= 0) return;
    // Rectangle and texture coordinates are cut by the same fraction, so the picture is cropped
    // and not squeezed. With f 0.25 from the right, a part 50 wide remains of 200, starting at
    // 150, and u runs from 0.75 to 1 over a whole texture.
    if (fillMethod == FillMethod::horizontal || fillMethod == FillMethod::vertical) {
        bool horizontal = fillMethod == FillMethod::horizontal;
        bool fromEnd = fillOrigin == 1;
        Rect part = r;
        Vec2 p0 = uv0, p1 = uv1;
        if (horizontal) {
            part.width = r.width * f;
            float du = (uv1.x - uv0.x) * f;
            if (fromEnd) {
                part.x = r.xMax() - part.width;
                p0.x = uv1.x - du;
            } else {
                p1.x = uv0.x + du;
            }
        } else {
            part.height = r.height * f;
            float dv = (uv1.y - uv0.y) * f;
            if (fromEnd) {
                part.y = r.yMax() - part.height;
                p0.y = uv1.y - dv;
            } else {
                p1.y = uv0.y + dv;
            }
        }
        addQuad(out, map, part, p0, p1, c, tex);
        return;
    }
    // Radial: a fan from the centre, swept from the top, one triangle per eighth of the border.
    auto border = [&](float phi) {
        // Dividing by the larger of the two components pushes the direction out to the edge of a
        // square. Angle 0 gives (0.5, 1), the middle of the top; an eighth of a turn clockwise
        // gives the corner (1, 1). Sine and cosine are never both zero, so m is not zero.
        float s = std::sin(phi), co = std::cos(phi);
        float m = std::max(std::abs(s), std::abs(co));
        float x = (fillClockwise ? s : -s) / m, y = co / m;  // -1 ... 1 in the rectangle
        return Vec2{(x + 1) * 0.5f, (y + 1) * 0.5f};
    };
    auto at = [&](Vec2 t) { return Vec2{r.x + t.x * r.width, r.y + t.y * r.height}; };
    auto uvAt = [&](Vec2 t) { return Vec2{lerp(uv0.x, uv1.x, t.x), lerp(uv0.y, uv1.y, t.y)}; };
    constexpr float eighth = std::numbers::pi_v<float> / 4;
    float sweep = f * 8 * eighth;
    Vec2 centre{0.5f, 0.5f};
    // The last triangle stops at the sweep: f 0.3 is 2.4 eighths, so three triangles are made and
    // the third ends at 2.4. The square's corners fall on multiples of an eighth, so no triangle
    // cuts across one.
    for (int k = 0; k < 8 && k * eighth < sweep; ++k) {
        Vec2 a = border(k * eighth), b = border(std::min(sweep, (k + 1) * eighth));
        // Counter-clockwise corners, as overlay quads expect; the fourth repeats the third.
        Vec2 p[3] = {centre, a, b};
        // A clockwise sweep gives a negative area: a (0.5, 1) and b (1, 1) yield -0.25, and the
        // two are swapped. Positions and texture coordinates are both taken from p afterwards, so
        // they stay matched.
        float area = (a.x - centre.x) * (b.y - centre.y) - (a.y - centre.y) * (b.x - centre.x);
        if (area < 0) std::swap(p[1], p[2]);
        OverlayQuad q;
        for (int i = 0; i < 4; ++i) {
            Vec2 t = p[std::min(i, 2)];
            q.corners[i] = map.m.apply(at(t));
            q.uvs[i] = uvAt(t);
        }
        q.color = c;
        q.texture = tex;
        out.push_back(std::move(q));
    }
}

// --- Text ---

std::string Text::plainText() const { return richText ? stripRichText(text) : text; }

// The snapshot that both the layout and the cache check work from. A font size below 1 is raised
// to 1 here, while the field keeps its value.
TextSettings Text::settings() const {
    TextSettings s;
    s.fontSize = static_cast<float>(std::max(1, fontSize));
    s.alignment = alignment;
    s.wrap = wrap;
    s.verticalOverflow = verticalOverflow;
    s.lineSpacing = lineSpacing;
    s.richText = richText;
    s.bold = bold;
    s.color = color;
    s.bestFit = bestFit;
    s.minSize = minSize;
    s.maxSize = maxSize;
    return s;
}

namespace {
// Takes part in the cache check of layoutFor. A setting that is added to settings() but not
// compared here would leave the old glyphs on screen after it changes. Colour counts too, because
// the glyphs carry their own colour.
bool sameSettings(const TextSettings& a, const TextSettings& b) {
    return a.fontSize == b.fontSize && a.alignment == b.alignment && a.wrap == b.wrap &&
           a.verticalOverflow == b.verticalOverflow && a.lineSpacing == b.lineSpacing && a.richText == b.richText &&
           a.bold == b.bold && a.color == b.color && a.bestFit == b.bestFit && a.minSize == b.minSize &&
           a.maxSize == b.maxSize;
}
}  // namespace

// The returned reference points into cache_, so the next call with other inputs overwrites what it
// refers to. The cache holds one layout: asking in turn for two different boxes lays the text out
// each time.
const TextLayout& Text::layoutFor(Vec2 box, float pixelsPerUnit) {
    Font& font = uiSystemOf(engine()).font();
    TextSettings s = settings();
    if (cache_.generation == font.generation() && cache_.text == text && cache_.box == box &&
        cache_.pixelsPerUnit == pixelsPerUnit && sameSettings(cache_.settings, s))
        return cache_.layout;
    cache_.layout = font.layout(text, s, box, pixelsPerUnit);
    cache_.text = text;
    cache_.settings = s;
    cache_.box = box;
    cache_.pixelsPerUnit = pixelsPerUnit;
    // Read after the layout is made, so a generation that moved on during that call is the one
    // stored.
    cache_.generation = font.generation();
    return cache_.layout;
}

void Text::draw(const UiNode& node, const Affine2& toScreen, Color tint, std::vector<OverlayQuad>& out) {
    if (text.empty() || node.rect.width <= 0 || node.rect.height <= 0) return;
    Affine2 m = toScreen * node.toCanvas;
    const TextLayout& layout = layoutFor({node.rect.width, node.rect.height}, m.scale());
    const auto& atlas = uiSystemOf(engine()).font().atlas();
    Mapped map{m};
    for (const GlyphQuad& g : layout.glyphs) {
        // Glyph positions count from the rectangle's (x, y) corner, so that corner is added before
        // the mapping.
        Rect r{node.rect.x + g.x0, node.rect.y + g.y0, g.x1 - g.x0, g.y1 - g.y0};
        addQuad(out, map, r, g.uv0, g.uv1, multiply(g.color, tint), atlas, true);
    }
}

// --- Selectable ---

Graphic* Selectable::graphic() const {
    // An explicit target wins over the graphic on the control's own object. The result is null
    // when there is neither.
    if (Graphic* g = targetGraphic.get()) return g;
    return object().getComponent<Graphic>();
}

// Disabled is tested before pressed, so a control switched off while a finger is still on it shows
// the disabled colour.
Color Selectable::tint() const {
    if (!isInteractable()) return disabledColor;
    return isPressed() ? pressedColor : normalColor;
}

// --- Button ---

bool Button::press() {
    // Bound operations run before the code listeners. The result is true even when nothing is
    // bound: it tells that the press was accepted, not that something was called.
    if (!isInteractable()) return false;
    invokeAll(onClick, {});
    // Copied so that a listener may add or remove listeners while the loop runs.
    auto listeners = clickListeners;
    for (auto& l : listeners)
        if (l) l();
    return true;
}

// The button acts on release, so sliding off before lifting cancels the press. press() checks
// interactable again, which covers a button disabled while it was held.
void Button::pointerUp(const PointerEvent&, bool inside) {
    if (inside) press();
}

// --- Slider ---

float Slider::clampValue(float v) const {
    // Sorting the bounds lets a slider run backwards, with minValue above maxValue, since
    // std::clamp needs lo <= hi. NaN and infinities become the lower bound.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::setValue(float v) {
    value = clampValue(v);
    syncVisuals();
}

bool Slider::setValueByPerson(float v) {
    // The comparison is made after clamping and rounding, so small moves within one step call
    // nothing: with whole numbers, 3.2 and then 3.4 both give 3. The value is stored before the
    // calls, so a bound operation that reads the slider sees the new one.
    float next = clampValue(v);
    if (next == value) return false;
    value = next;
    syncVisuals();
    invokeAll(onValueChanged, formatValue(value));
    return true;
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero. Backward ranges work because both differences change
    // sign: from 10 to 0, value 7.5 gives -2.5 / -10 = 0.25.
    if (maxValue == minValue) return 0;
    return clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::syncVisuals() {
    // The visuals are placed by anchors, as fractions of the parent. At n 0.25 from right to left
    // the fill spans 0.75 to 1 and the handle sits at 0.75; vertical sliders use the same numbers
    // on y.
    float n = normalizedValue();
    bool reverse = direction == SliderDirection::rightToLeft || direction == SliderDirection::topToBottom;
    bool vertical = direction == SliderDirection::bottomToTop || direction == SliderDirection::topToBottom;
    auto along = [&](float lo, float hi, float other0, float other1, Vec2& mn, Vec2& mx) {
        mn = vertical ? Vec2{other0, lo} : Vec2{lo, other0};
        mx = vertical ? Vec2{other1, hi} : Vec2{hi, other1};
    };
    if (GameObject* f = fillRect.get())
        if (auto* rt = f->getComponent<RectTransform>())
            along(reverse ? 1 - n : 0, reverse ? 1 : n, 0, 1, rt->anchorMin, rt->anchorMax);
    if (GameObject* h = handleRect.get())
        if (auto* rt = h->getComponent<RectTransform>()) {
            float at = reverse ? 1 - n : n;
            along(at, at, 0, 1, rt->anchorMin, rt->anchorMax);
        }
}

// Turns the touch into a fraction of the slider's length. With the rectangle from -100 to 100, a
// touch at x 50 gives 0.75, or 0.25 from right to left. Dragging past an end holds that end's
// value.
void Slider::dragTo(const PointerEvent& e) {
    const Rect& r = e.node.rect;
    bool vertical = direction == SliderDirection::bottomToTop || direction == SliderDirection::topToBottom;
    float t = vertical ? (r.height > 0 ? (e.local.y - r.y) / r.height : 0) : (r.width > 0 ? (e.local.x - r.x) / r.width : 0);
    if (direction == SliderDirection::rightToLeft || direction == SliderDirection::topToBottom) t = 1 - t;
    setValueByPerson(lerp(minValue, maxValue, clamp01(t)));
}

void Slider::pointerDown(const PointerEvent& e) { dragTo(e); }
void Slider::pointerDrag(const PointerEvent& e) { dragTo(e); }

// --- Dropdown ---

void Dropdown::setValue(int index) {
    value = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    syncCaption();
}

bool Dropdown::chooseByPerson(int index) {
    // The list closes even when the choice is then refused as out of range or unchanged.
    expanded_ = false;
    if (index < 0 || index >= static_cast<int>(options.size()) || index == value) return false;
    value = index;
    syncCaption();
    invokeAll(onValueChanged, std::to_string(value));
    return true;
}

void Dropdown::show() {
    if (isInteractable() && !options.empty()) expanded_ = true;
}

void Dropdown::hide() { expanded_ = false; }

void Dropdown::syncCaption() {
    GameObject* o = captionText.get();
    Text* t = o ? o->getComponent<Text>() : nullptr;
    // value is a public field and may lie outside the options; the caption then keeps its old
    // text.
    if (t && value >= 0 && value < static_cast<int>(options.size())) t->text = options[static_cast<std::size_t>(value)];
}

Rect Dropdown::entryRect(int index, const UiNode& node) const {
    const Rect& r = node.rect;
    int n = static_cast<int>(options.size());
    // Below the dropdown, unless the list would leave the canvas there: then above it.
    Vec2 bottom = node.toCanvas.apply({r.x, r.y - n * r.height});
    bool above = bottom.y < 0;
    // The first option is on top either way. With rows 30 high, three options and the dropdown at
    // y 0, the rows start at -30, -60 and -90 below it, or at 90, 60 and 30 above it.
    float y = above ? r.yMax() + static_cast<float>(n - 1 - index) * r.height : r.y - static_cast<float>(index + 1) * r.height;
    return {r.x, y, r.width, r.height};
}

// Uses the same entryRect as drawList, so the row touched is the row drawn. It does not look at
// whether the list is open; that is for the caller to check.
int Dropdown::entryAt(Vec2 local, const UiNode& node) const {
    for (int i = 0; i < static_cast<int>(options.size()); ++i)
        if (entryRect(i, node).contains(local)) return i;
    return -1;
}

void Dropdown::drawList(const UiNode& node, const Affine2& toScreen, Font& font, std::vector<OverlayQuad>& out) const {
    Affine2 m = toScreen * node.toCanvas;
    Mapped map{m};
    float ppu = m.scale();
    float pad = node.rect.height * 0.2f;
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        Rect r = entryRect(i, node);
        // The row's background goes in before its glyphs, so the text lies on top of it.
        addQuad(out, map, r, {0, 0}, {1, 1}, i == value ? itemHighlight : listColor, nullptr);
        TextSettings s;
        s.fontSize = itemFontSize > 0 ? static_cast<float>(itemFontSize) : r.height * 0.5f;
        s.alignment = TextAnchor::middleLeft;
        s.wrap = false;
        s.color = itemTextColor;
        // The padding is taken off both sides, and a very narrow dropdown still gets a box at
        // least 1 wide.
        Vec2 box{std::max(1.0f, r.width - 2 * pad), r.height};
        TextLayout t = font.layout(options[static_cast<std::size_t>(i)], s, box, ppu);
        for (const GlyphQuad& g : t.glyphs)
            addQuad(out, map, {r.x + pad + g.x0, r.y + g.y0, g.x1 - g.x0, g.y1 - g.y0}, g.uv0, g.uv1, g.color,
                    font.atlas(), true);
    }
}

void Dropdown::pointerUp(const PointerEvent&, bool inside) {
    if (!inside) return;
    if (expanded_)
        hide();
    else
        show();
}

// --- VirtualStick ---

VirtualStick::VirtualStick(const VirtualStick& other)
    : Selectable(other),
      player(other.player),
      horizontalAxis(other.horizontalAxis),
      verticalAxis(other.verticalAxis),
      radius(other.radius),
      deadZone(other.deadZone),
      handle(other.handle) {}

// Each stick publishes under a source of its own. The copy constructor leaves source_ and value
// out, so a copied stick starts at rest and gets its own source here.
void VirtualStick::awake() { source_ = inputOf(engine()).newAxisSource(); }

void VirtualStick::publish() {
    // There is no source before awake or after onDestroy, so a call from onDisable at such a time
    // does nothing.
    if (source_ < 0) return;
    Input& in = inputOf(engine());
    if (horizontalAxis.empty() && verticalAxis.empty()) {
        publishPlayerAxes(in, player, value, source_);
        return;
    }
    // Reached when at least one axis is named; an empty name falls back to the player's own axis.
    // The sign is applied to both axes.
    float sign = publishedFrameSign(player);
    const PlayerControls& c = controlsOf(player);
    in.setAxis(horizontalAxis.empty() ? c.horizontal : std::string_view(horizontalAxis), value.x * sign, source_);
    in.setAxis(verticalAxis.empty() ? c.vertical : std::string_view(verticalAxis), value.y * sign, source_);
}

void VirtualStick::moveTo(const PointerEvent& e) {
    const Rect& r = e.node.rect;
    Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    float reach = radius > 0 ? radius : std::min(r.width, r.height) * 0.5f;
    if (reach <= 0) return;
    Vec2 v = (e.local - centre) / reach;
    float len = v.length();
    // Beyond the reach the direction is kept and the length cut to 1, so the knob stays within a
    // circle.
    if (len > 1) v = v / len, len = 1;
    if (GameObject* h = handle.get()) h->setLocalPosition({v.x * reach, v.y * reach, h->localPosition().z});
    // The upper limit keeps 1 - dz, a divisor below, away from zero.
    float dz = std::clamp(deadZone, 0.0f, 0.95f);
    // What lies outside the dead zone is stretched back to 0 ... 1, so the value starts from zero
    // at its edge without a jump. With dz 0.1, a length of 0.55 becomes 0.45 / 0.9 = 0.5. A length
    // of 0 takes the first branch and is never divided by.
    value = len <= dz ? Vec2{} : v * ((len - dz) / (1 - dz) / len);
    publish();
}

void VirtualStick::pointerDown(const PointerEvent& e) { moveTo(e); }
void VirtualStick::pointerDrag(const PointerEvent& e) { moveTo(e); }

// The stick returns to rest wherever the touch ended. Publishing the zero matters: otherwise the
// last deflection would remain set on its source.
void VirtualStick::pointerUp(const PointerEvent&, bool) {
    value = {};
    if (GameObject* h = handle.get()) h->setLocalPosition({0, 0, h->localPosition().z});
    publish();
}

void VirtualStick::onDisable() {
    // A hidden stick lets go, so its robot does not keep driving.
    value = {};
    if (GameObject* h = handle.get()) h->setLocalPosition({0, 0, h->localPosition().z});
    publish();
}

void VirtualStick::onDestroy() {
    if (source_ >= 0) inputOf(engine()).clearAxisSource(source_);
    // Forgetting the source makes a later publish or a second onDestroy do nothing.
    source_ = -1;
}

}  // namespace gearbrawl::engine::ui
