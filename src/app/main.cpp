// Gearbrawl's entry point: parses the command line, picks the backends and runs the frame loop.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>

#include "app/laps.h"
#include "app/options.h"
#include "app/presentation.h"
#include "common/names.h"
#include "common/play_mode.h"
#include "common/widgets.h"
#include "ads/HouseAds.h"
#include "content/adverts.h"
#include "content/garage_shopper.h"
#include "content/menu.h"
#include "content/scenes.h"
#include "content/session.h"
#include "control/BotDriver.h"
#include "engine/console/console.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/settings.h"
#include "engine/render/renderer.h"
#include "match/Deathmatch.h"
#include "match/ShowEndScore.h"
#include "menu/MenuBot.h"

namespace gearbrawl::app {
namespace {

// A headless run that has not ended this long after its match clock ran out never will.
constexpr double botMatchGrace = 60;
// The house adverts' own random source, when no seed is given: runs repeat.
constexpr unsigned long long defaultAdvertSeed = 7;

int runScript(engine::Engine& engine, const Options& options) {
    engine::Console console(engine);
    if (options.script == "-") return console.run(std::cin, std::cout) == 0 ? 0 : 1;
    std::ifstream in(options.script);
    if (!in) {
        std::fprintf(stderr, "cannot read the script %s\n", options.script.c_str());
        return 2;
    }
    return console.run(in, std::cout) == 0 ? 0 : 1;
}

// What the end screen says, once a match is over: "P1 2 - 1 Winner | P2 1 - 2 Loser".
std::string matchResult(engine::Scene& scene) {
    engine::GameObject* control = scene.find(names::gamemodeControl);
    auto* match = control ? control->getComponent<Deathmatch>() : nullptr;
    if (!match || !match->gameOverBool) return {};
    auto* show = match->endScreen ? match->endScreen->getComponent<ShowEndScore>() : nullptr;
    auto text = [](const engine::ObjectRef& r) { return r ? widgets::text(*r.get()) : std::string("?"); };
    if (!show) return "scores " + std::to_string(match->player1Score) + " - " + std::to_string(match->player2Score);
    return "Player 1: " + text(show->player1Score) + " " + text(show->player1Text) + " | Player 2: " +
           text(show->player2Score) + " " + text(show->player2Text);
}

int run(int argc, char** argv) {
    Options options;
    std::string error;
    if (!parseOptions(std::span<char* const>(argv, static_cast<std::size_t>(argc)), options, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    if (!options.dataDir.empty()) engine::files::setUserFolder(options.dataDir);

    engine::Engine engine;
    engine::Settings settings(engine::Settings::defaultFile());
    // Paint files and settings whose writes were killed part way leave their temporaries behind.
    engine::files::removeStaleTemporariesIn(engine::files::persistentDataPath());
    if (options.seed) engine.random().seed(*options.seed);
    // The menu's pictures are drawn while the window and the sound device open.
    bool opensAtMenu = options.scene.empty() && !options.showcase && options.arena.empty() && options.script.empty();
    if (opensAtMenu) content::startMenuPictures(engine);
    installPresentation(engine, options);

    // Without a display (and without a script or a scene to look at) the game plays itself: bots
    // tap through the menus into a short match and back to the menu (a quick start goes straight
    // into its arena), then the result.
    bool botMatch = options.headless && options.script.empty() && options.scene.empty() && !options.showcase &&
                    options.screenshotPath.empty() && !options.offscreen;
    bool quickStart = !options.arena.empty() || options.garage;
    bool lap = botMatch && !quickStart;
    if (options.matches > 0 && !lap) {
        std::fputs("--matches needs a headless run from the menu (no --arena, --garage, --scene, --script or "
                   "--screenshot)\n",
                   stderr);
        return 2;
    }
    if (botMatch) {
        if (options.bots.empty()) options.bots = "both";
        if (options.matchSeconds <= 0) options.matchSeconds = 30;
    }
    if (options.matchSeconds > 0) {
        // This run's match length lives in memory only: the stored setting stays as it is.
        engine::Settings temporary;
        for (std::string_view key : {std::string_view("quality"), playMode::levelKey})
            if (auto v = settings.find(key)) temporary.setInt(key, *v);
        temporary.setInt("time", options.matchSeconds);
        settings = std::move(temporary);
    }
    engine::settingsOf(engine) = std::move(settings);

    auto& session = content::session(engine);
    session.layout = options.layout == "table" ? engine::ScreenLayout::table : engine::ScreenLayout::side;
    session.quickStart.arena = options.arena;
    session.quickStart.weapons = options.weapons;
    session.quickStart.randomLoadout = options.randomLoadout;
    session.quickStart.garage = options.garage;
    playMode::of(engine).solo = options.solo;
    // In the garage the weapons are bought through its buttons, not mounted past it.
    if (options.garage) session.quickStart.weapons.clear();
    content::registerScenes(engine);
    if (!options.arena.empty() && engine.sceneIndexOf(options.arena) < 0) {
        std::fprintf(stderr, "--arena: there is no scene \"%s\"\n", options.arena.c_str());
        return 2;
    }

    // The advert object is made once, before the first scene: the menu never makes another.
    content::installAdverts(engine, options.seed.value_or(defaultAdvertSeed), *AdsBehaviour::parse(options.ads));
    content::createAdvertObject(engine.scene());

    if (!options.bots.empty()) {
        auto& bots = engine.scene().createObject("Bots").addComponent<BotDriver>();
        bots.driveP1 = options.bots == "1" || options.bots == "both";
        bots.driveP2 = options.bots == "2" || options.bots == "both";
    }
    if (lap) engine.scene().createObject("Menu Bot").addComponent<MenuBot>();
    // The garage's shopper buys the named loadout, and in a bot match gets both players ready.
    content::GarageShopper* shopper = nullptr;
    if (botMatch || (options.garage && !options.weapons.empty())) {
        shopper = &engine.scene().createObject("Garage Shopper").addComponent<content::GarageShopper>();
        if (options.garage) shopper->loadout = options.weapons;
        shopper->readyUp = botMatch;
    }
    // Several laps (the soak) go round the whole flow again and again in this one process.
    std::optional<Laps> laps;
    if (lap && options.matches > 0)
        laps.emplace(engine, *shopper, options.seed.value_or(std::random_device{}()), options.matches);

    if (!options.script.empty()) return runScript(engine, options);
    std::string first = !options.scene.empty() ? options.scene
                        : options.showcase     ? "Showcase"
                        : quickStart             ? std::string(content::quickStartScene)
                                                 : std::string(names::menuScene);
    if (!engine.loadSceneNow(first)) return 2;
    if (laps) laps->begin();

    // Headless runs step a fixed 50 frames per second of game time; windowed runs follow the clock.
    using clock = std::chrono::steady_clock;
    auto wallStart = clock::now();
    auto last = wallStart;
    std::string result;
    std::string visited = engine.scene().currentName();
    int frames = options.frames;
    for (int i = 0; (frames < 0 || i < frames) && !engine.quitRequested(); ++i) {
        if (options.headless) {
            engine.frame(0.02);
        } else {
            auto now = clock::now();
            engine.frame(std::chrono::duration<double>(now - last).count());
            last = now;
        }
        // Timing runs say when the first frame's pixels are there, not when it was asked for.
        if (options.offscreen && i == 0) {
            engine::rendererOf(engine).finishDrawing();
            std::puts("first frame drawn");
            std::fflush(stdout);
        }
        if (result.empty()) {
            result = matchResult(engine.scene());
            if (laps && !result.empty()) laps->matchOver(result);
        }
        const std::string& now = engine.scene().currentName();
        if (!visited.ends_with(now)) visited += " > " + now;
        if (botMatch && !result.empty() && (!lap || engine.scene().currentIndex() == 0)) {
            if (!laps || laps->finish()) break;
            result.clear();
            laps->begin();
        }
        double lapTime = laps ? laps->gameSeconds() : engine.clock().time();
        if (botMatch && lapTime > options.matchSeconds + botMatchGrace) {
            std::fprintf(stderr, "the bot match did not end after %.0f s of game time: is \"%s\" an arena?\n",
                         lapTime, options.arena.empty() ? "the default arena" : options.arena.c_str());
            return 1;
        }
    }
    double wall = std::chrono::duration<double>(clock::now() - wallStart).count();
    if (lap && !laps) std::printf("lap: %s\n", visited.c_str());
    if (!result.empty() && !laps) std::printf("%s\n", result.c_str());
    std::printf("%llu frames, %.1f s of game time in %.2f s of wall time\n",
                static_cast<unsigned long long>(engine.clock().frameCount()), engine.clock().time(), wall);
    return 0;
}

}  // namespace
}  // namespace gearbrawl::app

int main(int argc, char** argv) { return gearbrawl::app::run(argc, argv); }
