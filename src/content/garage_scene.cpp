// The garage scene: two walled bays side by side, one per player, each seen by its own camera on
// its own half of the screen, with the entry lists both panels are filled from.
#include "content/garage_scene.h"

#include <string>
#include <vector>

#include "common/play_mode.h"
#include "content/computer.h"
#include "content/garage_art.h"
#include "content/garage_catalogue.h"
#include "content/garage_parts.h"
#include "content/paint_screen.h"
#include "content/widget_kit.h"
#include "content/robots.h"
#include "content/session.h"
#include "content/weapons.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/ui/event_system.h"
#include "garage/MenuScroll.h"
#include "match/Ready.h"
#include "garage/ToggleUIComponents.h"

namespace gearbrawl::content {

using engine::Color;
using engine::GameObject;

namespace {

// What the panels offer, in catalogue order.
std::vector<garage::Offer> offers() {
    std::vector<garage::Offer> out;
    for (const GarageEntry& g : garageCatalogue())
        out.push_back({std::string(g.name), std::string(g.templatePath), g.damage, g.rateOfFire, g.price, g.slots});
    return out;
}

void fillList(PanelEntries& list, const garage::Bay& bay) {
    for (GameObject* entry : bay.entryList) list.button.emplace_back(entry->getComponent<engine::ui::Button>());
}

void light(engine::Scene& scene) {
    auto& settings = engine::rendererOf(scene.engine()).settings();
    settings.skybox = nullptr;
    settings.ambientLight = Color{0.36f, 0.36f, 0.40f, 1};
    settings.fog = false;
    // One shadow map over both bays.
    settings.shadowAreaCentre = {-garage::baySpacing / 2, 0, 0};
    settings.shadowAreaRadius = garage::baySpacing;
    GameObject& sun = scene.createObject("Skylight");
    sun.setEulerAngles({62, 130, 0});
    auto& l = sun.addComponent<engine::Light>();
    l.color = Color{1.0f, 0.95f, 0.86f, 1};
    l.intensity = 0.55f;
}

// The paint button beside the ready button opens the player's paint screen over the bay; the
// garage robot's hull takes the paint as it is put on.
void addPaintShop(engine::Scene& scene, garage::Bay& bay, engine::ScreenLayout layout, Ready& ready) {
    GameObject* hull = bay.robot->findChild("Model/body/Chassis");
    // The slot selectors are canvases of their own on the bay's camera: hidden too, or the
    // strokes on the model would press them through the paint screen.
    std::vector<engine::ObjectRef> hide{engine::ObjectRef(bay.canvas)};
    for (GameObject* selector : bay.selectors) hide.emplace_back(selector);
    PaintScreen& screen = placePaintScreen(scene, bay.player, layout, *bay.camera, hull, std::move(hide));
    (bay.player == 1 ? ready.painter : ready.painter2) = screen.painter;
    auto& button = kit::button(scene, *bay.canvas, "Paint Button", {1, 1}, {-24 - 80, -24 - 40 - 12 - 36},
                               {160, 72}, "PAINT",
                               engine::Binding{engine::ObjectRef(bay.camera), "PaintScreen", "openPainter", {}});
    // It goes with the bay's other controls while a selection panel is open.
    if (auto* toggle = bay.camera->getComponent<ToggleUIComponents>())
        toggle->group1.emplace_back(&button.object());
}

}  // namespace

void buildGarage(engine::Scene& scene) {
    auto& e = scene.engine();
    engine::ui::ensureEventSystem(scene);
    registerWeaponTemplates(e);
    light(scene);
    auto& ready = scene.createObject("Ready").addComponent<Ready>();
    ready.pressedReadyButton = garageArt::readyPressed(e);
    ready.nonPressedReadyButton = garageArt::readyNotPressed(e);

    std::vector<garage::Offer> list = offers();
    // The panels lay their entries out right to left, so the lists run backwards to read in
    // catalogue order from the left.
    std::vector<garage::Offer> reversed(list.rbegin(), list.rend());
    std::vector<std::string> showroom;
    for (const garage::Offer& o : list) showroom.push_back(o.templatePath);

    GameObject& controller = scene.createObject("EquiptController");
    garage::Bay bays[2];
    for (int player = 1; player <= 2; ++player) {
        garage::Bay& bay = bays[player - 1];
        bay.player = player;
        garage::buildBayRoom(scene, bay, showroom);
        garage::buildBayInterface(scene, bay, session(e).layout, reversed);
    }
    fillList(controller.addComponent<MenuScroll1>(), bays[0]);
    fillList(controller.addComponent<MenuScroll2>(), bays[1]);
    for (garage::Bay& bay : bays) addPaintShop(scene, bay, session(e).layout, ready);
    // Alone against the computer: its bay shops by itself, in sight, and gets ready by itself.
    if (playMode::solo(e)) scene.createObject("Computer Shopper").addComponent<computer::ComputerShopper>();
}

}  // namespace gearbrawl::content
