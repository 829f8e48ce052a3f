// The paint studio of one player: model, canvas, wheel and interface, each on the player's own
// layers and cameras so that nothing is shared with the other player's painter.
#include "content/paint_screen.h"

#include <string>

#include "common/names.h"
#include "common/tags.h"
#include "content/hud.h"
#include "content/paint_art.h"
#include "content/session.h"
#include "content/widget_kit.h"
#include "engine/physics/physics.h"
#include "engine/ui/event_system.h"
#include "match/GameSetup.h"
#include "paint/ColorSelector.h"
#include "paint/ColorSelector2.h"
#include "paint/GUIManager.h"
#include "paint/GUIManager2.h"
#include "paint/TexturePainter.h"
#include "paint/TexturePainter2.h"

namespace gearbrawl::content {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace ui = engine::ui;

namespace {

// Per player: the canvas, the wheel and the model each on a layer only their own camera shows.
int canvasLayer(int player) { return 20 + player; }
// With players 1 and 2 the three functions give layers 21 and 22 for the canvas, 23 and 24 for the
// wheel, 25 and 26 for the model, so none coincide. The bases are two apart, which leaves no room
// for a third player: canvasLayer(3) would be 23, the layer of player 1's wheel. The results are
// also used as bit positions in `1 << layer`, so they must stay small.
int wheelLayer(int player) { return 22 + player; }
int modelLayer(int player) { return 24 + player; }

std::string suffix(int player) { return player == 1 ? " (Player 1)" : " (Player 2)"; }

// `at` is relative to `parent`. The layer is passed in for every object because the studio's
// cameras each draw one layer: an object made with the wrong one vanishes from its own camera or
// turns up in another's picture.
GameObject& make(engine::Scene& scene, std::string name, GameObject* parent, Vec3 at, int layer) {
    GameObject& o = scene.createObject(std::move(name), parent);
    o.setLocalPosition(at);
    o.setLayer(layer);
    return o;
}

// A viewport inside the player's half, given in the half's own fractions as the player sees it
// (a turned half shows its bottom left at the screen's top right).
engine::Rect insideHalf(int player, engine::ScreenLayout layout, engine::Rect own) {
    engine::Rect half = playerViewport(player);
    // Turning swaps the corner the rectangle is measured from but keeps its size. The wheel's
    // {0.03, 0.04, 0.40, 0.36} becomes x = 1 - 0.03 - 0.40 = 0.57 and y = 1 - 0.04 - 0.36 = 0.60,
    // which the turned player again sees at the bottom left.
    if (playerHalfTurned(player, layout)) own = {1 - own.x - own.width, 1 - own.y - own.height, own.width, own.height};
    return {half.x + own.x * half.width, half.y + own.y * half.height, own.width * half.width, own.height * half.height};
}

// Carries what buildCanvas made to the wiring at the end of buildPaintScreen. The raw pointers
// refer to objects that belong to the scene, so this struct must not be kept beyond the building;
// the texture and the base material are shared and live on in the painter.
struct Canvas {
    std::shared_ptr<engine::RenderTexture> texture;
    std::shared_ptr<engine::Material> base;
    engine::Camera* camera = nullptr;
    GameObject* container = nullptr;
    GameObject* cursor = nullptr;
};

// Sets up a small flat scene whose camera draws into a texture instead of the screen. The base
// picture lies at the back, brush stamps go into the container in front of it, and the cursor is
// nearest; the finished texture is what the model's material shows.
Canvas buildCanvas(engine::Scene& scene, GameObject& parent, int player) {
    auto& e = scene.engine();
    Canvas c;
    const int layer = canvasLayer(player);
    GameObject& root = make(scene, "Canvas", &parent, {0, 40, 0}, layer);
    c.texture = std::make_shared<engine::RenderTexture>(paintArt::canvasSize, paintArt::canvasSize, false);
    c.texture->name = "canvasTexture" + suffix(player);
    c.texture->mipmaps = false;
    GameObject& camObject = make(scene, "Canvas Camera", &root, {0, 0, -1}, layer);
    auto& cam = camObject.addComponent<engine::Camera>();
    cam.orthographic = true;
    // This is half the view's height, so the square texture covers one unit by one unit, the size
    // of the base quad. Changing it alone would leave a border around the picture or cut it off,
    // and positions on the canvas would no longer match the model's texture.
    cam.orthographicSize = 0.5f;
    // The camera stands at z = -1, so the cursor is 0.9 away, the container 1 and the base 1.5.
    // Anything added to the canvas has to stay between 0.1 and 3 from the camera to be drawn.
    cam.nearClipPlane = 0.1f;
    cam.farClipPlane = 3;
    cam.depth = -10;  // before the scene camera, which shows its picture
    cam.clearFlags = engine::ClearFlags::solidColor;
    cam.backgroundColor = Color::black();
    cam.cullingMask = 1 << layer;
    cam.targetTexture = c.texture;
    c.camera = &cam;

    // The canvas starts from the hull's designed look, so an untouched model shows the same panels
    // as the arena robot's chassis and paint goes on over them.
    c.base = engine::Material::unlit(Color::white(), paintArt::hullLook(e, player));
    c.base->name = "baseMaterial" + suffix(player);
    GameObject& base = make(scene, "Base", &root, {0, 0, 0.5f}, layer);
    base.addComponent<engine::MeshFilter>().mesh = engine::Mesh::quad();
    base.addComponent<engine::MeshRenderer>(c.base).castShadows = false;

    c.container = &make(scene, "brushContainer", &root, {0, 0, 0}, layer);
    c.cursor = &make(scene, "Cursor", &root, {0, 0, -0.1f}, layer);
    auto& sprite = c.cursor->addComponent<engine::SpriteRenderer>();
    sprite.sprite = paintArt::cursorPaint(e);
    sprite.sortingOrder = 10;
    // Equals the start value of the size slider in buildInterface; change the two together, or the
    // cursor's first size disagrees with the slider.
    c.cursor->setLocalScale({3, 3, 3});
    c.cursor->setActive(false);
    return c;
}

// The wheel: hue ring and triangle with their markers, the swatch and the camera that sees only them.
GameObject& buildWheel(engine::Scene& scene, GameObject& parent, int player, engine::ScreenLayout layout,
                       PaintScreenParts& parts) {
    auto& e = scene.engine();
    const int layer = wheelLayer(player);
    GameObject& wheel = make(scene, "Color Wheel", &parent, {0, 80, 0}, layer);
    // The two selector classes are unrelated types to the conditional operator, so both sides are
    // cast to the shared base. The rest of the function then needs no further test of the player.
    ColorWheel& selector = player == 1 ? static_cast<ColorWheel&>(wheel.addComponent<ColorSelector>())
                                       : static_cast<ColorWheel&>(wheel.addComponent<ColorSelector2>());
    // One flat collider over the whole disc: the ring and the triangle are told apart by distance.
    wheel.addComponent<engine::BoxCollider>().size = {0.5f, 0.5f, 0.01f};

    // The wheel's camera looks from z = -1, so a smaller z is nearer: ring at 0.01, hue triangle
    // at 0.005, white layer at 0.004, markers at -0.01. The white layer must stay in front of the
    // hue layer, since it is added to what is already drawn there.
    GameObject& ring = make(scene, "Hue Ring", &wheel, {0, 0, 0.01f}, layer);
    ring.addComponent<engine::SpriteRenderer>().sprite = paintArt::hueRing(e);
    GameObject& hue = make(scene, "Triangle", &wheel, {0, 0, 0.005f}, layer);
    hue.addComponent<engine::MeshFilter>().mesh = paintArt::triangleHueLayer(e);
    // Pure red is the starting hue. The selector gets this object as its selectorImage below, and
    // the material belongs to this wheel alone, so a new hue for one player leaves the other's
    // triangle as it was.
    hue.addComponent<engine::MeshRenderer>(engine::Material::unlit(Color{1, 0, 0, 1})).castShadows = false;
    GameObject& white = make(scene, "Triangle Light", &wheel, {0, 0, 0.004f}, layer);
    white.addComponent<engine::MeshFilter>().mesh = paintArt::triangleWhiteLayer(e);
    auto additive = engine::Material::create(engine::Shader::builtin("Additive"));
    additive->setColor(Color::white());
    white.addComponent<engine::MeshRenderer>(additive).castShadows = false;

    GameObject& outer = make(scene, "Ring Marker", &wheel, {0, ColorWheel::ringRadius, -0.01f}, layer);
    auto& om = outer.addComponent<engine::SpriteRenderer>();
    om.sprite = paintArt::marker(e);
    om.sortingOrder = 2;
    GameObject& inner = make(scene, "Triangle Marker", &wheel, {0, 0, -0.01f}, layer);
    auto& im = inner.addComponent<engine::SpriteRenderer>();
    im.sprite = paintArt::marker(e);
    im.sortingOrder = 2;
    // The swatch's centre is about 0.31 from the wheel's centre, beyond the ring's edge at 0.25,
    // so it fills a corner of the square view without covering the ring there.
    GameObject& swatch = make(scene, "Swatch", &wheel, {0.22f, -0.22f, -0.01f}, layer);
    auto& sw = swatch.addComponent<engine::SpriteRenderer>();
    sw.sprite = paintArt::marker(e);
    sw.sortingOrder = 1;
    swatch.setLocalScale({2.2f, 2.2f, 1});

    GameObject& camObject = make(scene, "Wheel Camera", &wheel, {0, 0, -1}, layer);
    auto& cam = camObject.addComponent<engine::Camera>();
    cam.orthographic = true;
    // Half the view's height: the disc reaches 0.25, which leaves a margin of 0.03 around it.
    cam.orthographicSize = 0.28f;
    cam.nearClipPlane = 0.1f;
    cam.farClipPlane = 3;
    // One above the model camera's depth of 5, so the wheel is drawn after the model and lies over
    // its picture; both share the same half of the screen.
    cam.depth = 6;
    cam.clearFlags = engine::ClearFlags::solidColor;
    cam.backgroundColor = Color{0.07f, 0.08f, 0.11f, 1};
    cam.cullingMask = 1 << layer;
    // Square on a 16:9 screen: 40 % of the half's width, 36 % of its height.
    cam.rect = insideHalf(player, layout, {0.03f, 0.04f, 0.40f, 0.36f});
    // insideHalf only moves the rectangle. The picture inside it is turned here, and both must
    // follow the same playerHalfTurned answer.
    cam.turned = playerHalfTurned(player, layout);
    parts.wheelCamera = &cam;

    selector.refCamera = engine::Ref<engine::Camera>(&cam);
    selector.selectorImage = engine::ObjectRef(&hue);
    selector.outerCursor = engine::ObjectRef(&outer);
    selector.innerCursor = engine::ObjectRef(&inner);
    selector.finalColorSprite = engine::Ref<engine::SpriteRenderer>(&sw);
    return wheel;
}

// Needs `parts.sceneCamera` and `parts.painter` filled in beforehand, since the canvas is shown
// through that camera and the manager drives that painter. In return it fills in `parts.panel`,
// which buildPaintScreen then hands to the painter.
void buildInterface(engine::Scene& scene, GameObject& screen, int player, PaintScreenParts& parts,
                    GameObject& view) {
    GameObject& canvasObject = scene.createObject("Paint Interface", &screen);
    auto& canvas = canvasObject.addComponent<ui::Canvas>();
    canvas.camera = engine::Ref<engine::Camera>(parts.sceneCamera);
    // 640 by 720 is 8:9, the shape of one half of a 16:9 screen split side by side.
    canvas.referenceResolution = {640, 720};
    canvas.sortingOrder = 8;
    parts.panel = &canvasObject;

    GameObject& modeObject = kit::widget(scene, canvasObject, "Mode Text", {0, 1}, {24, -24}, {300, 40}, {0, 1});
    auto& modeLabel = kit::label(modeObject, modeText(1), 26, ui::TextAnchor::middleLeft);
    // The bindings below find their component by this name on the canvas object, so it has to
    // match the class that is added at the end of the function for the same player.
    const char* controls = player == 1 ? "GUIManager" : "GUIManager2";
    engine::ObjectRef at(&canvasObject);
    kit::button(scene, canvasObject, "Decal Mode Button", {0, 1}, {90, -100}, {150, 52}, "DECAL",
                engine::Binding{at, controls, "SetBrushMode", "0"});
    kit::button(scene, canvasObject, "Paint Mode Button", {0, 1}, {250, -100}, {150, 52}, "PAINT",
                engine::Binding{at, controls, "SetBrushMode", "1"});
    GameObject& sizeLabel = kit::widget(scene, canvasObject, "Size Label", {1, 1}, {-24, -24}, {220, 30}, {1, 1});
    kit::label(sizeLabel, "BRUSH SIZE", 20, ui::TextAnchor::middleRight, kit::mutedText);
    auto& slider = kit::slider(scene, canvasObject, "Size Slider", {1, 1}, {-134, -74}, {220, 30},
                               paintArt::minBrushSize, paintArt::maxBrushSize, 3);
    slider.onValueChanged.push_back(engine::Binding{at, controls, "UpdateSizeSlider", {}});
    // This one is bound to `view`, not to the interface. buildPaintScreen adds no PaintScreen
    // there; placePaintScreen does so afterwards, and a caller that uses buildPaintScreen directly
    // has to add it itself.
    kit::button(scene, canvasObject, "Close Button", {1, 0}, {-110, 60}, {180, 60}, "DONE",
                engine::Binding{engine::ObjectRef(&view), "PaintScreen", "closePainter", {}}, kit::accentColour);

    // A generic lambda, because the two managers are separate types that share these field names.
    auto wire = [&](auto& gui, auto* painter) {
        gui.guiTextMode = engine::Ref<ui::Text>(&modeLabel);
        gui.sizeSlider = engine::Ref<ui::Slider>(&slider);
        gui.painter = painter;  // converts to the weak handle
    };
    // The downcasts are unchecked. They hold because buildPaintScreen chose the painter's class
    // with the same test of `player`; if one test changes, the other must too.
    if (player == 1)
        wire(canvasObject.addComponent<GUIManager>(), static_cast<TexturePainter*>(parts.painter));
    else
        wire(canvasObject.addComponent<GUIManager2>(), static_cast<TexturePainter2*>(parts.painter));
}

}  // namespace

PaintScreenParts buildPaintScreen(engine::Scene& scene, int player, engine::ScreenLayout layout, Vec3 studio,
                                  GameObject& view) {
    auto& e = scene.engine();
    ui::ensureEventSystem(scene);
    paintArt::registerStampTemplates(e);
    PaintScreenParts parts;
    GameObject& screen = scene.createObject("Paint Screen" + suffix(player));
    screen.setPosition(studio);
    parts.screen = &screen;
    GameObject& main = scene.createObject("_MainScene", &screen);
    GameObject& painterObject = scene.createObject("TexturePainter", &main);
    CanvasPainter& painter = player == 1 ? static_cast<CanvasPainter&>(painterObject.addComponent<TexturePainter>())
                                         : static_cast<CanvasPainter&>(painterObject.addComponent<TexturePainter2>());
    parts.painter = &painter;

    Canvas canvas = buildCanvas(scene, main, player);
    // The model's material shows the canvas texture itself, not a copy, so whatever the canvas
    // camera draws appears on the model. The same material is later given to PaintScreen for the
    // robot.
    parts.paintMaterial = engine::Material::lit(Color::white(), canvas.texture);
    parts.paintMaterial->name = "paintMaterial" + suffix(player);
    parts.paintMaterial->setFloat("_Glossiness", 0.45f);

    // The model: the hull on its own mesh, with a mesh collider on that mesh and the player's tag.
    const int layer = modelLayer(player);
    GameObject& model = make(scene, "Paint Model", &main, {0, 0, 0}, layer);
    model.setTag(std::string(player == 1 ? tags::player1 : tags::player2));
    model.setLocalScale({1.6f, 0.55f, 1.9f});
    model.setLocalEulerAngles({0, 35, 0});
    // The drawn surface and the collider share one mesh, so a point hit on the collider has the
    // same texture coordinates as the spot the player sees.
    auto mesh = paintArt::paintHullMesh(e);
    model.addComponent<engine::MeshFilter>().mesh = mesh;
    model.addComponent<engine::MeshRenderer>(parts.paintMaterial);
    model.addComponent<engine::MeshCollider>().mesh = mesh;
    parts.model = &model;
    GameObject& lamp = make(scene, "Studio Light", &main, {0, 5, 0}, layer);
    lamp.setEulerAngles({50, 150, 0});
    auto& light = lamp.addComponent<engine::Light>();
    light.type = engine::LightType::point;
    light.range = 14;
    light.intensity = 1.2f;

    GameObject& camObject = make(scene, "Model Camera", &main, {0, 2.2f, -3.4f}, layer);
    // The position above is relative to the studio, but lookAt takes a world point, so the
    // studio's position is added. It aims slightly below the model's centre.
    camObject.lookAt(studio + Vec3{0, -0.1f, 0});
    auto& cam = camObject.addComponent<engine::Camera>();
    cam.rect = playerViewport(player);
    cam.turned = playerHalfTurned(player, layout);
    cam.fieldOfView = 40;
    cam.depth = 5;
    cam.clearFlags = engine::ClearFlags::solidColor;
    cam.backgroundColor = Color{0.16f, 0.17f, 0.20f, 1};
    cam.cullingMask = 1 << layer;
    // Has to be set before buildInterface, which reads it.
    parts.sceneCamera = &cam;

    parts.wheel = &buildWheel(scene, main, player, layout, parts);
    buildInterface(scene, screen, player, parts, view);

    painter.UIPanel = engine::ObjectRef(parts.panel);
    painter.brushCursor = engine::ObjectRef(canvas.cursor);
    painter.brushContainer = engine::ObjectRef(canvas.container);
    painter.sceneCamera = engine::Ref<engine::Camera>(&cam);
    painter.canvasCam = engine::Ref<engine::Camera>(canvas.camera);
    painter.cursorPaint = paintArt::cursorPaint(e);
    painter.cursorDecal = paintArt::cursorDecal(e);
    painter.canvasTexture = canvas.texture;
    painter.baseMaterial = canvas.base;
    // Everything built here hangs under `screen`, so this one call hides the studio, its cameras
    // and its interface together.
    screen.setActive(false);
    return parts;
}

PaintScreen& placePaintScreen(engine::Scene& scene, int player, engine::ScreenLayout layout, GameObject& view,
                              GameObject* robotPart, std::vector<engine::ObjectRef> thingsToHide,
                              PaintScreenParts* out) {
    // Far below everything, and the players' studios far apart: no other camera reaches them.
    Vec3 studio{player == 1 ? -400.0f : 400.0f, -600, 0};
    PaintScreenParts parts = buildPaintScreen(scene, player, layout, studio, view);
    // Records where the view stands at this moment as the place to return to. The view must
    // therefore already be in its final position when this function is called, as buildPaintStudio
    // takes care to do.
    GameObject& back = scene.createObject(player == 1 ? "downTarget" : "downTarget2");
    back.setPositionAndRotation(view.position(), view.rotation());
    if (robotPart) {
        robotPart->setTag(std::string(player == 1 ? tags::player1 : tags::player2));
    }
    auto& ps = view.addComponent<PaintScreen>();
    ps.thingsToHide = std::move(thingsToHide);
    ps.painter = engine::ObjectRef(parts.screen);
    ps.paintMaterial = parts.paintMaterial;
    // Without a robot part the studio's own model stands in for it, so the reference is filled in
    // either way.
    ps.robot = engine::ObjectRef(robotPart ? robotPart : parts.model);
    if (out) *out = parts;
    return ps;
}

void buildPaintStudio(engine::Scene& scene) {
    auto& e = scene.engine();
    const auto layout = session(e).layout;
    // Made only if the scene has none, so an existing setup object and its contents are kept.
    if (!scene.find(names::gameSetup)) scene.createObject(std::string(names::gameSetup)).addComponent<GameSetup>();
    for (int player = 1; player <= 2; ++player) {
        // A stand-in for the player's garage view, with its own button that opens the paint screen.
        GameObject& view = scene.createObject("Camera" + suffix(player));
        view.setPosition({player == 1 ? -20.0f : 20.0f, 3, -8});
        auto& cam = view.addComponent<engine::Camera>();
        cam.rect = playerViewport(player);
        cam.turned = playerHalfTurned(player, layout);
        cam.clearFlags = engine::ClearFlags::solidColor;
        GameObject& canvasObject = scene.createObject("Canvas", &view);
        auto& canvas = canvasObject.addComponent<ui::Canvas>();
        canvas.camera = engine::Ref<engine::Camera>(&cam);
        canvas.referenceResolution = {640, 720};
        kit::button(scene, canvasObject, "Paint Button", {0.5f, 0.5f}, {0, 0}, {220, 70}, "PAINT",
                    engine::Binding{engine::ObjectRef(&view), "PaintScreen", "openPainter", {}});
        // The canvas with the button is the thing to hide while painting. The button's binding
        // above names a PaintScreen that first comes into being in this call.
        placePaintScreen(scene, player, layout, view, nullptr, {engine::ObjectRef(&canvasObject)});
    }
}

}  // namespace gearbrawl::content
