// Gearbrawl's entry point: parses the command line, picks the backends and runs the frame loop.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "app/options.h"
#include "app/presentation.h"
#include "common/names.h"
#include "common/widgets.h"
#include "content/scenes.h"
#include "content/session.h"
#include "control/BotDriver.h"
#include "engine/console/console.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/settings.h"
#include "match/Deathmatch.h"
#include "match/ShowEndScore.h"

namespace gearbrawl::app {
namespace {

const char* usage =
    "Gearbrawl: two robots, one screen.\n"
    "usage: gearbrawl [options]\n"
    "  --headless              no window and no sound (automatic without a display)\n"
    "  --script FILE|-         run the automation console headless (one command a line)\n"
    "  --data DIR              keep settings and saved paint in DIR\n"
    "  --screenshot PATH       write a PNG of the screen at --screenshot-frame N (default 60), then quit\n"
    "  --frames N              quit after N frames\n"
    "  --size WxH              window size (default 1280x720)\n"
    "  --fullscreen            start in fullscreen (F11 toggles)\n"
    "  --layout table|side     split-screen layout (table: Player 2's half faces the other way)\n"
    "  --scene NAME            start in this scene instead of the menu\n"
    "  --arena NAME            quick start: straight into an arena\n"
    "  --weapon P:SLOT=NAME    quick start: mount a weapon template (P 1 or 2; SLOT front|back|top|utility)\n"
    "  --bot 1|2|both          the computer drives that robot\n"
    "  --match-seconds N       match length for this run\n"
    "  --seed N                seed for the game's random source\n"
    "  --showcase              the engine's presentation showcase\n";

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&](std::string& out) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", a.c_str());
                return false;
            }
            out = argv[++i];
            return true;
        };
        auto nextInt = [&](int& out) {
            std::string v;
            if (!next(v)) return false;
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            if (!end || *end || v.empty()) {
                std::fprintf(stderr, "%s needs a number, not \"%s\"\n", a.c_str(), v.c_str());
                return false;
            }
            out = static_cast<int>(n);
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            std::fputs(usage, stdout);
            std::exit(0);
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--script") {
            if (!next(o.script)) return false;
            o.headless = true;
        } else if (a == "--data") {
            if (!next(o.dataDir)) return false;
        } else if (a == "--screenshot") {
            if (!next(o.screenshotPath)) return false;
        } else if (a == "--screenshot-frame") {
            if (!nextInt(o.screenshotFrame)) return false;
        } else if (a == "--frames") {
            if (!nextInt(o.frames)) return false;
        } else if (a == "--size") {
            if (!next(v) || std::sscanf(v.c_str(), "%dx%d", &o.width, &o.height) != 2 || o.width < 64 || o.height < 64) {
                std::fprintf(stderr, "--size needs WxH\n");
                return false;
            }
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--layout") {
            if (!next(o.layout)) return false;
        } else if (a == "--scene") {
            if (!next(o.scene)) return false;
        } else if (a == "--arena") {
            if (!next(o.arena)) return false;
        } else if (a == "--weapon") {
            if (!next(v)) return false;
            o.weapons.push_back(v);
        } else if (a == "--bot") {
            if (!next(o.bots)) return false;
        } else if (a == "--match-seconds") {
            if (!nextInt(o.matchSeconds)) return false;
        } else if (a == "--seed") {
            if (!next(v)) return false;
            o.seed = std::strtoull(v.c_str(), nullptr, 10);
        } else if (a == "--showcase") {
            o.showcase = true;
        } else {
            std::fprintf(stderr, "unknown option %s (try --help)\n", a.c_str());
            return false;
        }
    }
    return true;
}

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
    if (!parse(argc, argv, options)) return 2;
    if (!options.dataDir.empty()) engine::files::setUserFolder(options.dataDir);

    engine::Engine engine;
    engine::Settings settings(engine::Settings::defaultFile());
    if (options.seed) engine.random().seed(*options.seed);
    installPresentation(engine, options);

    // Without a display (and without a script or a scene to look at) the game plays itself: a short
    // bot match, then the result.
    bool botMatch = options.headless && options.script.empty() && options.scene.empty() && !options.showcase &&
                    options.screenshotPath.empty();
    if (botMatch) {
        if (options.bots.empty()) options.bots = "both";
        if (options.matchSeconds <= 0) options.matchSeconds = 30;
    }
    if (options.matchSeconds > 0) {
        // This run's match length lives in memory only: the stored setting stays as it is.
        engine::Settings temporary;
        if (auto q = settings.find("quality")) temporary.setInt("quality", *q);
        temporary.setInt("time", options.matchSeconds);
        settings = std::move(temporary);
    }
    engine::settingsOf(engine) = std::move(settings);

    auto& session = content::session(engine);
    session.layout = options.layout == "table" ? engine::ScreenLayout::table : engine::ScreenLayout::side;
    session.quickStart.arena = options.arena;
    session.quickStart.weapons = options.weapons;
    content::registerScenes(engine);

    if (!options.bots.empty()) {
        auto& bots = engine.scene().createObject("Bots").addComponent<BotDriver>();
        bots.driveP1 = options.bots == "1" || options.bots == "both";
        bots.driveP2 = options.bots == "2" || options.bots == "both";
    }

    if (!options.script.empty()) return runScript(engine, options);
    std::string first = !options.scene.empty() ? options.scene : options.showcase ? "Showcase" : "Menu";
    if (!engine.loadSceneNow(first)) return 2;

    // Headless runs step a fixed 50 frames per second of game time; windowed runs follow the clock.
    using clock = std::chrono::steady_clock;
    auto wallStart = clock::now();
    auto last = wallStart;
    std::string result;
    int frames = options.frames;
    for (int i = 0; (frames < 0 || i < frames) && !engine.quitRequested(); ++i) {
        if (options.headless) {
            engine.frame(0.02);
        } else {
            auto now = clock::now();
            engine.frame(std::chrono::duration<double>(now - last).count());
            last = now;
        }
        if (result.empty()) result = matchResult(engine.scene());
        if (botMatch && !result.empty()) break;
    }
    double wall = std::chrono::duration<double>(clock::now() - wallStart).count();
    if (!result.empty()) std::printf("%s\n", result.c_str());
    std::printf("%llu frames, %.1f s of game time in %.2f s of wall time\n",
                static_cast<unsigned long long>(engine.clock().frameCount()), engine.clock().time(), wall);
    return 0;
}

}  // namespace
}  // namespace gearbrawl::app

int main(int argc, char** argv) { return gearbrawl::app::run(argc, argv); }
