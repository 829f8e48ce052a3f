// Builds the match screen. Each player's widgets sit on canvases mapped to that player's half,
// so Player 2's half turns with its cameras in the table layout.
#include "content/hud.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/names.h"
#include "common/play_mode.h"
#include "content/camera_rig.h"
#include "content/textures.h"
#include "content/tuning.h"
#include "control/ControlPart.h"
#include "control/ButtonVisibility.h"
#include "control/ShootButtons.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/widgets.h"
#include "match/ButtonArray.h"
#include "match/MatchClock.h"
#include "match/ShowEndScore.h"
#include "menu/PauseButton.h"

namespace gearbrawl::content {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// Layout units of one half at scale 1.
constexpr Vec2 halfReference{640, 720};
// Layout units of the whole screen at scale 1 (one player's screen).
constexpr Vec2 screenReference{1280, 720};
constexpr float soloTimeBarLength = 400;  // across the top, between the two health bars

// One half's design, in layout units. A half keeps about 640 x 720 units' area at every window
// shape, so a narrow half is tall: there the kill count moves under the health bar and the fire
// buttons rise above the stick instead of crowding beside it.
constexpr float margin = 24, gap = 16;
constexpr Vec2 healthBarSize{300, 30}, killsSize{160, 70};
constexpr float stickSize = 220, stickInset = 40;  // the stick's rectangle from the bottom left corner
constexpr float fireSize = 100, fireSpread = 102;  // buttons and their distance from the diamond's centre
constexpr Vec2 fireCentre{-176, 176};              // the diamond's centre from the bottom right corner
constexpr float fireWidth = 2 * fireSpread + fireSize;
constexpr float fireRightInset = -fireCentre.x - fireWidth / 2;
constexpr float endPanelWidth = 440;
constexpr Vec2 clockSize{92, 46}, pauseSize{52, 46};
// Front at the top of the diamond, back at the bottom, top on the left, utility on the right.
constexpr Vec2 fireOffsets[4] = {{0, fireSpread}, {0, -fireSpread}, {-fireSpread, 0}, {fireSpread, 0}};

// Places one half's widgets for the half's size in layout units (the half's canvases share it).
class HalfLayout final : public engine::Behaviour {
public:
    engine::Ref<ui::Canvas> canvas;  // a canvas of the half, to read its size
    engine::ObjectRef healthBar, kills, endPanel;
    engine::ObjectRef clock, pause, view;        // the clock's plate, the pause button, the view buttons
    std::vector<engine::ObjectRef> fireButtons;  // front, back, top, utility
    // 0: the status fills its own half. -1 or +1: it shares one screen, in the left or right
    // column, its kill count under its bar, then the clock and pause, then the view buttons.
    int column = 0;

    GB_FIELDS(HalfLayout, canvas, healthBar, kills, endPanel, clock, pause, view, fireButtons, column);

    void start() override { apply(); }
    void lateUpdate() override { apply(); }  // the window may have changed shape this frame

    void apply() {
        ui::Canvas* c = canvas.get();
        if (!c || c->size() == laidOutFor_) return;
        laidOutFor_ = c->size();
        placeStatus(laidOutFor_);
        placeFireButtons(laidOutFor_);
        if (GameObject* panel = endPanel.get()) {
            float fit = std::min(1.0f, (laidOutFor_.x - 2 * gap) / endPanelWidth);
            panel->setLocalScale({fit, fit, 1});
        }
    }

private:
    static ui::RectTransform* rectOf(const engine::ObjectRef& r) {
        GameObject* o = r.get();
        return o ? o->getComponent<ui::RectTransform>() : nullptr;
    }

