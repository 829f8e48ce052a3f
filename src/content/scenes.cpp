// The scene table in build order, and the headless demo scene.
#include "content/scenes.h"

#include "arena/TrailOutlines.h"
#include "content/arena_choice.h"
#include "content/arena_loading.h"
#include "content/arenas.h"
#include "content/garage_hands.h"
#include "content/garage_scene.h"
#include "content/key_map.h"
#include "content/menu.h"
#include "content/quickstart.h"
#include "content/showcase.h"
#include "content/sounds.h"
#include "content/weapons.h"
#include "content/paint_screen.h"

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/platform/settings.h"

namespace gearbrawl::content {

namespace {

// Demo: a spinning gear that throws off sparks (copies of a template) that expire on their own.
class DemoSpinner final : public engine::Behaviour {
public:
    float degreesPerSecond = 90;
    float sparkEvery = 0.25f;
    int sparksThrown = 0;
    GB_FIELDS(DemoSpinner, degreesPerSecond, sparkEvery, sparksThrown);

    void start() override { startRoutine(throwSparks()); }
    void update() override { object().rotate(engine::Vec3{0, degreesPerSecond * deltaTime(), 0}); }

private:
    engine::Routine throwSparks() {
        for (;;) {
            co_await engine::waitSeconds(sparkEvery);
            engine::GameObject* spark = engine().resources().findTemplate("Demo/Spark");
            if (!spark) co_return;
            auto& copy = scene().instantiate(*spark, object().position() + object().forward(), object().rotation());
            scene().destroy(copy, 1.0f);
            ++sparksThrown;
        }
    }
};

class DemoSpark final : public engine::Behaviour {
public:
    float speed = 3;
    GB_FIELDS(DemoSpark, speed);
    void update() override { object().translate(engine::Vec3{0, 0, speed * deltaTime()}); }
};

}  // namespace

void buildDemo(engine::Scene& scene) {
    auto& resources = scene.engine().resources();
    if (!resources.findTemplate("Demo/Spark")) {
        auto& spark = resources.createTemplate("Demo/Spark", "Spark");
        spark.addComponent<DemoSpark>();
    }
    auto& gear = scene.createObject("Gear");
    gear.addComponent<DemoSpinner>();
}

void registerScenes(engine::Engine& engine) {
    // The players' own keys when they changed them, else the defaults.
    installKeyMap(engine::inputOf(engine), loadBindings(engine::settingsOf(engine)));
    installTrailOutlines(engine);  // the debug overlay's key and console command
    registerSounds(engine);  // the scenes' templates pick their clips up by path
    // Before any scene reads the players' choices: the quick start names weapons from the start.
    registerWeaponTemplates(engine);
    registerMenuResources(engine);
    // A script can shop in the garage: buy, sell, purse.
    garageHands::installConsoleCommands(engine);
    engine.addScene("Menu", buildMenu);
    engine.addScene("Arena Choice", planArenaChoice);
    engine.addScene("Garage", buildGarage);
    // The arenas load in steps behind the held fade.
    engine.addScene("Rooftop Rumble", stagedArena(buildRooftopRumble));
    engine.addScene("Oil Slick", stagedArena(buildOilSlick));
    engine.addScene("Pyramid Panic", stagedArena(buildPyramidPanic));
    engine.addScene("Stranded Island", stagedArena(buildStrandedIsland));
    engine.addScene("Demo", buildDemo);
    engine.addScene("Showcase", buildShowcase);
    // --arena: straight into an arena with the players' choices from the command line.
    engine.addScene(std::string(quickStartScene), beginQuickStart);
    // Both paint screens on their own, opened from stand-in views.
    engine.addScene("Paint Studio", buildPaintStudio);
}

}  // namespace gearbrawl::content
