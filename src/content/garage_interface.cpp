// A player's half of the garage screen: the camera and its canvas (purse, coin burst, ready
// button, showroom controls), the four slot selectors beside the robot and the selection panel.
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "common/names.h"
#include "common/play_mode.h"
#include "content/garage_art.h"
#include "content/garage_tuning.h"
#include "content/garage_parts.h"
#include "content/hud.h"
#include "content/menu_art.h"
#include "content/textures.h"
#include "content/tuning.h"
#include "content/widget_kit.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/particles/particles.h"
#include "engine/render/camera.h"
#include "engine/ui/widgets.h"
#include "garage/ClosePanel.h"
#include "garage/Coins.h"
#include "garage/EquiptWeapon.h"
#include "garage/MoneyWarning.h"
#include "garage/PlayCoinEffect.h"
#include "garage/SellWeapon.h"
#include "garage/DisableButton.h"
#include "garage/EquiptInfo.h"
#include "garage/InstantiateThings.h"
#include "garage/LocationControl.h"
#include "garage/MoveButton.h"
#include "garage/OpenSelection.h"
#include "garage/OpenSelection2.h"
#include "garage/RotateCamera.h"
#include "garage/StatBox.h"
#include "garage/ToggleUIComponents.h"

namespace gearbrawl::content::garage {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using kit::label;
using kit::widget;

namespace {

// The layout numbers in this file are in units of this canvas size, not in screen pixels. Both
// kinds of canvas use it, so their coordinates agree.
constexpr Vec2 halfReference{640, 720};
constexpr float margin = 24;
constexpr Vec2 selectorSize{228, 118};
constexpr float selectorGap = 10;
constexpr Vec2 entrySize{184, 252};
constexpr float barWidth = 150, barHeight = 12;
constexpr int entriesInView = 3;  // the panel shows three entries of its row at a time
// Indexed by slot number, in the order of names::slots and of an offer's slot flags: front, back,
// top, utility.
constexpr const char* slotCaptions[4] = {"FRONT", "BACK", "TOP", "UTILITY"};
// garage_hands looks the selectors up under the robot by names::slotSelectors, so these names must
// agree with that table.
constexpr const char* selectorNames[4] = {"Front Weapon Select", "Back Weapon Select", "Top Weapon Select",
                                          "Utility Weapon Select"};
// Where the camera rests in its bay and how it looks down at the robot.
constexpr Vec3 cameraPlace{-8.4f, 3.0f, 1.5f};
constexpr float cameraPitch = 14;
// The coin burst flies in front of the camera, under the purse in the top left of the half.
constexpr Vec3 burstPlace{-0.62f, 0.62f, 1.6f};

constexpr Color cardColour{0.10f, 0.11f, 0.14f, 0.94f};
constexpr Color barFill{0.98f, 0.72f, 0.20f, 1};
constexpr Color barCover{0.05f, 0.05f, 0.07f, 1};

Color playerColour(int player) { return player == 1 ? tuning::player1Colour : tuning::player2Colour; }
// Part of the camera's object name, which cameraOf in garage_hands searches for literally; the
// leading space belongs to it.
std::string playerSuffix(int player) { return player == 1 ? " (Player 1)" : " (Player 2)"; }

// Pass false for `catches` on decoration lying over a button, so that a press reaches the button
// beneath. A null sprite is allowed, as the coloured stripes use it.
ui::Image& picture(GameObject& o, Color colour, std::shared_ptr<engine::Sprite> sprite, bool catches = true) {
    auto& img = o.addComponent<ui::Image>();
    img.color = colour;
    img.sprite = std::move(sprite);
    img.raycastTarget = catches;
    return img;
}

// The selectors' canvases have order 2 and the bay's canvas 3, so the selection panel is drawn
// over the selectors. The shared reference size and matching keep the two kinds aligned on the
// same half.
ui::Canvas& canvasOn(GameObject& o, engine::Camera& cam, int order) {
    auto& c = o.addComponent<ui::Canvas>();
    c.camera = engine::Ref<engine::Camera>(&cam);
    c.referenceResolution = halfReference;
    c.matchWidthOrHeight = 0.5f;
    c.sortingOrder = order;
    return c;
}

ui::Text& caption(GameObject& o, std::string text, int size, ui::TextAnchor align, Color colour, bool bold = false) {
    auto& t = label(o, std::move(text), size, align, colour);
    t.bold = bold;
    return t;
}

// A gold bar on a background, covered from the right by its "StatBar" as far as the figure falls short.
// Its caption stands above it, or, where `captionBeside`, to its left.
GameObject& statBar(engine::Scene& scene, GameObject& parent, std::string name, std::string text, Vec2 at,
                    float width, bool captionBeside = false) {
    auto& e = scene.engine();
    // The background carries the fill colour and the cover hides it, so the visible gold is
    // whatever the cover leaves free.
    GameObject& bg = widget(scene, parent, std::move(name), {0.5f, 0.5f}, at, {width, barHeight});
    picture(bg, barFill, engine::Sprite::create(textures::uiRounded(e)), false);
    // Anchor and pivot lie on the right edge, so narrowing the cover uncovers gold from the left.
    // It starts at full width, which reads as a figure of 0; at 40 percent of the width the bar
    // would read 60.
    GameObject& cover = widget(scene, bg, "StatBar", {1, 0.5f}, {0, 0}, {width, barHeight}, {1, 0.5f});
    picture(cover, barCover, engine::Sprite::create(textures::uiRounded(e)), false);
    GameObject& tag = captionBeside ? widget(scene, bg, "Caption", {0, 0.5f}, {-8, 0}, {80, 16}, {1, 0.5f})
                                    : widget(scene, bg, "Caption", {0, 0.5f}, {0, barHeight + 4}, {width, 16}, {0, 0.5f});
    caption(tag, std::move(text), 13, captionBeside ? ui::TextAnchor::middleRight : ui::TextAnchor::middleLeft,
            kit::mutedText);
    return bg;
}

// Lays the panel's row out three at a time: shows the leftmost three when the panel opens, the
// arrows step along the row, and entries outside the view are drawn at zero size. The entries'
// own positions stay as the slot selector set them. Also titles the panel with the open slot.
class PanelStrip final : public engine::Behaviour {
public:
    engine::ObjectRef entries;        // the content object, the entries' parent
    engine::ObjectRef left, right;    // the arrows
    engine::ObjectRef heading;        // text naming the open slot
    engine::ObjectRef robo;           // the player's garage robot (its EquiptInfo names the slot)
    // After apply() this lies between 0 and the number of offered entries less the three in view.
    // Between frames it may stand outside that range.
    int page = 0;                     // how many entries the view is moved to the left
    // garage_hands divides by the same distance as a plain 200 to find entry and page, so a change
    // here has to be made there too.
    static constexpr float spacing = 200;

