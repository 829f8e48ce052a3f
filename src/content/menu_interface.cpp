// The menu interface object "UI": its canvas with the menu, options, credits and pause panels, the
// dimming layer, the fade overlay and the loading indicator, and the flow and music behaviours.
// It survives every load up to the end of a match.
#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "common/names.h"
#include "common/play_mode.h"
#include "content/controls_panel.h"
#include "content/key_bindings.h"
#include "content/menu.h"
#include "content/menu_art.h"
#include "content/menu_kit.h"
#include "content/menu_parts.h"
#include "content/menu_tuning.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "menu/DontDestroy.h"
#include "menu/EventSystemChecker.h"
#include "menu/MusicReplayer.h"
#include "menu/Pause.h"
#include "menu/PlayMusic.h"
#include "menu/QuitApplication.h"
#include "menu/SetAudioLevels.h"
#include "menu/ShowPanels.h"
#include "menu/StartOptions.h"

namespace gearbrawl::content {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using namespace menuKit;
namespace tune = menuTuning;

namespace {

// Above the scenes' own canvases (the match screen uses 1 ... 5), below the adverts.
constexpr int interfaceOrder = 50;
// The wide layout starts its logo, buttons and key help from this x. The narrow layout drops it
// and centres instead.
constexpr Vec2 columnAt{96, 0};            // the menu's buttons, from the left edge's middle
constexpr float columnWidth = 360;
constexpr Vec2 startSize{columnWidth, 76}, itemSize{columnWidth, 58};
// Taken out of the shared row before it is halved, so a start button is (360 - 14) / 2 = 173 wide.
constexpr float startGap = 14;        // between the two start buttons
constexpr int startCaptionSize = 26;  // two captions share the row
constexpr Vec2 cardSize{640, 480};
constexpr Vec2 optionsCardSize{640, 560};  // five rows of settings

// Lays the menu out for the window's shape: a column at the left on a wide screen, everything
// centred (the logo shrunk to fit, the key help in two lines) on a narrow or tall one.
class MenuLayout final : public engine::Behaviour {
public:
    engine::Ref<ui::Canvas> canvas;
    engine::ObjectRef logo, keys;
    std::vector<engine::ObjectRef> buttons;
    // Matched to buttons by index. It may be shorter: apply() takes 0 for a button without an
    // entry, which leaves that button in the middle of the column.
    std::vector<float> offsets;  // each button's centre from the column's middle (the two start buttons)
    GB_FIELDS(MenuLayout, canvas, logo, keys, buttons, offsets);

    void start() override { apply(); }
    // Two separate checks, because the canvas can change size while the keys stay the same, and
    // keys can be rebound without a resize. Both return early while nothing has changed.
    void lateUpdate() override {
        apply();
        showKeys();
    }

    void apply() {
        ui::Canvas* c = canvas.get();
        // The layout is redone only when the canvas size differs from the last one. The logo,
        // buttons and keys must therefore be set before the first call that has a canvas; a button
        // added later would keep its place until the next resize.
        if (!c || c->size() == laidOutFor_) return;
        laidOutFor_ = c->size();
        bool narrow = laidOutFor_.x < 1000;
        if (auto* r = rectOf(logo)) {
            // Leaves 20 units free at each side of the 760-wide logo: a canvas 720 wide gives 680
            // / 760, about 0.89. From a width of 800 up the factor stays at 1.
            float fit = narrow ? std::min(1.0f, (laidOutFor_.x - 40) / 760) : 1.0f;
            r->place(narrow ? Vec2{0.5f, 1} : Vec2{0, 1}, narrow ? Vec2{0, -50} : Vec2{columnAt.x, -70}, {760, 150},
                     narrow ? Vec2{0.5f, 1} : Vec2{0, 1});
            logo->setLocalScale({fit, fit, 1});
        }
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (auto* r = rectOf(buttons[i])) {
                float offset = i < offsets.size() ? offsets[i] : 0;
                // The vertical anchor is the middle in both shapes and the y position is left
                // alone, so the rows keep the heights that menuPanel() gave them.
                r->anchorMin = r->anchorMax = narrow ? Vec2{0.5f, 0.5f} : Vec2{0, 0.5f};
                // On a wide canvas the column's middle is 96 + 180 = 276, so the start buttons
                // with offsets -93.5 and 93.5 land at 182.5 and 369.5. On a narrow one the offset
                // alone is the x, measured from the canvas centre.
                r->anchoredPosition.x = offset + (narrow ? 0 : columnAt.x + columnWidth / 2);
            }
        if (auto* r = rectOf(keys)) {
            r->place(narrow ? Vec2{0.5f, 0} : Vec2{0, 0}, narrow ? Vec2{0, 56} : Vec2{columnAt.x, 30},
                     narrow ? Vec2{laidOutFor_.x - 40, 56} : Vec2{900, 28}, narrow ? Vec2{0.5f, 0} : Vec2{0, 0});
            if (auto* t = keys->getComponent<ui::Text>()) {
                t->alignment = narrow ? ui::TextAnchor::lowerCenter : ui::TextAnchor::middleLeft;
                t->wrap = false;
            }
        }
        narrow_ = narrow;
        // The text depends on narrow_ as well as on the bindings. Without this reset showKeys()
        // would see unchanged keys and keep the line break of the previous shape.
        helpFor_.reset();
        showKeys();
    }

