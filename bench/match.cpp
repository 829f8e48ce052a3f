// A headless bot match of 180 s of game time through the real arena, robots and rules: wall time,
// simulated frames per second, how much faster than real time, and peak memory. Beside it, in the
// same run, the arena's physics in bare Bullet (bare_roof.h): the match runs in stretches of frames,
// each followed by as many bare steps, so both meet the same load on a busy machine; the frame's
// cost over the bare step's is printed as a total and as the median over the stretches.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "bare_roof.h"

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
    auto settings = std::make_unique<engine::Settings>();
    settings->setInt("time", 181);  // game over 180 s after the start
    e.setSettings(std::move(settings));
    content::registerScenes(e);
    auto& bots = e.scene().createObject("Bots").addComponent<BotDriver>();
    bots.driveP1 = bots.driveP2 = true;

    auto start = std::chrono::steady_clock::now();
    e.loadSceneNow("Menu");
    e.stepFrames(2);  // the quick start loads the arena
    bare::Roof roof(e.scene());
    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); };
    constexpr int stretch = 100;  // frames per stretch: short enough that both sides meet the same load
    std::vector<double> ratios;
    double matchWall = 0, bareWall = 0;
    double gameStart = e.clock().time();
    std::uint64_t frames = 0;
    for (bool over = false; !over;) {
        auto t0 = Clock::now();
        int n = 0;
        while (n < stretch && !over) {
            e.frame(0.02);
            ++n;
            auto* control = e.scene().find("Gamemode Control");
            auto* match = control ? control->getComponent<Deathmatch>() : nullptr;
            over = !match || match->gameOverBool;
        }
        auto t1 = Clock::now();
        for (int k = 0; k < n; ++k) roof.step(0.02f);
        auto t2 = Clock::now();
        frames += static_cast<std::uint64_t>(n);
        matchWall += seconds(t0, t1);
        bareWall += seconds(t1, t2);
        if (n == stretch) ratios.push_back(seconds(t0, t1) / seconds(t1, t2));
    }
    auto end = Clock::now();
    double wall = matchWall;
    double game = e.clock().time() - gameStart;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("bot match: %.1f s of game time, %llu frames in %.3f s wall (%.3f s with loading)\n", game,
                static_cast<unsigned long long>(frames), wall,
                seconds(start, end) - bareWall);
    std::printf("  %.0f frames per second simulated, %.0f times faster than real time, %.1f us per frame\n",
                frames / wall, game / wall, wall / frames * 1e6);
    std::sort(ratios.begin(), ratios.end());
    double median = ratios.empty() ? 0 : ratios[ratios.size() / 2];
    std::printf("  bare Bullet roof (%zu statics, %zu robots, %d pairs touching at the end): %.1f us per step\n",
                roof.staticCount(), roof.robotCount(), roof.touching(), bareWall / frames * 1e6);
    std::printf("  match frame / bare step: %.3f in total, %.3f median of %zu stretches (goal below 1.2)\n",
                matchWall / bareWall, median, ratios.size());
    std::printf("  peak memory %.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