    // The row runs to the left, so its leftmost entries have the highest page. The largest int
    // stands for that end, and apply() clamps it once the slot's entries are known.
    void onEnable() override { page = INT_MAX; }
    // Runs late in the frame, so a slot change or an arrow press made during the update is laid
    // out before the frame is drawn.
    void lateUpdate() override { apply(); }
    // Raising the page moves the row to the right and brings in entries from the left. The range
    // is left to apply().
    void Left() { ++page; }
    void Right() { --page; }

    // The arrows' bindings in buildPanel name the class and these two methods as strings, so a
    // rename has to be made in both places.
    GB_FIELDS(PanelStrip, entries, left, right, heading, robo, page, Left, Right);

    void apply() {
        GameObject* content = entries.get();
        if (!content) return;
        int offered = 0;
        // Entries switched off are not offered for the open slot and do not count. With seven
        // offered the last page is 4, showing indices 4 to 6; with two it is 0 and both arrows
        // disappear.
        for (const auto& c : content->children()) offered += c->activeSelf() ? 1 : 0;
        int last = std::max(0, offered - entriesInView);
        page = std::clamp(page, 0, last);
        Vec3 p = content->localPosition();
        // Moves the row as a whole. On page 3 it is shifted by 600, so an entry at -800 lands at
        // -200, the place index 1 has on page 0. The entries' own positions are still needed below
        // to work out their index.
        content->setLocalPosition({page * spacing, p.y, p.z});
        for (const auto& c : content->children()) {
            // Rounded, not cut off, so a position a hair off -400 still gives index 2.
            int index = static_cast<int>(std::lround(-c->localPosition().x / spacing));
            bool inView = index >= page && index < page + entriesInView;
            // Scaled and not switched off, because the active state already says whether an entry
            // is offered: the count above and nextPressToBuy both read it.
            c->setLocalScale(inView ? Vec3{1, 1, 1} : Vec3{0, 0, 0});
        }
        // An arrow is hidden at its end of the row. nextPressToBuy takes a hidden arrow to mean
        // that the entry cannot be reached.
        if (GameObject* l = left.get()) l->setActive(page < last);
        if (GameObject* r = right.get()) r->setActive(page > 0);
        title();
    }

private:
    // Runs with the layout, so the heading follows the spot in EquiptInfo. Without a heading or a
    // spot the old text stays.
    void title() {
        GameObject* h = heading.get();
        GameObject* robot = robo.get();
        auto* info = robot ? robot->getComponent<EquiptInfo>() : nullptr;
        GameObject* spot = info ? info->equiptSpot.get() : nullptr;
        if (!h || !spot) return;
        for (std::size_t i = 0; i < names::slots.size(); ++i)
            if (spot->name() == names::slots[i])
                if (auto* t = h->getComponent<ui::Text>())
                    t->text = std::string("<b>") + slotCaptions[i] + " SLOT</b>   choose a weapon";
    }
};

// Names the model on the showroom stand.
class ShowroomCaption final : public engine::Behaviour {
public:
    // The object whose InstantiateThings holds the model now on show.
    engine::ObjectRef holder;
    GB_FIELDS(ShowroomCaption, holder);