    void placeStatus(Vec2 size) const {
        auto* bar = rectOf(healthBar);
        auto* panel = rectOf(kills);
        if (!bar || !panel) return;
        bar->sizeDelta = {std::min(healthBarSize.x, size.x - 2 * margin), healthBarSize.y};
        const float underBar = -margin - healthBarSize.y - 12;
        auto* face = rectOf(clock);
        auto* button = rectOf(pause);
        auto* views = rectOf(view);
        if (column != 0) {
            Vec2 corner = column < 0 ? Vec2{0, 1} : Vec2{1, 1};
            float side = column < 0 ? margin : -margin;
            bar->place(corner, {side, -margin}, {std::min(healthBarSize.x, size.x / 2 - 2 * margin), healthBarSize.y}, corner);
            panel->place(corner, {side, underBar}, killsSize, corner);
            const float below = underBar - killsSize.y - 10;
            if (face) face->place(corner, {side, below}, clockSize, corner);
            if (button) button->place(corner, {side + (column < 0 ? clockSize.x + 8 : -clockSize.x - 8), below}, pauseSize, corner);
            if (views) views->place(corner, {side, below - clockSize.y - 10}, views->sizeDelta, corner);
            return;
        }
        if (size.x >= 2 * margin + healthBarSize.x + gap + killsSize.x) {
            // The kill count and the view buttons at the right; the clock and pause under the bar.
            panel->place({1, 1}, {-margin, -20}, killsSize, {1, 1});
            if (views) views->place({1, 1}, tuning::viewControlAt, views->sizeDelta, {1, 1});
            if (face) face->place({0, 1}, {margin, underBar}, clockSize, {0, 1});
            if (button) button->place({0, 1}, {margin + clockSize.x + 8, underBar}, pauseSize, {0, 1});
            return;
        }
        // Narrow: under the bar the kill count with the clock at the right, then the pause at the
        // left and the view buttons at the right.
        panel->place({0, 1}, {margin, underBar}, killsSize, {0, 1});
        if (face) face->place({1, 1}, {-margin, underBar}, clockSize, {1, 1});
        const float below = underBar - killsSize.y - 10;
        if (button) button->place({0, 1}, {margin, below}, pauseSize, {0, 1});
        if (views) views->place({1, 1}, {-margin, below}, views->sizeDelta, {1, 1});
    }

    void placeFireButtons(Vec2 size) const {
        bool besideStick = size.x >= stickInset + stickSize + gap + fireWidth + fireRightInset;
        // Narrow: centred across the half, shrunk to keep its margins, its lowest button clear
        // above the stick.
        float k = besideStick ? 1.0f : std::min(1.0f, (size.x - 2 * margin) / fireWidth);
        Vec2 anchor = besideStick ? Vec2{1, 0} : Vec2{0.5f, 0};
        Vec2 centre = besideStick ? fireCentre : Vec2{0, stickInset + stickSize + gap + k * fireWidth / 2};
        for (std::size_t i = 0; i < fireButtons.size() && i < 4; ++i) {
            GameObject* b = fireButtons[i].get();
            auto* r = rectOf(fireButtons[i]);
            if (!b || !r) continue;
            r->place(anchor, centre + fireOffsets[i] * k, {fireSize, fireSize});
            b->setLocalScale({k, k, 1});
        }
    }