    // The help names the players' keys as they are bound now (the controls panel changes them).
    void showKeys() {
        GameObject* k = keys.get();
        auto* t = k ? k->getComponent<ui::Text>() : nullptr;
        if (!t) return;
        ui::Canvas* c = canvas.get();
        // Looked up by name on every call rather than held in a field. menuPanel() already calls
        // apply() before optionsPanel() has run, so the panel may not be there yet; the default
        // keys are shown until a later update finds it.
        GameObject* holder = c ? c->object().findChild("Controls Settings") : nullptr;
        auto* controls = holder ? holder->getComponent<ControlsPanel>() : nullptr;
        KeyBindings now = controls ? controls->bindings() : KeyBindings::defaults();
        // This runs every frame, so the strings are built only when the bindings differ from those
        // last shown.
        if (helpFor_ && *helpFor_ == now) return;
        helpFor_ = now;
        std::string one = "<color=#F68A22>PLAYER 1</color>  " + keyHelp(now, 1);
        std::string two = "<color=#1EAAE6>PLAYER 2</color>  " + keyHelp(now, 2) + "        ESC  PAUSE";
        t->text = narrow_ ? one + "\n" + two : one + "        " + two;
    }

private:
    // Gives null for an empty reference or an object without a RectTransform, and apply() then
    // skips that item.
    static ui::RectTransform* rectOf(const engine::ObjectRef& o) {
        GameObject* g = o.get();
        return g ? g->getComponent<ui::RectTransform>() : nullptr;
    }
    // No real canvas has a negative size, so the first apply() with a canvas does lay out.
    Vec2 laidOutFor_{-1, -1};
    bool narrow_ = false;
    // Empty means that the text has to be written whatever the bindings are.
    std::optional<KeyBindings> helpFor_;
};

// Shows the computer's stored level ("VS COMPUTER, NORMAL"); the options panel may change it
// while the menu is open beneath.
class LevelCaption final : public engine::Behaviour {
public:
    GB_FIELDS(LevelCaption);