    // Read anew in each late update, so the caption follows a change of model without being told.
    // With no model on the stand the text is empty.
    void lateUpdate() override {
        GameObject* h = holder.get();
        auto* things = h ? h->getComponent<InstantiateThings>() : nullptr;
        GameObject* shown = things ? things->newgo.get() : nullptr;
        if (auto* t = object().getComponent<ui::Text>()) t->text = shown ? "SHOWROOM   <b>" + shown->name() + "</b>" : "";
    }
};

// Reflows a bay's interface for its half's shape. A half wide enough holds the purse and the bay's
// title side by side at the top; a narrower one puts the title above the purse and moves the slot
// selectors down with it, and the showroom plate, the hint and the selection panel shrink to fit.
class BayLayout final : public engine::Behaviour {
public:
    engine::Ref<ui::Canvas> canvas;
    engine::ObjectRef title, purse, coinImage, coins, showroom, panel, hint;
    // The order matters: apply() works out row and column from the index.
    std::vector<engine::ObjectRef> selectors;  // the selectors' buttons, front to utility
    GB_FIELDS(BayLayout, canvas, title, purse, coinImage, coins, showroom, panel, hint, selectors);

    static constexpr Vec2 titleSize{250, 40};
    static constexpr float purseWidth = 200, gap = 16;
    static constexpr float titleDrop = 44;  // the purse's and selectors' move down in a narrow half
    // The 60 beyond the margin keeps the strip at the right free for the "Next Model" button.
    static constexpr float showroomWidth = 300, showroomRight = margin + 60;
    // Must equal the size buildPanel gives the panel, or the scale worked out below would not fit
    // it.
    static constexpr Vec2 panelSize{620, 440};

    void start() override {
        laidOutFor_ = {-1, -1};  // again: the paint button is added after the bay's interface
        apply();
    }
    void lateUpdate() override { apply(); }

