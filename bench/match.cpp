// A headless bot match of 180 s of game time through the real arena, robots and rules: wall time,
// simulated frames per second, how much faster than real time, and peak memory. Beside it, in the
// same run, the arena's physics in bare Bullet (bare_roof.h), a bare step beside each match frame
// with the drive calls the match's robots got, so both meet the same load on a busy machine and do
// the same kind of work; the frame's cost over the bare step's is printed as a total and as the median
// over stretches of 100 frames.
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
using Clock = std::chrono::steady_clock;

namespace {

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// An engine set up as the game runs headless, with both robots driven by bots.
BotDriver& setUp(engine::Engine& e) {
    engine::log::setPrinting(false);
    e.random().seed(2024);
    engine::ui::uiSystemOf(e);
    engine::rendererOf(e);  // null backend: everything but drawing
    engine::installAudio(e, true);
    engine::settingsOf(e).setInt("time", 181);  // game over 180 s after the start
    content::registerScenes(e);
    auto& bots = e.scene().createObject("Bots").addComponent<BotDriver>();
    bots.driveP1 = bots.driveP2 = true;
    return bots;
}

bool matchOver(engine::Engine& e) {
    auto* control = e.scene().find("Gamemode Control");
    auto* match = control ? control->getComponent<Deathmatch>() : nullptr;
    return !match || match->gameOverBool;
}

struct Timing {
    std::uint64_t frames = 0;
    double matchWall = 0, botWall = 0, bareWall = 0;
    std::vector<double> ratios, withBots;  // per whole stretch
    static double median(std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    }
};

// Stretches of match frames, each frame's drive calls replayed in one bare step during the next
// frame's turn; the bare robots start each stretch where the match's stood as it began. Per turn the
// bots think, the bare world steps, then the match frame runs: each world's step comes after the
// other's, as a game's step comes after its drawing, so neither finds the caches warm from a step of
// its own (back to back, the bare steps would, while the match's would follow the bots; and the bots'
// rays, cast in the match's world, go cold again under the bare step before the frame). The bots
// think timed on their own: they stand in for the players, whom the bare world has not either. (They
// read the world as the frame left it and their sticks reach the next frame's fixed update, as from
// inside the frame's update pass.)
Timing run(engine::Engine& e, BotDriver& bots, bare::Roof& roof) {
    constexpr int stretch = 100;  // frames: short enough that both sides meet the same machine load
    Timing t;
    std::vector<bare::Input> inputs;  // the last frame's, robot by robot
    auto bareStep = [&] {
        auto t0 = Clock::now();
        roof.step(0.02f, inputs);
        return seconds(t0, Clock::now());
    };
    for (bool over = false; !over;) {
        double matchPart = 0, botPart = 0, barePart = 0;
        int n = 0;
        roof.follow(bare::Roof::robotsOf(e.scene()));  // where the stretch starts
        for (; n < stretch && !over; ++n) {
            auto tb = Clock::now();
            bots.update();
            botPart += seconds(tb, Clock::now());
            if (n > 0) barePart += bareStep();
            auto t0 = Clock::now();
            e.frame(0.02);
            over = matchOver(e);
            matchPart += seconds(t0, Clock::now());
            inputs.clear();
            for (engine::WheeledVehicle* v : bare::Roof::robotsOf(e.scene()))
                inputs.push_back({v->steering, v->throttle, v->brake});
        }
        barePart += bareStep();  // the stretch's last frame
        t.frames += static_cast<std::uint64_t>(n);
        t.matchWall += matchPart;
        t.botWall += botPart;
        t.bareWall += barePart;
        if (n < stretch) continue;
        t.ratios.push_back(matchPart / barePart);
        t.withBots.push_back((matchPart + botPart) / barePart);
    }
    return t;
}

}  // namespace

int main() {
    engine::Engine e;
    BotDriver& bots = setUp(e);
    auto start = Clock::now();
    content::session(e).quickStart.arena = "Rooftop Rumble";
    e.loadSceneNow(std::string(content::quickStartScene));
    e.stepFrames(2);  // the quick start loads the arena
    if (matchOver(e)) {
        std::fprintf(stderr, "the quick start did not reach a match\n");
        return 1;
    }
    double loading = seconds(start, Clock::now());
    bare::Roof roof(e.scene());
    bots.setEnabled(false);  // from here they think between frames (see run)
    double gameStart = e.clock().time();
    Timing t = run(e, bots, roof);
    double game = e.clock().time() - gameStart, wall = t.matchWall;

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("bot match: %.1f s of game time, %llu frames in %.3f s wall (%.3f s with loading)\n", game,
                static_cast<unsigned long long>(t.frames), wall, wall + loading);
    std::printf("  %.0f frames per second simulated, %.0f times faster than real time, %.1f us per frame\n",
                t.frames / wall, game / wall, wall / t.frames * 1e6);
    std::printf("  bare Bullet roof (%zu statics, %zu robots, %d pairs touching at the end): %.1f us per step\n",
                roof.staticCount(), roof.robotCount(), roof.touching(), t.bareWall / t.frames * 1e6);
    std::printf("  the bots' thinking: %.1f us per frame\n", t.botWall / t.frames * 1e6);
    std::printf("  match frame / bare step: %.3f in total, %.3f median of %zu stretches (goal below 1.2)\n",
                t.matchWall / t.bareWall, Timing::median(t.ratios), t.ratios.size());
    std::printf("  with the bots' thinking: %.3f in total, %.3f median\n", (t.matchWall + t.botWall) / t.bareWall,
                Timing::median(t.withBots));
    std::printf("  peak memory %.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
