// A 180 s bot match in the busiest arena, Stranded Island (the costliest frame of the four: the
// sea, the surf and campfire particles, hull-collider rocks, urchins, quicksand and the lava
// vent), or the arena named on the command line ("headless" or "drawn" after it runs only that half). Headless: wall time, frames simulated per second and peak memory, with the arena's
// colliders in bare Bullet stepped beside every frame as the reference. Offscreen at 1280x720
// under llvmpipe (LP_NUM_THREADS=2 unless set): frame time and fps of the same match drawn in
// split screen, at the default quality and at quality 1.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bare_roof.h"

#include "content/scenes.h"
#include "control/BotDriver.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/settings.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"
#include "match/Deathmatch.h"
#include "match/GameSetup.h"

using namespace gearbrawl;
using Clock = std::chrono::steady_clock;

namespace {

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// The arena loaded as the garage would load it, both robots driven by bots.
BotDriver& startMatch(engine::Engine& e, const std::string& arena) {
    engine::log::setPrinting(false);
    e.random().seed(2024);
    engine::ui::uiSystemOf(e);
    engine::installAudio(e, true);
    engine::settingsOf(e).setInt("time", 181);  // game over 180 s after the start
    content::registerScenes(e);
    e.scene().createObject("GameSetup").addComponent<GameSetup>().setMap(arena);
    if (!e.loadSceneNow(arena)) std::fprintf(stderr, "no arena \"%s\"\n", arena.c_str());
    auto& bots = e.scene().createObject("Bots").addComponent<BotDriver>();
    bots.driveP1 = bots.driveP2 = true;
    return bots;
}

bool matchOver(engine::Engine& e) {
    auto* control = e.scene().find("Gamemode Control");
    auto* match = control ? control->getComponent<Deathmatch>() : nullptr;
    return !match || match->gameOverBool;
}

int kills(engine::Engine& e) {
    auto* control = e.scene().find("Gamemode Control");
    auto* match = control ? control->getComponent<Deathmatch>() : nullptr;
    return match ? match->player1Score + match->player2Score : 0;
}

void headless(const std::string& arena) {
    engine::Engine e;
    engine::rendererOf(e);  // null backend: everything but drawing
    BotDriver& bots = startMatch(e, arena);
    bare::Roof reference(e.scene());
    std::vector<bare::Input> inputs;
    double matchWall = 0, bareWall = 0;
    std::uint64_t frames = 0;
    const double start = e.clock().time();
    while (!matchOver(e)) {
        if (frames % 100 == 0) reference.follow(bare::Roof::robotsOf(e.scene()));
        auto t0 = Clock::now();
        e.frame(0.02);
        auto t1 = Clock::now();
        inputs.clear();
        for (engine::WheeledVehicle* v : bare::Roof::robotsOf(e.scene()))
            inputs.push_back({v->steering, v->throttle, v->brake});
        reference.step(0.02f, inputs);
        bareWall += seconds(t1, Clock::now());
        matchWall += seconds(t0, t1);
        ++frames;
    }
    (void)bots;
    const double game = e.clock().time() - start;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%s, headless bot match: %.1f s of game time, %llu frames in %.3f s wall, %d deaths\n",
                arena.c_str(), game, static_cast<unsigned long long>(frames), matchWall, kills(e));
    std::printf("  %.0f frames per second simulated, %.0f times faster than real time, %.1f us per frame\n",
                frames / matchWall, game / matchWall, matchWall / frames * 1e6);
    std::printf("  bare Bullet arena (%zu statics, %zu robots): %.1f us per step; match frame / bare step %.2f\n",
                reference.staticCount(), reference.robotCount(), bareWall / frames * 1e6, matchWall / bareWall);
    std::printf("  peak memory %.1f MB\n", usage.ru_maxrss / 1024.0);
}

// Frames of the match drawn offscreen; -1 keeps the game's default quality.
void drawn(const std::string& arena, int quality, int frameCount) {
    engine::Engine e;
    auto& renderer = engine::rendererOf(e);
    renderer.setScreenSize(1280, 720);
    if (!renderer.openOffscreen(1280, 720)) {
        std::printf("%s, offscreen: no GL\n", arena.c_str());
        return;
    }
    startMatch(e, arena);
    if (quality >= 0) renderer.setQualityLevel(quality);
    e.stepFrames(50);  // shaders compiled, particles going
    auto wall0 = Clock::now();
    for (int i = 0; i < frameCount; ++i) e.frame(0.02);
    renderer.captureScreen();  // waits for every queued frame
    double wall = seconds(wall0, Clock::now());
    std::printf("%s, offscreen 1280x720 split screen, quality %d, LP_NUM_THREADS=%s: %.2f ms per frame, %.1f fps"
                " (goal 60), %d draws\n",
                arena.c_str(), renderer.qualityLevel(), std::getenv("LP_NUM_THREADS"), wall / frameCount * 1000,
                frameCount / wall, renderer.stats().drawCalls);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("LP_NUM_THREADS", "2", 0);
    const std::string arena = argc > 1 ? argv[1] : "Stranded Island";
    const std::string only = argc > 2 ? argv[2] : "";
    if (only != "drawn") headless(arena);
    if (only == "headless") return 0;
    drawn(arena, -1, 500);
    drawn(arena, 1, 1000);
    return 0;
}
