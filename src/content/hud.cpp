// Builds the match screen. Each player's widgets sit on canvases mapped to that player's half,
// so Player 2's half turns with its cameras in the table layout.
#include "content/hud.h"

#include <string>

#include "common/names.h"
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
#include "match/ShowEndScore.h"

namespace gearbrawl::content {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// Layout units of one half at scale 1.
constexpr Vec2 halfReference{640, 720};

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

// A camera that draws nothing: it only gives a player's canvases their viewport and turn.
engine::Camera& viewportCamera(engine::Scene& scene, int player, engine::ScreenLayout layout) {
    GameObject& o = scene.createObject(std::string("UI Camera") + playerName(player));
    auto& cam = o.addComponent<engine::Camera>();
    cam.rect = playerViewport(player);
    cam.turned = playerHalfTurned(player, layout);
    cam.cullingMask = 0;
    cam.clearFlags = engine::ClearFlags::nothing;
    cam.depth = 10;
    return cam;
}

ui::Canvas& canvasOn(GameObject& o, engine::Camera& cam, int order) {
    auto& c = o.addComponent<ui::Canvas>();
    c.camera = engine::Ref<engine::Camera>(&cam);
    c.referenceResolution = halfReference;
    c.matchWidthOrHeight = 0.5f;
    c.sortingOrder = order;
    return c;
}

// Health bar and kill count of one player.
GameObject* buildStatus(engine::Scene& scene, engine::Camera& cam, int player) {
    auto& e = scene.engine();
    GameObject& root = scene.createObject(std::string("HUD") + playerName(player));
    canvasOn(root, cam, 1);

    GameObject& bar = widget(scene, root, std::string(player == 1 ? names::healthbar1 : names::healthbar2), {0, 1},
                             {24, -24}, {300, 30}, {0, 1});
    image(bar, Color{0.05f, 0.06f, 0.08f, 0.7f}, sprite(textures::uiRounded(e)));
    GameObject& fill = scene.createObject(std::string(names::healthbarFill), &bar);
    auto& fr = fill.addComponent<ui::RectTransform>();
    fr.anchorMin = {0, 0};
    fr.anchorMax = {1, 1};
    fr.pivot = {0, 0.5f};  // shrinks toward the left as hit points fall
    fr.sizeDelta = {-8, -8};
    fr.anchoredPosition = {4, 0};
    image(fill, playerColour(player), sprite(textures::uiRounded(e)));
    GameObject& name = widget(scene, bar, "Name", {0, 0.5f}, {12, 0}, {280, 30}, {0, 0.5f});
    label(name, player == 1 ? "<b>PLAYER 1</b>" : "<b>PLAYER 2</b>", 16, ui::TextAnchor::middleLeft);

    GameObject& kills = widget(scene, root, std::string("Kills") + playerName(player), {1, 1}, {-24, -20}, {160, 70},
                               {1, 1});
    image(kills, Color{0.05f, 0.06f, 0.08f, 0.6f}, sprite(textures::uiRounded(e)));
    GameObject& caption = widget(scene, kills, "Caption", {0, 0.5f}, {14, 0}, {70, 60}, {0, 0.5f});
    label(caption, "KILLS", 16, ui::TextAnchor::middleLeft, Color{0.8f, 0.82f, 0.86f, 1});
    GameObject& count = widget(scene, kills, std::string("Kill Count") + playerName(player), {1, 0.5f}, {-16, 0},
                               {70, 60}, {1, 0.5f});
    auto& t = label(count, "0", 40, ui::TextAnchor::middleRight, playerColour(player));
    t.bold = true;
    return &count;
}

// Stick and four fire buttons of one player, under "MobileSingleStickControl".
void buildControls(engine::Scene& scene, GameObject& controls, engine::Camera& cam, int player,
                   std::vector<engine::ObjectRef>& listed) {
    auto& e = scene.engine();
    GameObject& root = scene.createObject(std::string("Controls") + playerName(player), &controls);
    canvasOn(root, cam, 2);

    GameObject& stick = widget(scene, root, std::string("Stick") + playerName(player), {0, 0}, {150, 150}, {220, 220});
    image(stick, Color{1, 1, 1, 0.85f}, sprite(textures::uiRing(e)));
    auto& vs = stick.addComponent<ui::VirtualStick>();
    vs.player = player;
    GameObject& knob = widget(scene, stick, "Knob", {0.5f, 0.5f}, {0, 0}, {96, 96});
    auto& knobImage = image(knob, playerColour(player), sprite(textures::uiCircle(e)));
    knobImage.raycastTarget = false;
    knob.addComponent<ControlPart>();
    vs.handle = engine::ObjectRef(knob);
    listed.push_back(engine::ObjectRef(stick));

    // Front at the top of a diamond, back at the bottom, top on the left, utility on the right.
    struct Slot {
        const char* caption;
        Vec2 offset;
    } slots[4] = {{"FRONT", {0, 92}}, {"BACK", {0, -92}}, {"TOP", {-92, 0}}, {"UTIL", {92, 0}}};
    const auto& buttonNames = player == 1 ? names::fireButtons1 : names::fireButtons2;
    const char* keys[4] = {"Front", "Back", "Top", "Utility"};
    const auto& fire = engine::controlsOf(player).fire;
    for (int i = 0; i < 4; ++i) {
        GameObject& b = widget(scene, root, std::string(buttonNames[static_cast<std::size_t>(i)]), {1, 0},
                               Vec2{-170, 170} + slots[i].offset, {104, 104});
        image(b, playerColour(player), sprite(textures::uiCircle(e)));
        auto& button = b.addComponent<ui::Button>();
        std::string key = std::string(player == 1 ? "Player" : "Player2") + keys[i];
        button.onClick.push_back(engine::Binding{engine::ObjectRef(controls), "ShootButtons", "AttemptShot", key});
        button.shortcut = std::string(fire[static_cast<std::size_t>(i)]);
        button.disabledColor = Color{0.35f, 0.35f, 0.38f, 0.6f};
        b.addComponent<ButtonVisibility>();
        GameObject& text = widget(scene, b, "Label", {0.5f, 0.5f}, {0, 0}, {104, 40});
        label(text, std::string("<b>") + slots[i].caption + "</b>", 18, ui::TextAnchor::middleCenter,
              Color{0.06f, 0.07f, 0.09f, 1});
        text.addComponent<ControlPart>();
        listed.push_back(engine::ObjectRef(b));
    }
}

GameObject& respawnCamera(engine::Scene& scene, int player, engine::ScreenLayout layout, engine::Vec3 from,
                          engine::Vec3 at) {
    GameObject& o = scene.createObject(std::string("Respawn Camera") + playerName(player));
    o.setPosition(from);
    o.lookAt(at);
    auto& cam = o.addComponent<engine::Camera>();
    cam.rect = playerViewport(player);
    cam.turned = playerHalfTurned(player, layout);
    cam.fieldOfView = 55;
    cam.depth = 5;  // above the robot cameras while shown
    o.setActive(false);
    return o;
}

// One player's half of the end screen: the result, big, and the score line.
void buildEndHalf(engine::Scene& scene, GameObject& endScreen, engine::Camera& cam, int player, ShowEndScore& show) {
    GameObject& root = scene.createObject(std::string("End") + playerName(player), &endScreen);
    canvasOn(root, cam, 5);
    GameObject& shade = scene.createObject("Shade", &root);
    shade.addComponent<ui::RectTransform>().stretch();
    image(shade, Color{0.02f, 0.03f, 0.05f, 0.55f});
    GameObject& panel = widget(scene, root, "Panel", {0.5f, 0.5f}, {0, 20}, {440, 240});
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

}  // namespace

engine::Rect playerViewport(int player) { return player == 1 ? engine::Rect{0, 0, 0.5f, 1} : engine::Rect{0.5f, 0, 0.5f, 1}; }

bool playerHalfTurned(int player, engine::ScreenLayout layout) {
    return player == 2 && layout == engine::ScreenLayout::table;
}

MatchHud buildMatchHud(engine::Scene& scene, engine::ScreenLayout layout, engine::Vec3 overviewFrom,
                       engine::Vec3 overviewAt) {
    MatchHud hud;
    ui::ensureEventSystem(scene);
    engine::Camera& cam1 = viewportCamera(scene, 1, layout);
    engine::Camera& cam2 = viewportCamera(scene, 2, layout);

    hud.killCount1 = buildStatus(scene, cam1, 1);
    hud.killCount2 = buildStatus(scene, cam2, 2);

    // The match clock runs along the seam between the halves, readable from both sides.
    GameObject& shared = scene.createObject("HUD (Shared)");
    auto& sc = shared.addComponent<ui::Canvas>();
    sc.referenceResolution = {1280, 720};
    sc.sortingOrder = 3;
    GameObject& track = widget(scene, shared, "Time Bar", {0.5f, 0.5f}, {0, 0}, {560, 16});
    track.setLocalEulerAngles({0, 0, 90});
    image(track, Color{0.05f, 0.06f, 0.08f, 0.75f}, sprite(textures::uiRounded(scene.engine())));
    GameObject& left = scene.createObject("Time Left", &track);
    auto& lr = left.addComponent<ui::RectTransform>();
    lr.anchorMin = {0, 0};
    lr.anchorMax = {1, 1};
    lr.pivot = {0, 0.5f};
    lr.sizeDelta = {-6, -6};
    lr.anchoredPosition = {3, 0};
    image(left, Color{0.98f, 0.86f, 0.30f, 1}, sprite(textures::uiRounded(scene.engine())));
    hud.timeBar = &left;

    GameObject& controls = scene.createObject(std::string(names::controls));
    auto& lists = controls.addComponent<ButtonArray>();
    controls.addComponent<ShootButtons>();
    buildControls(scene, controls, cam1, 1, lists.player1Buttons);
    buildControls(scene, controls, cam2, 2, lists.player2Buttons);

    hud.respawnCamera1 = &respawnCamera(scene, 1, layout, overviewFrom, overviewAt);
    hud.respawnCamera2 = &respawnCamera(scene, 2, layout, overviewFrom, overviewAt);

    GameObject& end = scene.createObject("End Screen");
    auto& show = end.addComponent<ShowEndScore>();
    buildEndHalf(scene, end, cam1, 1, show);
    buildEndHalf(scene, end, cam2, 2, show);
    show.player1CurrentScore = engine::ObjectRef(hud.killCount1);
    show.player2CurrentScore = engine::ObjectRef(hud.killCount2);
    end.setActive(false);
    hud.endScreen = &end;
    return hud;
}

}  // namespace gearbrawl::content