    void lateUpdate() override {
        // The stored level is polled each frame instead of being pushed by the options panel, so
        // the two need not know of each other.
        playMode::Level level = playMode::storedLevel(engine());
        if (level == shown_) return;
        shown_ = level;
        std::string name(playMode::nameOf(level));
        // toupper is undefined for negative values other than EOF, and plain char may be signed,
        // hence the step through unsigned char.
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // The two escapes are the UTF-8 bytes of a middle dot. The space behind them also ends the
        // hex escape: a hex digit in its place would be read as part of it.
        if (auto* t = object().getComponent<ui::Text>()) t->text = "VS COMPUTER \xC2\xB7 " + name;
    }

private:
    // Empty until the first update, so the caption gets written even if the level never changes.
    std::optional<playMode::Level> shown_;
};

// --- the fade's resources ---

std::shared_ptr<engine::AnimationClip> alphaClip(engine::Engine& e, const std::string& path, engine::AnimationCurve curve,
                                                 float length) {
    // The path is the key. A second call with the same path returns the first clip and ignores the
    // curve and length it was given, so different curves need different paths.
    if (auto c = e.resources().find<engine::AnimationClip>(path)) return c;
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = path;
    // The field is addressed by a string, so renaming GroupAlpha or its alpha means changing this
    // too. The menu panel and the fade overlay both carry GroupAlpha on the same object as their
    // Animator.
    clip->add("", "GroupAlpha.alpha", std::move(curve));
    // The Clear and Shown clips hold a constant value, which has no duration of its own, so the
    // length is stated rather than taken from the curve.
    clip->explicitLength = length;
    e.resources().add<engine::AnimationClip>(path, clip);
    return clip;
}

// Builds the overlay's state machine once and keeps it in the resources. Later calls return the
// same controller, and the clips are registered along the way, which colourFadeClip() relies on.
std::shared_ptr<engine::AnimatorController> fadeController(engine::Engine& e) {
    if (auto c = e.resources().find<engine::AnimatorController>("Menu/FadeImage")) return c;
    const float lc = tune::colourFadeSeconds;
    auto clear = alphaClip(e, "Menu/Clear", engine::AnimationCurve::constant(0), 0.1f);
    // Covered a little before half time, when the load starts (a frame early or late), and held
    // covered to the end.
    auto out = alphaClip(e, "Menu/FadeToColour", engine::AnimationCurve::smooth({{0, 0}, {0.42f * lc, 1}, {lc, 1}}), lc);
    // Begins at 1, the value that FadeOut holds at its end, so the change from one state to the
    // other shows no jump.
    auto in = alphaClip(e, "Menu/FadeFromColour", engine::AnimationCurve::smooth({{0, 1}, {tune::fadeInSeconds, 0}}),
                        tune::fadeInSeconds);
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "Menu/FadeImage";
    c->addParameter("fade", engine::ParameterType::trigger);
    c->addParameter("done", engine::ParameterType::trigger);
    c->addState("Clear", clear);
    c->addState("FadeOut", out);
    c->addState("FadeIn", in);
    // The two triggered transitions name no source state. FadeIn to Clear has no trigger and goes
    // by exit time, so the overlay settles in Clear once the fade-in has played.
    c->addTransition("", "FadeOut", {{"fade"}});
    c->addTransition("", "FadeIn", {{"done"}});
    c->addTransition("FadeIn", "Clear").hasExitTime = true;
    e.resources().add<engine::AnimatorController>("Menu/FadeImage", c);
    return c;
}

// Shared through the resources in the same way as the fade's controller. It has no transition from
// Faded back to Shown, so nothing in it brings the menu back after a fade.
std::shared_ptr<engine::AnimatorController> menuAlphaController(engine::Engine& e) {
    if (auto c = e.resources().find<engine::AnimatorController>("Menu/MenuAlpha")) return c;
    const float la = tune::alphaFadeSeconds;
    auto shown = alphaClip(e, "Menu/Shown", engine::AnimationCurve::constant(1), 0.1f);
    // buildMenuInterface() finds this clip again by its path to hand it to StartOptions, so the
    // two strings must stay the same.
    auto fade = alphaClip(e, "Menu/MenuFade", engine::AnimationCurve::smooth({{0, 1}, {la, 0}}), la);
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "Menu/MenuAlpha";
    c->addParameter("fade", engine::ParameterType::trigger);
    c->addState("Shown", shown);
    c->addState("Faded", fade);
    c->addTransition("", "Faded", {{"fade"}});
    e.resources().add<engine::AnimatorController>("Menu/MenuAlpha", c);
    return c;
}

// --- the panels ---

GameObject& logo(GameObject& panel) {
    engine::Engine& e = panel.scene()->engine();
    // The parts below are children of this one object, so MenuLayout moves and scales the whole
    // logo through a single rectangle.
    GameObject& mark = widget(panel, "Logo", {0, 1}, {columnAt.x, -70}, {760, 150}, {0, 1});
    // Shares its centre with the wheel. At 230 against 118 across, it reaches 56 units past the
    // wheel all round.
    GameObject& glow = widget(mark, "Glow", {0, 0.5f}, {62, 6}, {230, 230});
    image(glow, Color{tune::accent.r, tune::accent.g, tune::accent.b, 0.22f}, menuArt::glow(e));
    GameObject& wheel = widget(mark, "Wheel", {0, 0.5f}, {62, 6}, {118, 118});
    image(wheel, tune::accent, menuArt::gear(e));
    // At 12 degrees a second a full turn takes 30 seconds.
    wheel.addComponent<Spinner>().degreesPerSecond = -12;
    // A child of the wheel, so it turns along with it. The corner size of 13 is half of 26, which
    // makes the box a disc.
    GameObject& hub = widget(wheel, "Hub", {0.5f, 0.5f}, {0, 0}, {26, 26});
    image(hub, tune::accentDeep, menuArt::roundedBox(e, 26, 26, 13));
    GameObject& title = widget(mark, "Title", {0, 0.5f}, {140, 18}, {600, 96}, {0, 0.5f});
    text(title, "GEAR<color=#F68A22>BRAWL</color>", 88, ui::TextAnchor::middleLeft, tune::textColour, true);
    GameObject& tagline = widget(mark, "Tagline", {0, 0.5f}, {146, -42}, {600, 34}, {0, 0.5f});
    text(tagline, "TWO ROBOTS  \xC2\xB7  ONE SCREEN  \xC2\xB7  NO MERCY", 22, ui::TextAnchor::middleLeft, tune::mutedText, true);
    return mark;
}

// Returns the key help rather than the stripes, because MenuLayout goes on to place that text and
// fill it in.
GameObject& footer(GameObject& panel) {
    engine::Engine& e = panel.scene()->engine();
    GameObject& stripes = widget(panel, "Stripes", {0.5f, 0}, {0, 0}, {1280, 10}, {0.5f, 0});
    // widget() has set a fixed width of 1280. Spreading the anchors from 0 to 1 ties the stripes
    // to the panel's full width instead, and the size then adds 0 to that width and gives the
    // height of 10. These lines must come after widget(), which sets the same fields.
    stripes.getComponent<ui::RectTransform>()->anchorMin = {0, 0};
    stripes.getComponent<ui::RectTransform>()->anchorMax = {1, 0};
    stripes.getComponent<ui::RectTransform>()->sizeDelta = {0, 10};
    image(stripes, Color{1, 0.74f, 0.18f, 0.85f}, menuArt::stripes(e));
    GameObject& keys = widget(panel, "Keys", {0, 0}, {columnAt.x, 30}, {900, 28}, {0, 0});
    text(keys, "", 16, ui::TextAnchor::middleLeft, tune::mutedText, true);  // the layout names the keys
    GameObject& version = widget(panel, "Version", {1, 0}, {-28, 30}, {200, 28}, {1, 0});
    text(version, "v1.0", 16, ui::TextAnchor::middleRight, tune::mutedText);
    return keys;
}

// The two start buttons side by side in the column's first row: one person against the computer
// (its level shown under the caption), or two people.
void startButtons(GameObject& panel, GameObject& uiObject, float y, MenuLayout& layout) {
    // The width is 173 and the offset (173 + 14) / 2 = 93.5, so the centres lie 187 apart: one
    // button's width plus the gap.
    const float width = (startSize.x - startGap) / 2, offset = (width + startGap) / 2;
    GameObject& one = button(panel, "One Player Button", "1 Player", {0, 0.5f}, {columnAt.x + width / 2, y},
                             {width, startSize.y}, ButtonStyle::primary,
                             {call(uiObject, "StartOptions", "OnePlayerClicked")});
    GameObject& two = button(panel, "Start Button", "2 Players", {0, 0.5f}, {columnAt.x + startSize.x - width / 2, y},
                             {width, startSize.y}, ButtonStyle::primary,
                             {call(uiObject, "StartOptions", "StartButtonClicked")});
    // Relies on button() naming its caption object "Label".
    for (GameObject* b : {&one, &two})
        if (GameObject* label = b->findChild("Label")) label->getComponent<ui::Text>()->fontSize = startCaptionSize;
    // Raises the caption by 9 to make room for the level line, whose centre is 20 below the
    // button's middle.
    one.findChild("Label")->getComponent<ui::RectTransform>()->anchoredPosition.y = 9;
    GameObject& level = widget(one, "Level", {0.5f, 0.5f}, {0, -20}, {width, 22});
    // Left empty here, since LevelCaption writes the text on its first update.
    text(level, "", 12, ui::TextAnchor::middleCenter, Color{0.1f, 0.06f, 0.03f, 0.8f}, true);
    level.addComponent<LevelCaption>();
    // The start buttons go into the list before the other items so that their indices match the
    // two offsets pushed beside them.
    layout.buttons.emplace_back(one);
    layout.offsets.push_back(-offset);
    layout.buttons.emplace_back(two);
    layout.offsets.push_back(offset);
}

// Builds the menu from the top down and hands its parts to MenuLayout as they are made. The
// positions given here are those of the wide layout.
GameObject& menuPanel(GameObject& canvas, GameObject& uiObject) {
    GameObject& panel = stretched(canvas, "MenuPanel");
    auto& layout = panel.addComponent<MenuLayout>();
    layout.canvas = engine::Ref<ui::Canvas>(canvas.getComponent<ui::Canvas>());
    layout.logo = engine::ObjectRef(logo(panel));
    float y = 40;
    startButtons(panel, uiObject, y, layout);
    // Steps from centre to centre: half the start row, a gap of 22 and half an item. From 40 this
    // gives 40 - 38 - 22 - 29 = -49, and the loop then goes down by 58 + 14 = 72 to -121 and -193.
    y -= startSize.y / 2 + 22 + itemSize.y / 2;
    const struct {
        const char *name, *caption, *behaviour, *operation;
    } items[] = {{"Options Button", "OPTIONS", "ShowPanels", "ShowOptionsPanel"},
                 {"Credits Button", "CREDITS", "ShowPanels", "ShowCreditsPanel"},
                 {"Quit Button", "QUIT", "QuitApplication", "Quit"}};
    for (const auto& item : items) {
        GameObject& b = button(panel, item.name, item.caption, {0, 0.5f}, {columnAt.x + itemSize.x / 2, y}, itemSize,
                               ButtonStyle::secondary, {});
        // QuitApplication sits on its own button, while the other two items call ShowPanels on the
        // interface object. The button is made without calls because the quit binding needs the
        // button itself as its target.
        GameObject& target = std::string(item.behaviour) == "QuitApplication" ? b : uiObject;
        if (&target == &b) b.addComponent<QuitApplication>();
        // Appended behind the click sound that button() may already have put in the list.
        b.getComponent<ui::Button>()->onClick.push_back(call(target, item.behaviour, item.operation));
        // No offset is pushed for these items, so they take 0 and stay centred in the column.
        layout.buttons.emplace_back(b);
        y -= itemSize.y + 14;
    }
    layout.keys = engine::ObjectRef(footer(panel));
    // Must come after the logo, buttons and keys are filled in, as a repeated call at the same
    // canvas size does nothing.
    layout.apply();  // the first frame's touches find the buttons where they are drawn
    panel.addComponent<GroupAlpha>();
    auto& alpha = panel.addComponent<engine::Animator>();
    alpha.controller = menuAlphaController(panel.scene()->engine());
    return panel;
}

// The volume component is added before buildOptionsPanel() fills the card. BACK is centred 130
// right of the middle and is 240 wide, so it covers 10 to 250 and leaves the left half of that row
// free.
GameObject& optionsPanel(GameObject& canvas, GameObject& uiObject) {
    GameObject& panel = card(canvas, "OptionsPanel", optionsCardSize, "OPTIONS");
    // The volume sliders' target, next to them.
    auto& levels = panel.addComponent<SetAudioLevels>();
    levels.mainMixer = engine::Audio::of(panel.scene()->engine()).mixerPtr();
    button(panel, "Back Button", "BACK", {0.5f, 0}, {130, 58}, {240, 56}, ButtonStyle::secondary,
           {call(uiObject, "ShowPanels", "HideOptionsPanel")});
    addControlsPanel(canvas, panel);  // its button sits beside BACK
    buildOptionsPanel(*panel.scene(), panel);
    return panel;
}

GameObject& creditsPanel(GameObject& canvas, GameObject& uiObject) {
    GameObject& panel = card(canvas, "CreditsPanel", cardSize, "CREDITS");
    const struct {
        const char *role, *who;
    } lines[] = {{"GAME DESIGN AND CODE", "The Gearbrawl team"},
                 {"ENGINE", "Our own, on SDL2, Bullet, Box2D and Recast"},
                 {"MUSIC AND SOUND", "Synthesized in the game, note by note"},
                 {"TYPE", "DejaVu Sans"},
                 {"THANKS", "Everyone who lent us a thumb to playtest"}};
    // The five entries start at -104, -159, -214, -269 and -324, and the last name ends 376 below
    // the card's top. The button begins at 480 - 86 = 394, so a sixth entry would run into it; a
    // longer list needs a taller card or smaller steps.
    float y = -104;
    for (const auto& l : lines) {
        GameObject& role = widget(panel, "Role", {0.5f, 1}, {0, y}, {560, 22}, {0.5f, 1});
        text(role, l.role, 15, ui::TextAnchor::middleCenter, tune::accent, true);
        GameObject& who = widget(panel, "Name", {0.5f, 1}, {0, y - 24}, {560, 28}, {0.5f, 1});
        text(who, l.who, 21, ui::TextAnchor::middleCenter, tune::textColour);
        y -= 55;
    }
    button(panel, "Back Button", "BACK", {0.5f, 0}, {0, 58}, {240, 56}, ButtonStyle::secondary,
           {call(uiObject, "ShowPanels", "HideCreditsPanel")});
    return panel;
}

// The resume button calls the Pause behaviour that buildMenuInterface() adds to the interface
// object.
GameObject& pausePanel(GameObject& canvas, GameObject& uiObject) {
    GameObject& panel = card(canvas, "PausePanel", {460, 300}, "PAUSED");
    GameObject& hint = widget(panel, "Hint", {0.5f, 1}, {0, -104}, {400, 28}, {0.5f, 1});
    text(hint, "The match clock stands still", 19, ui::TextAnchor::middleCenter, tune::mutedText);
    button(panel, "Resume Button", "RESUME", {0.5f, 0}, {0, 84}, {280, 64}, ButtonStyle::primary,
           {call(uiObject, "Pause", "UnPause")});
    GameObject& back = widget(panel, "Back Key", {0.5f, 0}, {0, 30}, {400, 24}, {0.5f, 0});
    text(back, "or press Back", 16, ui::TextAnchor::middleCenter, tune::mutedText);
    return panel;
}

// The loading indicator: a wheel that fills round from the top as the load goes, its outline
// always there, and the percentage under it.
GameObject& loadingCog(GameObject& canvas) {
    engine::Engine& e = canvas.scene()->engine();
    GameObject& cog = widget(canvas, "cog", {0.5f, 0.5f}, {0, 24}, {132, 132});
    auto& fill = image(cog, tune::accent, menuArt::gear(e));
    // Only this image is filled by degrees. The outline has the same size and centre, so it marks
    // the part still to come.
    fill.type = ui::ImageType::filled;
    fill.fillMethod = ui::FillMethod::radial360;
    fill.fillAmount = 0;
    GameObject& outline = widget(cog, "Outline", {0.5f, 0.5f}, {0, 0}, {132, 132});
    image(outline, Color{1, 1, 1, 0.45f}, menuArt::gearOutline(e));
    GameObject& label = widget(cog, "Label", {0.5f, 0.5f}, {0, -104}, {360, 30});
    text(label, "LOADING", 20, ui::TextAnchor::middleCenter, tune::textColour, true);
    // Replaces the plain word above with the caption and a percentage read from the fill image, so
    // whoever drives the load sets fillAmount alone.
    label.addComponent<CogReadout>().fill = engine::Ref<ui::Image>(&fill);
    // Hidden from the start; StartOptions receives it through its cog field.
    cog.setActive(false);
    return cog;
}

GameObject& fadeImage(GameObject& canvas) {
    GameObject& fade = stretched(canvas, "FadeImage");
    image(fade, tune::fadeColour);
    // Starts clear, so the overlay does not cover the screen before its animator has first written
    // the value.
    fade.addComponent<GroupAlpha>().alpha = 0;
    auto& animator = fade.addComponent<engine::Animator>();
    animator.controller = fadeController(canvas.scene()->engine());
    return fade;
}

void music(GameObject& uiObject) {
    engine::Engine& e = uiObject.scene()->engine();
    auto& mixer = engine::Audio::of(e).mixerPtr();
    auto& source = uiObject.addComponent<engine::AudioSource>();
    source.group = engine::AudioGroup::music;
    source.loop = true;
    auto& player = uiObject.addComponent<PlayMusic>();
    // The order matters: menuThemePosition indexes this list below, and startTrackPosition is
    // handed to StartOptions as the track to change to. Reordering the clips means changing those
    // constants.
    player.musicClips = {e.resources().find<engine::AudioClip>("Music/MenuLoop"),
                         e.resources().find<engine::AudioClip>("Music/StartTrack")};
    source.clip = player.musicClips[tune::menuThemePosition];
    // The snapshots are referred to by name and must match the ones that registerMenuResources()
    // adds to the mixer.
    player.volumeUp = engine::MixerSnapshot{mixer, "Music Up"};
    player.volumeDown = engine::MixerSnapshot{mixer, "Music Down"};
    uiObject.addComponent<MusicReplayer>().source = engine::Ref<engine::AudioSource>(&source);
    // button() looks this object up by the path "UI/Click", so its name and its parent both
    // matter.
    GameObject& click = uiObject.scene()->createObject("Click", &uiObject);
    auto& clickSource = click.addComponent<engine::AudioSource>();
    clickSource.clip = e.resources().find<engine::AudioClip>("Sounds/ButtonClick");
    clickSource.volume = 0.7f;
}

}  // namespace

// Building the two controllers also registers their clips, and the snapshots added here are the
// ones music() names.
void registerMenuResources(engine::Engine& engine) {
    fadeController(engine);
    menuAlphaController(engine);
    registerMenuSounds(engine);
    auto& mixer = engine::Audio::of(engine).mixer();
    mixer.addSnapshot({"Music Up", 0, tune::musicUpDb, 0});
    mixer.addSnapshot({"Music Down", 0, tune::musicDownDb, 0});
}

std::shared_ptr<engine::AnimationClip> colourFadeClip(engine::Engine& engine) {
    // Makes sure that the clip is registered before it is looked up, so callers need not have
    // built the fade first.
    fadeController(engine);
    return engine.resources().find<engine::AnimationClip>("Menu/FadeToColour");
}

// Creates the one object that carries the canvas and the flow behaviours, then its panels, and
// last wires the panels into those behaviours. With inMainMenu false the same interface is built,
// but its menu panel starts hidden.
GameObject& buildMenuInterface(engine::Scene& scene, bool inMainMenu) {
    engine::Engine& e = scene.engine();
    GameObject& uiObject = scene.createObject(std::string(names::menuInterface));
    auto& canvas = uiObject.addComponent<ui::Canvas>();
    canvas.referenceResolution = {1280, 720};
    // Halfway between following the width and following the height when scaling from the reference
    // size.
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortingOrder = interfaceOrder;
    music(uiObject);  // the click sound first: the buttons below find it

    // The buttons' bindings name ShowPanels, StartOptions and Pause as strings on this object, so
    // these behaviours have to stay here.
    auto& panels = uiObject.addComponent<ShowPanels>();
    auto& start = uiObject.addComponent<StartOptions>();
    uiObject.addComponent<Pause>();
    uiObject.addComponent<DontDestroy>();
    uiObject.addComponent<EventSystemChecker>();

    GameObject& menu = menuPanel(uiObject, uiObject);
    GameObject& tint = stretched(uiObject, "OptionsTint");
    image(tint, tune::tintColour, nullptr, true);  // the menu beneath takes no touches while dimmed
    GameObject& options = optionsPanel(uiObject, uiObject);
    GameObject& credits = creditsPanel(uiObject, uiObject);
    GameObject& pause = pausePanel(uiObject, uiObject);
    // The overlay is made after the panels and the loading wheel after the overlay, so that the
    // wheel shows on top of the covered screen.
    GameObject& fade = fadeImage(uiObject);
    GameObject& cog = loadingCog(uiObject);
    // Switched off only once they are fully built. The fade overlay stays active and is merely
    // transparent, and the wheel has already hidden itself.
    for (GameObject* hidden : {&tint, &options, &credits, &pause}) hidden->setActive(false);

    panels.menuPanel = engine::ObjectRef(menu);
    panels.optionsTint = engine::ObjectRef(tint);
    panels.optionsPanel = engine::ObjectRef(options);
    panels.creditsPanel = engine::ObjectRef(credits);
    panels.pausePanel = engine::ObjectRef(pause);

    start.changeScenes = true;
    start.changeMusicOnStart = true;
    start.musicToChangeTo = tune::startTrackPosition;
    start.inMainMenu = inMainMenu;
    start.animColorFade = engine::Ref<engine::Animator>(fade.getComponent<engine::Animator>());
    start.animMenuAlpha = engine::Ref<engine::Animator>(menu.getComponent<engine::Animator>());
    start.fadeColorAnimationClip = colourFadeClip(e);
    // Registered by menuAlphaController(), which menuPanel() has called above; looking it up
    // earlier could find nothing.
    start.fadeAlphaAnimationClip = e.resources().find<engine::AnimationClip>("Menu/MenuFade");
    start.cog = engine::ObjectRef(cog);
    if (!inMainMenu) menu.setActive(false);
    return uiObject;
}

}  // namespace gearbrawl::content
