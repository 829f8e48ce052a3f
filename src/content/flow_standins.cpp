// Stand-ins that keep the flow going through scenes not built yet. The arena choice's stand-in
// makes the setup object and offers the arenas that exist; the garage's stand-in shows the chosen
// arena for a moment and loads it, so the loading screens and the banner removal run as they will
// with the real garage.
#include "content/flow_standins.h"

#include <string>

#include "common/names.h"
#include "content/menu.h"
#include "content/menu_art.h"
#include "content/menu_kit.h"
#include "content/menu_tuning.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "match/GameSetup.h"
#include "menu/levelLoadingScreen.h"

namespace gearbrawl::content {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using namespace menuKit;
namespace tune = menuTuning;

namespace {

// The arenas built so far, by their scene names.
constexpr const char* builtArenas[] = {"Rooftop Rumble"};

// A plain camera and a full-screen canvas with a dark, lit-from-above backdrop.
GameObject& screen(engine::Scene& scene, const std::string& name) {
    GameObject& cam = scene.createObject("Camera");
    auto& c = cam.addComponent<engine::Camera>();
    c.clearFlags = engine::ClearFlags::solidColor;
    c.backgroundColor = tune::fadeColour;
    c.cullingMask = 0;
    GameObject& root = scene.createObject(name);
    auto& canvas = root.addComponent<ui::Canvas>();
    canvas.referenceResolution = {1280, 720};
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortingOrder = 10;
    GameObject& backdrop = stretched(root, "Backdrop");
    image(backdrop, Color{0.16f, 0.19f, 0.28f, 1}, menuArt::advertBackdrop(scene.engine()), true);
    GameObject& glow = widget(root, "Glow", {0.5f, 1}, {0, 0}, {1400, 700});
    image(glow, Color{tune::accent.r, tune::accent.g, tune::accent.b, 0.10f}, menuArt::glow(scene.engine()));
    return root;
}

// Loads the chosen arena once the players have seen its name.
class GarageStandIn final : public engine::Behaviour {
public:
    float showFor = tune::garageStandInSeconds;
    GB_FIELDS(GarageStandIn, showFor);

    void start() override { startRoutine(goOn()); }

private:
    engine::Routine goOn() {
        co_await engine::waitSeconds(showFor);
        engine::GameObject* setup = scene().find(names::gameSetup);
        if (auto* loader = setup ? setup->getComponent<levelLoadingScreen>() : nullptr) loader->Load();
    }
};

}  // namespace

void buildGarageStandIn(engine::Scene& scene) {
    GameObject* setupObject = scene.find(names::gameSetup);
    auto* setup = setupObject ? setupObject->getComponent<GameSetup>() : nullptr;
    std::string arena = setup && !setup->getMap().empty() ? setup->getMap() : "the arena";

    GameObject& root = screen(scene, "Garage");
    GameObject& caption = widget(root, "Caption", {0.5f, 0.5f}, {0, 120}, {1000, 40});
    text(caption, "NEXT ARENA", 26, ui::TextAnchor::middleCenter, tune::accent, true);
    GameObject& title = widget(root, "Arena Title", {0.5f, 0.5f}, {0, 40}, {1200, 120});
    auto& t = text(title, arena, 96, ui::TextAnchor::middleCenter, tune::textColour, true);
    t.bestFit = true;
    t.minSize = 40;
    t.maxSize = 96;
    GameObject& line = widget(root, "Rule", {0.5f, 0.5f}, {0, -36}, {420, 4});
    image(line, tune::accent, menuArt::roundedBox(scene.engine(), 420, 4, 2));
    GameObject& hint = widget(root, "Hint", {0.5f, 0.5f}, {0, -84}, {1000, 34});
    text(hint, "Player 1 in orange, Player 2 in cyan: get ready", 24, ui::TextAnchor::middleCenter, tune::mutedText);
    root.addComponent<GarageStandIn>();
}

}  // namespace gearbrawl::content
