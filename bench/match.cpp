// A headless bot match of 180 s of game time through the real arena, robots and rules: wall time,
// simulated frames per second, how much faster than real time, and peak memory.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "content/scenes.h"
#include "content/session.h"
#include "control/BotDriver.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/settings.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"
#include "match/Deathmatch.h"

using namespace gearbrawl;

int main() {
    engine::log::setPrinting(false);
    engine::Engine e;
    e.random().seed(2024);
    engine::ui::uiSystemOf(e);
    engine::rendererOf(e);  // null backend: everything but drawing
    engine::installAudio(e, true);
    engine::settingsOf(e).setInt("time", 181);  // game over 180 s after the start
    content::registerScenes(e);
    auto& bots = e.scene().createObject("Bots").addComponent<BotDriver>();
    bots.driveP1 = bots.driveP2 = true;

    auto start = std::chrono::steady_clock::now();
    e.loadSceneNow("Menu");
    e.stepFrames(2);  // the quick start loads the arena
    auto matchStart = std::chrono::steady_clock::now();
    double gameStart = e.clock().time();
    std::uint64_t frames = 0;
    for (;;) {
        e.frame(0.02);
        ++frames;
        auto* control = e.scene().find("Gamemode Control");
        auto* match = control ? control->getComponent<Deathmatch>() : nullptr;
        if (!match || match->gameOverBool) break;
    }
    auto end = std::chrono::steady_clock::now();
    double wall = std::chrono::duration<double>(end - matchStart).count();
    double game = e.clock().time() - gameStart;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("bot match: %.1f s of game time, %llu frames in %.3f s wall (%.3f s with loading)\n", game,
                static_cast<unsigned long long>(frames), wall,
                std::chrono::duration<double>(end - start).count());
    std::printf("  %.0f frames per second simulated, %.0f times faster than real time, %.1f us per frame\n",
                frames / wall, game / wall, wall / frames * 1e6);
    std::printf("  peak memory %.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
