// The controls card: two columns of actions with a key button each, a status line that says what
// a press did, DEFAULTS and BACK. The card scales down to fit short or narrow windows.
#include "content/controls_panel.h"

#include <algorithm>
#include <charconv>

#include "content/key_map.h"
#include "content/menu_kit.h"
#include "content/menu_tuning.h"
#include "content/tuning.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/settings.h"
#include "engine/ui/widgets.h"

namespace gearbrawl::content {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using namespace menuKit;

namespace {

// FitCard divides the canvas size by this, so a larger card also starts to shrink in larger
// windows.
constexpr Vec2 cardSize{680, 660};
constexpr float columnX = 165;  // each player's column centre from the card's middle
// Heights are measured from the card's top edge, downwards as negative numbers: the rows sit at
// -132, -170, -208 and so on.
constexpr float firstRow = -132, rowStep = 38;
constexpr Vec2 keySize{150, 32};
constexpr const char* listeningCaption = "press a key";
constexpr const char* fixedKeys =
    "Fixed besides these: 1 2 3 4 and keypad 1 2 3 4 fire too, Escape pauses.\n"
    "Controllers drive with the stick and fire with A B X Y and the triggers; Start or Back pauses.";

// Takes both kinds of reference the panel holds: the status line carries its text itself, a key
// button carries it in a child. Gives null for a lost object or one without text, so callers test
// the result.
ui::Text* textOf(const engine::ObjectRef& r) {
    GameObject* o = r.get();
    if (!o) return nullptr;
    if (auto* t = o->getComponent<ui::Text>()) return t;
    return o->getComponentInChildren<ui::Text>();
}

// Keeps the card inside its canvas: a short or narrow window scales it down, never up.
class FitCard final : public engine::Behaviour {
public:
    engine::Ref<ui::Canvas> canvas;
    GB_FIELDS(FitCard, canvas);

