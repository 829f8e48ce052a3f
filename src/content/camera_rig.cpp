// The match cameras as the players meet them: walls pull a chase view in, a button lifts it to an
// overview, a marker shows each robot from afar, and a dead player's view circles the arena.
#include "content/camera_rig.h"

#include <string>

#include "camera/CameraBumper.h"
#include "camera/LockRotation.h"
#include "camera/MoveCamera.h"
#include "camera/ViewChoice.h"
#include "content/key_bindings.h"
#include "camera/cameraPivot.h"
#include "common/layers.h"
#include "common/names.h"
#include "content/textures.h"
#include "content/tuning.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/ui/widgets.h"

namespace gearbrawl::content {

using engine::Color;
using engine::GameObject;
using engine::Quat;
using engine::Vec3;

namespace {

GameObject& templateChild(GameObject& parent, std::string name, Vec3 position, Quat rotation = {}) {
    auto o = GameObject::createTemplate(std::move(name));
    o->setParent(&parent, false);
    o->setLocalPositionAndRotation(position, rotation);
    return *o;
}

// A slim trigger along the line from the hull's back to the camera: a "Hitable" thing on that
// line would stand between the player and the robot. Untagged, so nothing takes it for the robot,
// and on the rig's own layer, so shots crossing it fly on.
void addBumper(GameObject& robot, GameObject& rig) {
    const Vec3 from = tuning::bumperFrom, to = tuning::cameraOffset;
    const Vec3 along = to - from;
    GameObject& zone = templateChild(robot, "Camera Bumper", (from + to) * 0.5f, Quat::lookRotation(along));
    zone.setLayer(layers::cameraRig);
    auto& box = zone.addComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {tuning::bumperWidth, tuning::bumperWidth, along.length()};
    GameObject& start = templateChild(robot, "Camera Start", tuning::cameraOffset);
    GameObject& pulled = templateChild(robot, "Camera Pulled In", tuning::cameraPulledIn);
    auto& bumper = zone.addComponent<CameraBumper>();
    bumper.start = engine::ObjectRef(start);
    bumper.target = engine::ObjectRef(pulled);
    bumper.cameraParent = engine::ObjectRef(rig);
    bumper.speed = tuning::bumperSpeed;
}

// The chase view is the camera's own rest; the overview sits higher and further back, looking
// down steeply, both in the rig's space so the bumper moves them with it.
void addViewpoints(GameObject& rig, GameObject& camera) {
    const Quat rigTurn = Quat::euler(tuning::cameraPitch, 0, 0);
    const Vec3 highInRig = rigTurn.inverse() * (tuning::highViewOffset - tuning::cameraOffset);
    GameObject& chase = templateChild(rig, "Chase View", camera.localPosition(), camera.localRotation());
    GameObject& high = templateChild(rig, "High View", highInRig,
                                     Quat::euler(tuning::highViewPitch - tuning::cameraPitch, 0, 0));
    auto& views = rig.addComponent<MoveCamera>();
    views.cam = engine::ObjectRef(camera);
    views.upTarget = engine::ObjectRef(high);
    views.downTarget = engine::ObjectRef(chase);
}

// A glowing arrowhead in the player's colour over the robot, pointing down at it.
void addMarker(GameObject& robot, int player) {
    const Color colour = player == 1 ? tuning::player1Colour : tuning::player2Colour;
    GameObject& marker = templateChild(robot, "Marker", {0, tuning::markerHeight, 0});
    marker.addComponent<LockRotation>();
    GameObject& head = templateChild(marker, "Arrowhead", {0, 0.45f, 0}, Quat::euler(180, 0, 0));
    head.setLocalScale({0.5f, 0.45f, 0.5f});
    head.addComponent<engine::MeshFilter>().mesh = engine::Mesh::cone(4);  // four faces: a gem
    auto& r = head.addComponent<engine::MeshRenderer>(engine::Material::unlit(colour));
    r.castShadows = false;
}

namespace ui = engine::ui;

// One of the two view buttons: it asks the robot's rig for its view and notes the choice.
GameObject& viewButton(engine::Scene& scene, GameObject& parent, ViewChoice& choice, int player, bool high) {
    auto& e = scene.engine();
    const std::string who = player == 1 ? " (Player 1)" : " (Player 2)";
    GameObject& b = scene.createObject(std::string(high ? "High View" : "Chase View") + who, &parent);
    b.addComponent<ui::RectTransform>().place({high ? 0.0f : 1.0f, 0.5f}, {0, 0}, tuning::viewButtonSize,
                                              {high ? 0.0f : 1.0f, 0.5f});
    auto& img = b.addComponent<ui::Image>();
    img.sprite = engine::Sprite::create(textures::uiRounded(e));
    img.color = Color{0.05f, 0.06f, 0.08f, 0.7f};
    auto& button = b.addComponent<ui::Button>();
    // Aimed at the robot's rig by ViewChoice, again after every respawn.
    button.onClick.push_back(engine::Binding{{}, "MoveCamera", high ? "moveCamUp" : "moveCamDown", ""});
    button.onClick.push_back(engine::Binding{engine::ObjectRef(choice.object()), "ViewChoice", "remember",
                                             high ? "high" : "chase"});
    button.shortcut = viewButtonName(player, high);  // the player's view key, as bound
    GameObject& text = scene.createObject("Label", &b);
    text.addComponent<ui::RectTransform>().stretch();
    auto& t = text.addComponent<ui::Text>();
    t.text = high ? "<b>HIGH</b>" : "<b>CHASE</b>";
    t.fontSize = 16;
    t.alignment = ui::TextAnchor::middleCenter;
    t.color = player == 1 ? tuning::player1Colour : tuning::player2Colour;
    t.wrap = false;
    return b;
}

}  // namespace

void addCameraRig(engine::Engine&, GameObject& robot, GameObject& rig, GameObject& camera, int player) {
    addBumper(robot, rig);
    addViewpoints(rig, camera);
    addMarker(robot, player);
}

GameObject& addViewControl(engine::Scene& scene, GameObject& hud, int player) {
    GameObject& control = scene.createObject(player == 1 ? "View (Player 1)" : "View (Player 2)", &hud);
    const engine::Vec2 size{tuning::viewButtonSize.x * 2 + 6, tuning::viewButtonSize.y};
    control.addComponent<ui::RectTransform>().place({1, 1}, tuning::viewControlAt, size, {1, 1});
    auto& choice = control.addComponent<ViewChoice>();
    choice.robotName = std::string(player == 1 ? names::robot1 : names::robot2);
    for (bool high : {true, false})
        choice.buttons.push_back(engine::ObjectRef(viewButton(scene, control, choice, player, high)));
    return control;
}

void orbitRespawnCamera(engine::Scene& scene, GameObject& camera, Vec3 at) {
    GameObject& middle = scene.createObject(camera.name() + " Pivot");
    middle.setPosition(at);
    auto& pivot = camera.addComponent<cameraPivot>();
    pivot.target = engine::ObjectRef(middle);
    pivot.speedMod = tuning::respawnOrbitSpeed;
}

}  // namespace gearbrawl::content