    Vec2 laidOutFor_{-1, -1};
};

const char* playerName(int player) { return player == 1 ? " (Player 1)" : " (Player 2)"; }
Color playerColour(int player) { return player == 1 ? tuning::player1Colour : tuning::player2Colour; }

std::shared_ptr<engine::Sprite> sprite(std::shared_ptr<engine::Texture> t) { return engine::Sprite::create(std::move(t)); }

GameObject& widget(engine::Scene& scene, GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                   Vec2 pivot = {0.5f, 0.5f}) {
    GameObject& o = scene.createObject(std::move(name), &parent);
    o.addComponent<ui::RectTransform>().place(anchor, position, size, pivot);
    return o;
}

ui::Image& image(GameObject& o, Color colour, std::shared_ptr<engine::Sprite> picture = nullptr) {
    auto& img = o.addComponent<ui::Image>();
    img.color = colour;
    img.sprite = std::move(picture);
    return img;
}

ui::Text& label(GameObject& o, std::string text, int size, ui::TextAnchor align, Color colour = Color::white()) {
    auto& t = o.addComponent<ui::Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.alignment = align;
    t.color = colour;
    t.wrap = false;
    return t;
}

// A camera that draws nothing: it only gives a player's canvases their viewport and turn. Without
// a view of its own (the computer's in a one-player match) it is off, and so are the canvases on
// it: the controls and the end screen's half.
engine::Camera& viewportCamera(engine::Scene& scene, int player, engine::ScreenLayout layout, bool solo) {
    GameObject& o = scene.createObject(std::string("UI Camera") + playerName(player));
    auto& cam = o.addComponent<engine::Camera>();
    cam.rect = matchViewport(player, solo);
    cam.setEnabled(hasOwnView(player, solo));
    cam.turned = playerHalfTurned(player, layout);
    cam.cullingMask = 0;
    cam.clearFlags = engine::ClearFlags::nothing;
    cam.depth = 10;
    return cam;
}

ui::Canvas& canvasOn(GameObject& o, engine::Camera& cam, int order) {
    auto& c = o.addComponent<ui::Canvas>();
    c.camera = engine::Ref<engine::Camera>(&cam);
    c.referenceResolution = cam.rect.width > 0.75f ? screenReference : halfReference;
    c.matchWidthOrHeight = 0.5f;
    c.sortingOrder = order;
    return c;
}

// Health bar and kill count of one player; returns the count's text object.
GameObject* buildStatus(engine::Scene& scene, engine::Camera& cam, int player, HalfLayout& layout) {
    auto& e = scene.engine();
    GameObject& root = scene.createObject(std::string("HUD") + playerName(player));
    canvasOn(root, cam, 1);

    GameObject& bar = widget(scene, root, std::string(player == 1 ? names::healthbar1 : names::healthbar2), {0, 1},
                             {margin, -margin}, healthBarSize, {0, 1});
    image(bar, Color{0.05f, 0.06f, 0.08f, 0.7f}, sprite(textures::uiRounded(e)));
    GameObject& fill = scene.createObject(std::string(names::healthbarFill), &bar);
    auto& fr = fill.addComponent<ui::RectTransform>();
    fr.anchorMin = {0, 0};
    fr.anchorMax = {1, 1};
    fr.pivot = {0, 0.5f};  // shrinks toward the left as hit points fall
    fr.sizeDelta = {-8, -8};
    fr.anchoredPosition = {4, 0};
    image(fill, playerColour(player), sprite(textures::uiRounded(e)));
    GameObject& name = scene.createObject("Name", &bar);
    name.addComponent<ui::RectTransform>().stretch(12, 0, 0, 0);  // follows the bar's width
    bool computer = player == 2 && playMode::solo(e);
    label(name, player == 1 ? "<b>PLAYER 1</b>" : computer ? "<b>COMPUTER</b>" : "<b>PLAYER 2</b>", 16,
          ui::TextAnchor::middleLeft);

    GameObject& kills = widget(scene, root, std::string("Kills") + playerName(player), {1, 1}, {-margin, -20},
                               killsSize, {1, 1});
    image(kills, Color{0.05f, 0.06f, 0.08f, 0.6f}, sprite(textures::uiRounded(e)));
    GameObject& caption = widget(scene, kills, "Caption", {0, 0.5f}, {14, 0}, {70, 60}, {0, 0.5f});
    label(caption, "KILLS", 16, ui::TextAnchor::middleLeft, Color{0.8f, 0.82f, 0.86f, 1});
    GameObject& count = widget(scene, kills, std::string("Kill Count") + playerName(player), {1, 0.5f}, {-16, 0},
                               {70, 60}, {1, 0.5f});
    auto& t = label(count, "0", 40, ui::TextAnchor::middleRight, playerColour(player));
    t.bold = true;
    // The computer has no view of its own to choose.
    if (computer) addViewControl(scene, root, player).setActive(false);
    else addViewControl(scene, root, player);
    layout.canvas = engine::Ref<ui::Canvas>(root.getComponent<ui::Canvas>());
    layout.healthBar = engine::ObjectRef(bar);
    layout.kills = engine::ObjectRef(kills);
    return &count;
}

// Stick and four fire buttons of one player, under "MobileSingleStickControl".
void buildControls(engine::Scene& scene, GameObject& controls, engine::Camera& cam, int player,
                   std::vector<engine::ObjectRef>& listed, HalfLayout& layout) {
    auto& e = scene.engine();
    GameObject& root = scene.createObject(std::string("Controls") + playerName(player), &controls);
    canvasOn(root, cam, 2);

    GameObject& stick = widget(scene, root, std::string("Stick") + playerName(player), {0, 0},
                               Vec2{stickInset, stickInset} + Vec2{stickSize, stickSize} * 0.5f, {stickSize, stickSize});
    image(stick, Color{1, 1, 1, 0.85f}, sprite(textures::uiRing(e)));
    auto& vs = stick.addComponent<ui::VirtualStick>();
    vs.player = player;
    GameObject& knob = widget(scene, stick, "Knob", {0.5f, 0.5f}, {0, 0}, {96, 96});
    auto& knobImage = image(knob, playerColour(player), sprite(textures::uiCircle(e)));
    knobImage.raycastTarget = false;
    knob.addComponent<ControlPart>();
    vs.handle = engine::ObjectRef(knob);
    listed.push_back(engine::ObjectRef(stick));

    const char* captions[4] = {"FRONT", "BACK", "TOP", "UTIL"};
    const auto& buttonNames = player == 1 ? names::fireButtons1 : names::fireButtons2;
    const char* keys[4] = {"Front", "Back", "Top", "Utility"};
    const auto& fire = engine::controlsOf(player).fire;
    for (int i = 0; i < 4; ++i) {
        GameObject& b = widget(scene, root, std::string(buttonNames[static_cast<std::size_t>(i)]), {1, 0},
                               fireCentre + fireOffsets[i], {fireSize, fireSize});
        image(b, playerColour(player), sprite(textures::uiCircle(e)));
        auto& button = b.addComponent<ui::Button>();
        std::string key = std::string(player == 1 ? "Player" : "Player2") + keys[i];
        button.onClick.push_back(engine::Binding{engine::ObjectRef(controls), "ShootButtons", "AttemptShot", key});
        button.shortcut = std::string(fire[static_cast<std::size_t>(i)]);
        button.disabledColor = Color{0.35f, 0.35f, 0.38f, 0.6f};
        b.addComponent<ButtonVisibility>();
        GameObject& text = widget(scene, b, "Label", {0.5f, 0.5f}, {0, 0}, {fireSize, 40});
        label(text, std::string("<b>") + captions[i] + "</b>", 18, ui::TextAnchor::middleCenter,
              Color{0.06f, 0.07f, 0.09f, 1});
        text.addComponent<ControlPart>();
        listed.push_back(engine::ObjectRef(b));
        layout.fireButtons.push_back(engine::ObjectRef(b));
    }
}

GameObject& respawnCamera(engine::Scene& scene, int player, engine::ScreenLayout layout, bool solo, engine::Vec3 from,
                          engine::Vec3 at) {
    GameObject& o = scene.createObject(std::string("Respawn Camera") + playerName(player));
    o.setPosition(from);
    o.lookAt(at);
    auto& cam = o.addComponent<engine::Camera>();
    cam.rect = matchViewport(player, solo);
    cam.setEnabled(hasOwnView(player, solo));
    cam.turned = playerHalfTurned(player, layout);
    cam.fieldOfView = 55;
    cam.depth = 5;  // above the robot cameras while shown
    orbitRespawnCamera(scene, o, at);
    o.setActive(false);
    return o;
}

// One player's half of the end screen: the result, big, and the score line.
void buildEndHalf(engine::Scene& scene, GameObject& endScreen, engine::Camera& cam, int player, ShowEndScore& show,
                  HalfLayout& layout) {
    GameObject& root = scene.createObject(std::string("End") + playerName(player), &endScreen);
    canvasOn(root, cam, 5);
    GameObject& shade = scene.createObject("Shade", &root);
    shade.addComponent<ui::RectTransform>().stretch();
    image(shade, Color{0.02f, 0.03f, 0.05f, 0.55f});
    GameObject& panel = widget(scene, root, "Panel", {0.5f, 0.5f}, {0, 20}, {endPanelWidth, 240});
    layout.endPanel = engine::ObjectRef(panel);
    image(panel, Color{0.08f, 0.09f, 0.12f, 0.9f});
    GameObject& band = widget(scene, panel, "Band", {0.5f, 1}, {0, 0}, {440, 6}, {0.5f, 1});
    image(band, playerColour(player));
    GameObject& result = widget(scene, panel, std::string("Result") + playerName(player), {0.5f, 1}, {0, -30},
                                {420, 110}, {0.5f, 1});
    auto& r = label(result, "", 64, ui::TextAnchor::middleCenter, playerColour(player));
    r.bold = true;
    GameObject& score = widget(scene, panel, std::string("Score") + playerName(player), {0.5f, 0}, {0, 34}, {420, 60},
                               {0.5f, 0});
    label(score, "", 40, ui::TextAnchor::middleCenter);
    if (player == 1) {
        show.player1Text = engine::ObjectRef(result);
        show.player1Score = engine::ObjectRef(score);
    } else {
        show.player2Text = engine::ObjectRef(result);
        show.player2Score = engine::ObjectRef(score);
    }
}

// The match clock's bar runs along the seam between the halves (across the top of a one-player
// screen); its digits and a pause button sit on each player's half (so Player 2 reads them upright
// in the table layout too).
MatchClock& buildClock(engine::Scene& scene, bool solo) {
    auto& e = scene.engine();
    GameObject& shared = scene.createObject("HUD (Shared)");
    auto& sc = shared.addComponent<ui::Canvas>();
    sc.referenceResolution = {1280, 720};
    sc.matchWidthOrHeight = 1;  // always 720 units tall, so the bar fits a short, wide window too
    sc.sortingOrder = 3;
    shared.addComponent<engine::AudioSource>();
    auto& clock = shared.addComponent<MatchClock>();

    GameObject& track = solo ? widget(scene, shared, "Time Bar", {0.5f, 1}, {0, -margin - 8}, {soloTimeBarLength, 16})
                             : widget(scene, shared, "Time Bar", {0.5f, 0.5f}, {0, 0}, {560, 16});
    if (!solo) track.setLocalEulerAngles({0, 0, 90});
    image(track, Color{0.05f, 0.06f, 0.08f, 0.75f}, sprite(textures::uiRounded(e)));
    GameObject& left = scene.createObject("Time Left", &track);
    auto& lr = left.addComponent<ui::RectTransform>();
    lr.anchorMin = {0, 0};
    lr.anchorMax = {1, 1};
    lr.pivot = {0, 0.5f};
    lr.sizeDelta = {-6, -6};
    lr.anchoredPosition = {3, 0};
    image(left, tuning::clockFill, sprite(textures::uiRounded(e)));

    clock.fill = engine::ObjectRef(left);
    clock.warningSeconds = tuning::clockWarningSeconds;
    clock.normalColour = tuning::clockColour;
    clock.normalFill = tuning::clockFill;
    clock.warningColour = tuning::clockWarningColour;
    clock.tick = e.resources().find<engine::AudioClip>("Sounds/ClockTick");
    return clock;
}

// One half's clock digits on their plate and its pause button, under the health bar.
void buildClockFace(engine::Scene& scene, GameObject& root, int player, MatchClock& clock, HalfLayout& layout) {
    auto& e = scene.engine();
    GameObject& plate = widget(scene, root, std::string("Clock") + playerName(player), {0, 1}, {0, 0}, clockSize);
    image(plate, Color{0.05f, 0.06f, 0.08f, 0.82f}, sprite(textures::uiRounded(e))).raycastTarget = false;
    GameObject& digits = scene.createObject("Readout", &plate);
    digits.addComponent<ui::RectTransform>().stretch();
    label(digits, "", 28, ui::TextAnchor::middleCenter, tuning::clockColour).bold = true;

    GameObject& pause = widget(scene, root, std::string("Pause") + playerName(player), {0, 1}, {0, 0}, pauseSize);
    image(pause, Color{0.05f, 0.06f, 0.08f, 0.7f}, sprite(textures::uiRounded(e)));
    auto& button = pause.addComponent<ui::Button>();
    pause.addComponent<PauseButton>();
    button.onClick.push_back(engine::Binding{engine::ObjectRef(pause), "PauseButton", "Press", {}});
    for (float x : {-7.0f, 7.0f}) {
        GameObject& bar = widget(scene, pause, "Bar", {0.5f, 0.5f}, {x, 0}, {7, 20});
        image(bar, tuning::clockColour).raycastTarget = false;
    }
    clock.readouts.emplace_back(digits);
    clock.plates.emplace_back(digits);  // the digits pulse about their middle
    layout.clock = engine::ObjectRef(plate);
    layout.pause = engine::ObjectRef(pause);
    layout.view = engine::ObjectRef(root.findChild(std::string("View") + playerName(player)));  // made with the status
}

}  // namespace