    void start() override { lateUpdate(); }
    void lateUpdate() override {
        ui::Canvas* c = canvas.get();
        // The scale is worked out again only when the canvas has changed size since the last fit.
        if (!c || c->size() == fittedTo_) return;
        fittedTo_ = c->size();
        // Leaves 24 units free in each direction. A canvas of 1280 x 600 gives 1256 / 680 = 1.85
        // across and 576 / 660 = 0.87 down; the smallest wins, so the card is drawn at 0.87.
        float fit = std::min({1.0f, (fittedTo_.x - 24) / cardSize.x, (fittedTo_.y - 24) / cardSize.y});
        object().setLocalScale({fit, fit, 1});
    }

private:
    // No canvas has a negative size, so the first call always fits the card.
    Vec2 fittedTo_{-1, -1};
};

// Must stay in the form that Listen parses: the player from 1, a space, the action's index from 0,
// as in "2 0".
std::string listenArgument(int player, int action) { return std::to_string(player) + " " + std::to_string(action); }

}  // namespace

// The key buttons are built with empty captions; this refresh fills them from the stored bindings.
void ControlsPanel::start() {
    bindings_ = loadBindings(engine::settingsOf(engine()));
    refresh();
}

void ControlsPanel::Open() {
    if (GameObject* o = optionsPanel.get()) o->setActive(false);
    if (GameObject* c = card.get()) c->setActive(true);
    listeningPlayer = 0;
    say("Press a key button, then the new key");
    refresh();
}

void ControlsPanel::Close() {
    // The panel's object is not part of the card and keeps updating while the card is hidden, so
    // without this the next key pressed in the options would still be bound.
    listeningPlayer = 0;
    if (GameObject* c = card.get()) c->setActive(false);
    if (GameObject* o = optionsPanel.get()) o->setActive(true);
}

void ControlsPanel::Listen(std::string_view which) {
    // Both start out of range. from_chars leaves its target alone when it can't read a number, so
    // a malformed argument ends in the warning below.
    int player = 0, action = -1;
    auto space = which.find(' ');
    if (space != std::string_view::npos) {
        std::from_chars(which.data(), which.data() + space, player);
        std::from_chars(which.data() + space + 1, which.data() + which.size(), action);
    }
    // take() and the caption below index allActions with this number unchecked, so the range is
    // enforced here.
    if ((player != 1 && player != 2) || action < 0 || action >= actionCount) {
        engine::log::warning("controls: no action \"" + std::string(which) + "\" to listen for");
        return;
    }
    // A press on another key button while listening simply moves the listening to that action.
    listeningPlayer = player;
    listeningAction = action;
    listenedAt_ = engine().clock().frameCount();
    say("PLAYER " + std::to_string(player) + " " + std::string(actionCaption(allActions[static_cast<std::size_t>(action)])) +
        ": press a key (Escape keeps it)");
    refresh();
}

void ControlsPanel::Defaults() {
    // Cleared before the refresh, or one button would go on asking for a key.
    listeningPlayer = 0;
    keep(KeyBindings::defaults());
    say("The default keys are back");
    refresh();
}

void ControlsPanel::update() {
    // Not in the frame of the press that started listening: that frame's keys came before it.
    if (!listeningPlayer || engine().clock().frameCount() == listenedAt_) return;
    for (const std::string& key : engine::inputOf(engine()).keysDown()) {
        // Raw keys are lower case; virtual buttons ("Cancel", "P1 Fire1") went down with them.
        if (key.empty() || !std::islower(static_cast<unsigned char>(key[0]))) continue;
        // One key per listening frame: take() may end the listening, so other keys that went down
        // in the same frame are ignored.
        take(key);
        return;
    }
}

void ControlsPanel::take(const std::string& key) {
    Action action = allActions[static_cast<std::size_t>(listeningAction)];
    // Handled before rebind() sees it, so Escape backs out and can't be bound from here.
    if (key == "escape") {
        say("PLAYER " + std::to_string(listeningPlayer) + " " + std::string(actionCaption(action)) + " keeps " +
            keyCaption(bindings_.key(listeningPlayer, action)));
        listeningPlayer = 0;
        refresh();
        return;
    }
    // The change is tried on a copy, so a refused key leaves the bindings in use untouched.
    KeyBindings next = bindings_;
    Rebinding r = rebind(next, listeningPlayer, action, key);
    say(r.line);
    if (!r.changed && !whyNotBindable(key).empty()) return;  // refused: still listening
    listeningPlayer = 0;
    // A key that is allowed but changes nothing ends the listening without a write to the
    // settings.
    if (r.changed) keep(next);
    refresh();
}

// Every change goes through here, so the shown keys, the stored ones and those the input uses stay
// the same.
void ControlsPanel::keep(const KeyBindings& b) {
    bindings_ = b;
    saveBindings(engine::settingsOf(engine()), bindings_);
    installKeyMap(engine::inputOf(engine()), bindings_);
}

void ControlsPanel::refresh() {
    for (int p = 1; p <= 2; ++p)
        for (int a = 0; a < actionCount; ++a) {
            // Player 1's actions fill the first actionCount places and Player 2's follow, the
            // order in which addControlsPanel adds the buttons.
            std::size_t i = static_cast<std::size_t>((p - 1) * actionCount + a);
            if (i >= keyButtons.size()) return;
            ui::Text* t = textOf(keyButtons[i]);
            if (!t) continue;
            bool listening = listeningPlayer == p && listeningAction == a;
            t->text = listening ? listeningCaption : keyCaption(bindings_.key(p, allActions[static_cast<std::size_t>(a)]));
            t->color = listening ? menuTuning::accent : menuTuning::textColour;
        }
}

void ControlsPanel::say(std::string words) {
    // Kept in the field even when the status text is gone, so the console can still read it.
    line = std::move(words);
    if (ui::Text* t = textOf(status)) t->text = line;
}

void addControlsPanel(GameObject& canvas, GameObject& optionsCard) {
    engine::Scene& scene = *canvas.scene();
    // The panel lives beside the card, not in it, so it can be called and updated while the card
    // is inactive.
    GameObject& holder = scene.createObject("Controls Settings", &canvas);
    auto& panel = holder.addComponent<ControlsPanel>();

    GameObject& c = card(canvas, "ControlsPanel", cardSize, "CONTROLS");
    c.addComponent<FitCard>().canvas = engine::Ref<ui::Canvas>(canvas.getComponent<ui::Canvas>());
    for (int p = 1; p <= 2; ++p) {
        float x = (p == 1 ? -1 : 1) * columnX;
        GameObject& head = widget(c, "Player " + std::to_string(p), {0.5f, 1}, {x, -102}, {310, 28});
        text(head, "PLAYER " + std::to_string(p), 20, ui::TextAnchor::middleCenter,
             p == 1 ? tuning::player1Colour : tuning::player2Colour, true);
        for (int a = 0; a < actionCount; ++a) {
            Action action = allActions[static_cast<std::size_t>(a)];
            float y = firstRow - static_cast<float>(a) * rowStep;
            std::string name = "P" + std::to_string(p) + " " + std::string(actionCaption(action));
            GameObject& caption = widget(c, name + " Caption", {0.5f, 1}, {x - 80, y}, {140, keySize.y});
            text(caption, std::string(actionCaption(action)), 16, ui::TextAnchor::middleLeft, menuTuning::mutedText, true);
            GameObject& key = button(c, name + " Key", "", {0.5f, 1}, {x + 76, y}, keySize, ButtonStyle::secondary,
                                     {call(holder, "ControlsPanel", "Listen", listenArgument(p, a))});
            if (auto* t = key.getComponentInChildren<ui::Text>()) t->fontSize = 17;
            // The order of these two loops is what refresh() relies on to find a button by player
            // and action.
            panel.keyButtons.emplace_back(key);
        }
    }
    // One step under the last row, so the status and the fixed keys move down when actions are
    // added. The two buttons hang from the bottom edge and stay put.
    float below = firstRow - actionCount * rowStep;
    GameObject& status = widget(c, "Status", {0.5f, 1}, {0, below - 6}, {cardSize.x - 40, 26});
    text(status, "", 17, ui::TextAnchor::middleCenter, menuTuning::accent, true);
    GameObject& fixed = widget(c, "Fixed Keys", {0.5f, 1}, {0, below - 44}, {cardSize.x - 40, 36});
    text(fixed, fixedKeys, 13, ui::TextAnchor::middleCenter, menuTuning::mutedText);
    button(c, "Defaults Button", "DEFAULTS", {0.5f, 0}, {-130, 46}, {220, 52}, ButtonStyle::secondary,
           {call(holder, "ControlsPanel", "Defaults")});
    button(c, "Back Button", "BACK", {0.5f, 0}, {130, 46}, {220, 52}, ButtonStyle::secondary,
           {call(holder, "ControlsPanel", "Close")});
    // Hidden until Open() swaps it with the options card.
    c.setActive(false);

    panel.card = engine::ObjectRef(c);
    panel.optionsPanel = engine::ObjectRef(optionsCard);
    panel.status = engine::ObjectRef(status);
    button(optionsCard, "Controls Button", "CONTROLS", {0.5f, 0}, {-130, 58}, {240, 56}, ButtonStyle::secondary,
           {call(holder, "ControlsPanel", "Open")});
}

}  // namespace gearbrawl::content