    void apply() {
        ui::Canvas* c = canvas.get();
        // Does the work only when the canvas has changed size, so calling it each frame costs one
        // comparison. A position changed elsewhere therefore stays until the next change of size.
        if (!c || c->size() == laidOutFor_) return;
        laidOutFor_ = c->size();
        const Vec2 size = laidOutFor_;
        // The limit is 2 * 24 + 200 + 16 + 250 = 514 units: a half 640 wide keeps purse and title
        // side by side, one 500 wide stacks them.
        bool narrow = size.x < 2 * margin + purseWidth + gap + titleSize.x;
        float drop = narrow ? titleDrop : 0;
        // The anchor and pivot change along with the offset: top left in a narrow half, where the
        // purse moves down to make room, top right in a wide one.
        if (auto* r = rectOf(title)) {
            if (narrow)
                r->place({0, 1}, {margin, -margin}, titleSize, {0, 1});
            else
                r->place({1, 1}, {-margin, -margin}, titleSize, {1, 1});
        }
        // The paint button: under the title in a wide half, above the showroom at the bottom in a
        // narrow one, where the purse and the selectors leave it room.
        if (auto* paint = c->object().findChild("Paint Button"))
            if (auto* r = paint->getComponent<ui::RectTransform>()) {
                // Looked up by name at each layout because the button may not exist yet. The wide
                // placement names no pivot and offsets by half the button's size, which puts its
                // right edge at the margin and its top 12 below the title.
                if (narrow)
                    r->place({1, 0}, {-margin, 186}, r->sizeDelta, {1, 0});
                else
                    r->place({1, 1}, {-margin - r->sizeDelta.x / 2, -margin - titleSize.y - 12 - r->sizeDelta.y / 2},
                             r->sizeDelta);
            }
        // Only the height changes; the horizontal places from buildPurse hold in both layouts.
        // Coin and figure sit 29 lower than the plate's top, which is half its height of 58.
        if (auto* r = rectOf(purse)) r->anchoredPosition.y = -margin - drop;
        if (auto* r = rectOf(coinImage)) r->anchoredPosition.y = -margin - 29 - drop;
        if (auto* r = rectOf(coins)) r->anchoredPosition.y = -margin - 29 - drop;
        // A half too short for the column of four (a wide, short window) takes them two by two.
        const float step = selectorSize.y + selectorGap;
        // One column needs 48 + 78 + 4 * 128 = 638 units of height, or 682 when the purse has
        // moved down. A wide half 720 high keeps one column, and one 600 high takes two.
        bool twoColumns = size.y < 2 * margin + 78 + drop + 4 * step;
        for (std::size_t i = 0; i < selectors.size(); ++i)
            if (auto* r = rectOf(selectors[i])) {
                // In two columns front and back fill the first, top and utility the second: index
                // 2 gives row 0, column 1.
                std::size_t row = twoColumns ? i % 2 : i, column = twoColumns ? i / 2 : 0;
                // The first row starts 78 below the margin, 20 under the purse plate. The second
                // column begins at 24 + 238 = 262.
                r->anchoredPosition = {margin + static_cast<float>(column) * (selectorSize.x + selectorGap),
                                       -margin - 78 - drop - static_cast<float>(row) * step};
            }
        // The plate is held at its right end, so it shrinks from the left: in a half 360 wide it
        // gets 360 - 84 - 24 = 252 in place of 300.
        if (auto* r = rectOf(showroom)) r->sizeDelta.x = std::min(showroomWidth, size.x - showroomRight - margin);
        if (auto* r = rectOf(hint)) r->sizeDelta.x = std::min(600.0f, size.x - 2 * margin);
        if (GameObject* p = panel.get()) {
            // Leaves 8 units free on either side and does not enlarge the panel. A half of 500 by
            // 720 gives 484 / 620, about 0.78, for both directions, so the panel keeps its shape.
            float k = std::min({1.0f, (size.x - 16) / panelSize.x, (size.y - 16) / panelSize.y});
            p->setLocalScale({k, k, 1});
        }
    }

private:
    // Gives nullptr for an unset reference or an object without a rectangle, so apply() skips that
    // part and lays out the rest.
    static ui::RectTransform* rectOf(const engine::ObjectRef& r) {
        GameObject* o = r.get();
        return o ? o->getComponent<ui::RectTransform>() : nullptr;
    }
    // The size last laid out. No canvas has a negative size, so the starting value makes the first
    // apply() run.
    Vec2 laidOutFor_{-1, -1};
};

// Comes first in the bay's construction: the canvas becomes a child of this camera, and the panel
// and selectors keep references to it.
engine::Camera& buildCamera(engine::Scene& scene, Bay& bay, engine::ScreenLayout layout) {
    GameObject& o = scene.createObject("Camera" + playerSuffix(bay.player));
    o.setPosition(bayOrigin(bay.player) + cameraPlace);
    o.setEulerAngles({cameraPitch, restHeading, 0});
    auto& cam = o.addComponent<engine::Camera>();
    // Limits the picture to the player's part of the screen; `turned` follows from the player and
    // the screen layout.
    cam.rect = playerViewport(bay.player);
    cam.turned = playerHalfTurned(bay.player, layout);
    cam.fieldOfView = 55;
    cam.clearFlags = engine::ClearFlags::solidColor;
    cam.backgroundColor = Color{0.05f, 0.05f, 0.06f, 1};
    // A scene should have one listener, so only the first bay's camera gets it, though both
    // players' sounds are heard through it.
    if (bay.player == 1) o.addComponent<engine::AudioListener>();
    o.addComponent<RotateCamera>();
    // buildBayInterface fetches this component at the end without a null test, so it must be added
    // here.
    o.addComponent<ToggleUIComponents>();
    bay.camera = &o;
    return cam;
}

// The plate, the coin and the amount are siblings on the canvas, not nested, which is why
// BayLayout moves the three separately.
void buildPurse(engine::Scene& scene, Bay& bay) {
    auto& e = scene.engine();
    GameObject& canvas = *bay.canvas;
    GameObject& plate = widget(scene, canvas, "Purse", {0, 1}, {margin, -margin}, {200, 58}, {0, 1});
    picture(plate, Color{0.05f, 0.06f, 0.08f, 0.82f}, menuArt::roundedBox(e, 200, 58, 14));
    GameObject& icon = widget(scene, canvas, "coin image", {0, 1}, {margin + 31, -margin - 29}, {46, 46});
    picture(icon, Color::white(), garageArt::coin(e), false);
    // A child of the coin image, the object that also carries PlayCoinEffect.
    GameObject& burst = scene.createObject("Coin Burst", &icon);
    burst.setLocalPosition(burstPlace);
    burst.setLocalEulerAngles({-70, 0, 0});  // up and out, then falling
    auto& ps = burst.addComponent<engine::ParticleSystem>();
    // Neither starts by itself nor repeats, so coins fly only when the effect is played.
    ps.playOnAwake = false;
    ps.looping = false;
    ps.duration = 0.6f;
    // No steady stream: the coins come from the single burst at time 0.
    ps.rateOverTime = 0;
    ps.bursts = {{0, 400}};
    ps.maxParticles = 100;
    ps.startLifetimeMin = 0.9f;
    ps.startLifetimeMax = 1.5f;
    ps.startSpeedMin = 1.2f;
    ps.startSpeedMax = 2.6f;
    ps.startSizeMin = 0.06f;
    ps.startSizeMax = 0.1f;
    ps.coneAngle = 55;
    ps.gravityModifier = 0.35f;
    ps.simulationSpace = engine::SimulationSpace::local;
    ps.sizeOverLife = {1, 0.6f};
    // The coins fade to transparent over their life, so they do not vanish abruptly.
    ps.colorOverLife = {Color::white(), Color{1, 1, 1, 0}};
    ps.texture = garageArt::coin(e)->texture;
    // garage_hands reads the purse through the path "Canvas/Coins", so the name and the place
    // directly under the canvas must stay. The pivot at the left middle lets longer amounts grow
    // to the right.
    GameObject& coins = widget(scene, canvas, "Coins", {0, 1}, {margin + 64, -margin - 29}, {130, 50}, {0, 0.5f});
    caption(coins, "", 34, ui::TextAnchor::middleLeft, kit::accentColour, true);
    coins.addComponent<Coins>().startingMoney = tuning::garage::startingMoney;
    icon.addComponent<PlayCoinEffect>();
    bay.coinImage = &icon;
    bay.coins = &coins;
}

// Adds its button to `normal`, which ends up as the first group of the camera's
// ToggleUIComponents.
void buildReady(engine::Scene& scene, Bay& bay, std::vector<engine::ObjectRef>& normal) {
    auto& e = scene.engine();
    // readyButton in garage_hands finds this object by the path "Canvas/ReadyButton".
    GameObject& b = widget(scene, *bay.canvas, "ReadyButton", {1, 0}, {-margin, margin}, {236, 88}, {1, 0});
    picture(b, Color::white(), garageArt::readyNotPressed(e));
    auto& button = b.addComponent<ui::Button>();
    // The "Ready" object is looked up now, not at the press, so it must be in the scene before the
    // bay's interface is built.
    button.onClick.push_back(engine::Binding{engine::ObjectRef(scene.find("Ready")), "Ready",
                                             bay.player == 1 ? "Player1ReadyUp" : "Player2ReadyUp", {}});
    kit::addClick(scene, button);
    GameObject& text = widget(scene, b, "Label", {0.5f, 0.5f}, {38, 0}, {150, 60});
    caption(text, "READY", 32, ui::TextAnchor::middleCenter, Color::white(), true);
    bay.readyButton = &b;
    normal.emplace_back(&b);
}

// Needs bay.holder set beforehand: the caption reads the model from it and the button's binding
// calls it.
void buildShowroomControls(engine::Scene& scene, Bay& bay, std::vector<engine::ObjectRef>& normal) {
    auto& e = scene.engine();
    // The plate's right edge is 84 from the half's edge. The button beside it is 48 wide about a
    // centre at 48, so it reaches from 24 to 72 and leaves a gap of 12.
    GameObject& plate = widget(scene, *bay.canvas, "Showroom", {1, 0}, {-margin - 60, 130}, {300, 44}, {1, 0});
    picture(plate, Color{0.05f, 0.06f, 0.08f, 0.75f}, menuArt::roundedBox(e, 300, 44, 12), false);
    plate.addComponent<MoveButton>();
    GameObject& text = kit::stretched(scene, plate, "Caption", 14, 0, 8, 0);
    caption(text, "", 18, ui::TextAnchor::middleLeft, kit::mutedText);
    text.addComponent<ShowroomCaption>().holder = engine::ObjectRef(bay.holder);
    // The height of 152 is the plate's 130 plus half its height of 44, so button and plate share a
    // middle line.
    auto& next = kit::button(scene, *bay.canvas, "Next Model", {1, 0}, {-margin - 24, 152}, {48, 44}, ">",
                             engine::Binding{engine::ObjectRef(bay.holder), "InstantiateThings", "Change", {}},
                             kit::controlColour, 26);
    next.object().addComponent<DisableButton>();
    normal.emplace_back(&plate);
    normal.emplace_back(&next.object());
}

// A slot selector: a child of the robot carrying its stat box, with its own canvas on the half.
void buildSelector(engine::Scene& scene, Bay& bay, engine::Camera& cam, int slot, std::vector<engine::ObjectRef>& normal) {
    auto& e = scene.engine();
    // Made under the robot and not under the canvas, since selectorButton in garage_hands searches
    // the robot's children. That is why it needs a canvas of its own.
    GameObject& selector = scene.createObject(selectorNames[slot], bay.robot);
    canvasOn(selector, cam, 2);
    selector.addComponent<StatBox>();
    auto& sound = selector.addComponent<engine::AudioSource>();
    sound.clip = e.resources().find<engine::AudioClip>("Sounds/MetalHit");
    sound.volume = 0.8f;
    // The place in a wide half with one column: slot 3 stands at -24 - 78 - 3 * 128 = -486.
    // BayLayout::apply repeats this sum and adds its own shifts, so the two must be changed
    // together.
    float y = -margin - 78 - static_cast<float>(slot) * (selectorSize.y + selectorGap);
    GameObject& b = widget(scene, selector, "Button", {0, 1}, {margin, y}, selectorSize, {0, 1});
    picture(b, cardColour, menuArt::roundedBox(e, static_cast<int>(selectorSize.x), static_cast<int>(selectorSize.y), 14));
    auto& button = b.addComponent<ui::Button>();
    // The binding names the component by class, and that component is added to the same button
    // just below; the name and the type chosen there must match for the player.
    button.onClick.push_back(engine::Binding{engine::ObjectRef(b), bay.player == 1 ? "OpenSelection" : "OpenSelection2",
                                             "OpenPanel", {}});
    kit::addClick(scene, button);
    // Copies the bay's references as they are now, so buildPanel must already have set the panel
    // and the sell button.
    auto fill = [&](SlotPanelOpener& o) {
        o.panel = engine::ObjectRef(bay.panel);
        o.myCam = engine::ObjectRef(bay.camera);
        o.robo = engine::ObjectRef(bay.robot);
        o.sellButton = engine::ObjectRef(bay.sellButton);
    };
    if (bay.player == 1)
        fill(b.addComponent<OpenSelection>());
    else
        fill(b.addComponent<OpenSelection2>());
    GameObject& stripe = widget(scene, b, "Stripe", {0, 0.5f}, {0, 0}, {6, selectorSize.y - 16}, {0, 0.5f});
    picture(stripe, playerColour(bay.player), nullptr, false);
    GameObject& slotName = widget(scene, b, "SlotLabel", {0, 1}, {16, -8}, {200, 20}, {0, 1});
    caption(slotName, slotCaptions[slot], 15, ui::TextAnchor::middleLeft, playerColour(bay.player), true);
    GameObject& empty = widget(scene, b, "EmptyText", {0.5f, 0.5f}, {6, -8}, {200, 40});
    caption(empty, "empty  -  tap to arm", 18, ui::TextAnchor::middleCenter, kit::mutedText);
    GameObject& weapon = widget(scene, b, "WeaponNameText", {0, 1}, {16, -30}, {200, 26}, {0, 1});
    caption(weapon, "", 21, ui::TextAnchor::middleLeft, Color::white(), true);
    GameObject& price = widget(scene, b, "Price", {1, 1}, {-10, -8}, {120, 20}, {1, 1});
    caption(price, "", 15, ui::TextAnchor::middleRight, kit::accentColour);
    GameObject& damage = statBar(scene, b, "DamageBackground", "damage", {42, -16}, 130, true);
    GameObject& rate = statBar(scene, b, "FireRateBackground", "fire rate", {42, -38}, 130, true);
    // A selector starts as an empty slot: only the slot's name and the invitation to arm it are
    // left visible.
    for (GameObject* o : {&weapon, &price, &damage, &rate}) o->setActive(false);
    bay.selectors[static_cast<std::size_t>(slot)] = &selector;
    // The button goes into the group, not the selector itself, so switching the group leaves the
    // selector object active.
    normal.emplace_back(&b);
}

// The card is a button that carries its own trade: the press calls Equipt on the EquiptWeapon
// added at the end. It is left at the middle of the row, as its place depends on the slot being
// opened.
GameObject& buildEntry(engine::Scene& scene, Bay& bay, const Offer& offer) {
    auto& e = scene.engine();
    GameObject& card = widget(scene, *bay.entries, offer.name, {0.5f, 0.5f}, {0, 0}, entrySize);
    picture(card, Color{0.17f, 0.19f, 0.24f, 1}, garageArt::card(e));
    auto& button = card.addComponent<ui::Button>();
    button.onClick.push_back(engine::Binding{engine::ObjectRef(card), "EquiptWeapon", "Equipt", {}});
    kit::addClick(scene, button);
    auto& flags = card.addComponent<LocationControl>();
    // The offer's flags are in slot order; mixing up the indices would offer weapons for the wrong
    // slots.
    flags.front = offer.slots[0];
    flags.back = offer.slots[1];
    flags.top = offer.slots[2];
    flags.utility = offer.slots[3];
    GameObject& band = widget(scene, card, "Band", {0.5f, 1}, {0, -6}, {entrySize.x - 16, 5}, {0.5f, 1});
    picture(band, playerColour(bay.player), nullptr, false);
    GameObject& name = widget(scene, card, "WeaponName", {0.5f, 1}, {0, -20}, {entrySize.x - 16, 54}, {0.5f, 1});
    auto& t = caption(name, offer.name, 24, ui::TextAnchor::middleCenter, Color::white(), true);
    t.wrap = true;
    std::string fits;
    // Joins the captions with two spaces between them, so a weapon for front and top reads "FRONT
    // TOP".
    for (std::size_t i = 0; i < 4; ++i)
        if (offer.slots[i]) fits += std::string(fits.empty() ? "" : "  ") + slotCaptions[i];
    GameObject& slots = widget(scene, card, "Fits", {0.5f, 1}, {0, -76}, {entrySize.x - 16, 18}, {0.5f, 1});
    caption(slots, fits, 12, ui::TextAnchor::middleCenter, kit::mutedText);
    // Both bars start fully covered, and the price below starts without text; the figures
    // themselves are handed to EquiptWeapon.
    statBar(scene, card, "DamageBackground", "damage", {0, -8}, barWidth);
    statBar(scene, card, "FireRateBackground", "fire rate", {0, -48}, barWidth);
    GameObject& price = widget(scene, card, "Price", {0.5f, 0}, {0, 22}, {entrySize.x - 16, 32}, {0.5f, 0});
    caption(price, "", 22, ui::TextAnchor::middleCenter, kit::accentColour, true);
    auto& trade = card.addComponent<EquiptWeapon>();
    // Refers to the weapon's template in the resources, found by its path, and not to an object in
    // the scene.
    trade.weapon = engine::ObjectRef(e.resources().findTemplate(offer.templatePath));
    // Besides serving the trade, this reference lets entryFor tell one player's cards from the
    // other's.
    trade.robo = engine::ObjectRef(bay.robot);
    trade.price = offer.price;
    trade.damage = offer.damage;
    trade.rateOfFire = offer.rateOfFire;
    // entryFor compares this with the catalogue's shown name, so it must be the same text, not the
    // template path.
    trade.name = offer.name;
    trade.BuilderArm = engine::ObjectRef(bay.arm);
    trade.myCam = engine::ObjectRef(bay.camera);
    return card;
}

// Fills in bay.panel, bay.entries, bay.entryList, bay.sellButton and bay.notEnoughMoney. The
// selectors copy the panel and the sell button, so this must run before buildSelector.
void buildPanel(engine::Scene& scene, Bay& bay, const std::vector<Offer>& offers, std::vector<engine::ObjectRef>& shopping) {
    auto& e = scene.engine();
    GameObject& panel = widget(scene, *bay.canvas, "Selection Panel", {0.5f, 0.5f}, {0, -20}, {620, 440});
    picture(panel, Color{0.04f, 0.05f, 0.07f, 0.9f}, menuArt::roundedBox(e, 620, 440, 20));
    bay.panel = &panel;
    GameObject& heading = widget(scene, panel, "Heading", {0.5f, 1}, {0, -14}, {580, 34}, {0.5f, 1});
    caption(heading, "choose a weapon", 22, ui::TextAnchor::middleCenter, playerColour(bay.player));
    // Starts one spacing right of the middle: as entries run to the left 200 apart, the three in
    // view stand at 200, 0 and -200 and so are centred in the panel.
    GameObject& content = widget(scene, panel, "Entries", {0.5f, 0.5f}, {PanelStrip::spacing, 10}, entrySize);
    bay.entries = &content;
    for (const Offer& offer : offers) bay.entryList.push_back(&buildEntry(scene, bay, offer));

    auto& strip = content.addComponent<PanelStrip>();
    // The strip sits on the row it moves, so it is enabled and disabled with the panel, and its
    // page is set again at each opening.
    strip.entries = engine::ObjectRef(content);
    strip.heading = engine::ObjectRef(heading);
    strip.robo = engine::ObjectRef(bay.robot);
    // The name given here is what nextPressToBuy searches for directly under the panel, so "Left
    // Arrow" and "Right Arrow" are fixed.
    auto arrow = [&](const char* name, float x, const char* text, const char* op) -> GameObject& {
        auto& b = kit::button(scene, panel, name, {0.5f, 0.5f}, {x, 10}, {34, 90}, text,
                              engine::Binding{engine::ObjectRef(content), "PanelStrip", op, {}}, kit::controlColour, 24);
        return b.object();
    };
    strip.left = engine::ObjectRef(arrow("Left Arrow", -292, "<", "Left"));
    strip.right = engine::ObjectRef(arrow("Right Arrow", 292, ">", "Right"));

    auto& sell = kit::button(scene, panel, "SellButton", {0, 0}, {108, 36}, {180, 52}, "SELL",
                             engine::Binding{engine::ObjectRef(), "SellWeapon", "Sell", {}}, Color{0.62f, 0.16f, 0.12f, 1});
    // The button did not exist when its binding was written, so the target is filled in
    // afterwards. This takes the last binding in the list to be the one passed above; the close
    // button is treated the same way.
    sell.onClick.back().target = engine::ObjectRef(&sell.object());
    bay.sellButton = &sell.object();
    auto& seller = sell.object().addComponent<SellWeapon>();
    seller.robo = engine::ObjectRef(bay.robot);
    seller.myCam = engine::ObjectRef(bay.camera);
    // closeOf finds this button by its ClosePanel component, not by its name, so the component
    // must stay on an object inside the panel.
    auto& close = kit::button(scene, panel, "CloseButton", {1, 0}, {-108, 36}, {180, 52}, "CLOSE",
                              engine::Binding{engine::ObjectRef(), "ClosePanel", "close", {}});
    close.onClick.back().target = engine::ObjectRef(&close.object());
    auto& closer = close.object().addComponent<ClosePanel>();
    closer.panel = engine::ObjectRef(panel);
    closer.myCam = engine::ObjectRef(bay.camera);

    // Created after the cards, so that it is drawn over them. It lies near the top of the panel
    // and does not catch presses.
    GameObject& warning = widget(scene, panel, "NotEnoughMoney", {0.5f, 1}, {0, -52}, {420, 54}, {0.5f, 1});
    picture(warning, Color{0.75f, 0.12f, 0.1f, 0.95f}, menuArt::roundedBox(e, 420, 54, 14), false);
    GameObject& words = kit::stretched(scene, warning, "Label");
    caption(words, "NOT ENOUGH COINS", 26, ui::TextAnchor::middleCenter, Color::white(), true);
    bay.notEnoughMoney = &warning;
    warning.addComponent<MoneyWarning>().displayTime = tuning::garage::displayTime;

    GameObject& hint = widget(scene, *bay.canvas, "Shopping Hint", {0.5f, 0}, {0, margin}, {600, 30}, {0.5f, 0});
    caption(hint, "a purchase refunds the weapon it replaces", 18, ui::TextAnchor::middleCenter, kit::mutedText);
    // The hint is the sole member of the second toggle group. It belongs to the canvas, not the
    // panel, so closing the panel does not by itself hide it.
    shopping.emplace_back(&hint);
    hint.setActive(false);
    warning.setActive(false);
    sell.object().setActive(false);
    // Switched off last, once its contents are complete. Opening it later enables the strip, which
    // then turns to the leftmost entries.
    panel.setActive(false);
}

}  // namespace

// The caller must have set the bay's player, robot, holder and arm, because references to them are
// copied while building. The order of the steps matters too: camera, canvas, panel, then
// selectors.
void buildBayInterface(engine::Scene& scene, Bay& bay, engine::ScreenLayout layout, const std::vector<Offer>& offers) {
    engine::Camera& cam = buildCamera(scene, bay, layout);
    GameObject& canvas = scene.createObject("Canvas", bay.camera);
    canvasOn(canvas, cam, 3);
    bay.canvas = &canvas;
    std::vector<engine::ObjectRef> normal, shopping;
    // On a plate of its own: the bay's hanging lamp shines right behind it.
    GameObject& title = widget(scene, canvas, "Title", {1, 1}, {-margin, -margin}, BayLayout::titleSize, {1, 1});
    picture(title, Color{0.05f, 0.06f, 0.08f, 0.82f},
            menuArt::roundedBox(scene.engine(), static_cast<int>(BayLayout::titleSize.x), static_cast<int>(BayLayout::titleSize.y), 12),
            false);
    GameObject& words = kit::stretched(scene, title, "Label", 14, 0, 14, 0);
    // In solo play the second bay belongs to the computer, and only its title differs: the
    // controls are still built, as garage_hands presses them.
    const bool computer = bay.player == 2 && playMode::solo(scene.engine());
    std::string who = computer ? "COMPUTER" : std::string("PLAYER ") + (bay.player == 1 ? "1" : "2");
    caption(words, who + "  <b>BAY " + (bay.player == 1 ? "1" : "2") + "</b>", 24, ui::TextAnchor::middleCenter,
            playerColour(bay.player));
    buildPurse(scene, bay);
    buildPanel(scene, bay, offers, shopping);
    buildReady(scene, bay, normal);
    buildShowroomControls(scene, bay, normal);
    // Goes by slot number, so bay.selectors is filled from front to utility.
    for (int slot = 0; slot < 4; ++slot) buildSelector(scene, bay, cam, slot, normal);

    auto& layoutOf = bay.camera->addComponent<BayLayout>();
    // References are collected when the widgets exist; those not kept in the bay are found by name
    // under the canvas, so a renamed widget would drop out of the layout.
    layoutOf.canvas = engine::Ref<ui::Canvas>(canvas.getComponent<ui::Canvas>());
    layoutOf.title = engine::ObjectRef(title);
    layoutOf.purse = engine::ObjectRef(canvas.findChild("Purse"));
    layoutOf.coinImage = engine::ObjectRef(bay.coinImage);
    layoutOf.coins = engine::ObjectRef(bay.coins);
    layoutOf.showroom = engine::ObjectRef(canvas.findChild("Showroom"));
    layoutOf.panel = engine::ObjectRef(bay.panel);
    layoutOf.hint = engine::ObjectRef(canvas.findChild("Shopping Hint"));
    // Keeps the slot order that BayLayout needs for its rows and columns.
    for (GameObject* selector : bay.selectors) layoutOf.selectors.emplace_back(selector->findChild("Button"));
    layoutOf.apply();  // the first frame's touches find the controls where they are drawn

    // The lists are handed over last, after the builders have added their controls; they are moved
    // and must not be used below.
    auto& toggle = *bay.camera->getComponent<ToggleUIComponents>();
    toggle.group1 = std::move(normal);
    toggle.group2 = std::move(shopping);
}

}  // namespace gearbrawl::content::garage