engine::Rect playerViewport(int player) { return player == 1 ? engine::Rect{0, 0, 0.5f, 1} : engine::Rect{0.5f, 0, 0.5f, 1}; }

engine::Rect matchViewport(int player, bool solo) {
    if (!solo) return playerViewport(player);
    return player == 1 ? engine::Rect{0, 0, 1, 1} : engine::Rect{1, 0, 0, 1};
}

bool playerHalfTurned(int player, engine::ScreenLayout layout) {
    return player == 2 && layout == engine::ScreenLayout::table;
}

MatchHud buildMatchHud(engine::Scene& scene, engine::ScreenLayout layout, engine::Vec3 overviewFrom,
                       engine::Vec3 overviewAt) {
    MatchHud hud;
    const bool solo = playMode::solo(scene.engine());
    ui::ensureEventSystem(scene);
    engine::Camera& cam1 = viewportCamera(scene, 1, layout, solo);
    engine::Camera& cam2 = viewportCamera(scene, 2, layout, solo);
    // On the viewport cameras, which stay active while the controls and end screen come and go.
    HalfLayout& layout1 = cam1.object().addComponent<HalfLayout>();
    HalfLayout& layout2 = cam2.object().addComponent<HalfLayout>();

    hud.killCount1 = buildStatus(scene, cam1, 1, layout1);
    // The computer's health bar and kills stay in sight, on the right of Player 1's screen.
    hud.killCount2 = buildStatus(scene, solo ? cam1 : cam2, 2, layout2);
    if (solo) {
        layout1.column = -1;
        layout2.column = 1;
    }

    hud.clock = &buildClock(scene, solo);
    hud.timeBar = hud.clock->fill.get();
    // One clock face and pause button a screen: the computer's half has none.
    for (HalfLayout* half : {&layout1, &layout2})
        if (hasOwnView(half == &layout1 ? 1 : 2, solo))
            buildClockFace(scene, half->canvas.get()->object(), half == &layout1 ? 1 : 2, *hud.clock, *half);

    GameObject& controls = scene.createObject(std::string(names::controls));
    auto& lists = controls.addComponent<ButtonArray>();
    controls.addComponent<ShootButtons>();
    buildControls(scene, controls, cam1, 1, lists.player1Buttons, layout1);
    buildControls(scene, controls, cam2, 2, lists.player2Buttons, layout2);

    hud.respawnCamera1 = &respawnCamera(scene, 1, layout, solo, overviewFrom, overviewAt);
    hud.respawnCamera2 = &respawnCamera(scene, 2, layout, solo, overviewFrom, overviewAt);

    GameObject& end = scene.createObject("End Screen");
    auto& show = end.addComponent<ShowEndScore>();
    buildEndHalf(scene, end, cam1, 1, show, layout1);
    buildEndHalf(scene, end, cam2, 2, show, layout2);
    show.player1CurrentScore = engine::ObjectRef(hud.killCount1);
    show.player2CurrentScore = engine::ObjectRef(hud.killCount2);
    end.setActive(false);
    hud.endScreen = &end;
    layout1.apply();  // the first frame's touches already find the widgets where they are drawn
    layout2.apply();
    return hud;
}

}  // namespace gearbrawl::content
