// A headless bot match of 180 s of game time through the real arena, robots and rules: wall time,
// simulated frames per second, how much faster than real time, and peak memory. Beside it, in the
// same run, the arena's physics in bare Bullet (bare_roof.h), a bare step beside each match frame
// with the drive calls the match's robots got, so both meet the same load on a busy machine and do
// the same kind of work; the frame's cost over the bare step's is printed as a total and as the median
// over stretches of 100 frames. With --armed every weapon of the catalogue is mounted (over two
// matches: eight slots hold fewer than the catalogue has). Beside them the game's own CPU time per
// frame (this thread's, so no wait counts), and peak memory against the memory once the arena is loaded.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "bare_roof.h"

#include "common/names.h"
#include "content/scenes.h"
#include "content/session.h"
#include "content/weapons.h"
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

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// An engine set up as the game runs headless, with both robots driven by bots.
BotDriver& setUp(engine::Engine& e, int matchSeconds) {
    engine::log::setPrinting(false);
    e.random().seed(2024);
    engine::ui::uiSystemOf(e);
    engine::rendererOf(e);  // null backend: everything but drawing
    engine::installAudio(e, true);
    engine::settingsOf(e).setInt("time", matchSeconds + 1);  // game over matchSeconds after the start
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
    std::vector<double> frameCpu, bareCpu;  // per frame and step, this thread's CPU seconds
    void add(const Timing& o) {
        frames += o.frames;
        matchWall += o.matchWall;
        botWall += o.botWall;
        bareWall += o.bareWall;
        ratios.insert(ratios.end(), o.ratios.begin(), o.ratios.end());
        withBots.insert(withBots.end(), o.withBots.begin(), o.withBots.end());
        frameCpu.insert(frameCpu.end(), o.frameCpu.begin(), o.frameCpu.end());
        bareCpu.insert(bareCpu.end(), o.bareCpu.begin(), o.bareCpu.end());
    }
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
        double c0 = threadCpuSeconds();
        roof.step(0.02f, inputs);
        t.bareCpu.push_back(threadCpuSeconds() - c0);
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
            double c0 = threadCpuSeconds();
            e.frame(0.02);
            t.frameCpu.push_back(threadCpuSeconds() - c0);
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

// The weapons spread over the matches so that every one is mounted in one of them: each slot takes
// the unplaced weapon that fits the fewest slots (the top-only ones first), else the one that fits it
// and was mounted least.
std::vector<std::vector<std::string>> loadoutsWithEveryWeapon() {
    auto catalogue = content::weaponCatalogue();
    std::vector<int> mounted(catalogue.size(), 0);
    auto fitCount = [](const content::WeaponEntry& w) { return std::count(w.fits.begin(), w.fits.end(), true); };
    std::vector<std::vector<std::string>> matches;
    while (std::find(mounted.begin(), mounted.end(), 0) != mounted.end()) {
        std::vector<std::string> loadout;
        for (const char* player : {"1", "2"})
            for (std::size_t slot = 0; slot < names::slots.size(); ++slot) {
                std::size_t best = catalogue.size();
                auto better = [&](std::size_t i) {
                    if (best == catalogue.size()) return true;
                    if ((mounted[i] == 0) != (mounted[best] == 0)) return mounted[i] == 0;
                    if (mounted[i] == 0) return fitCount(catalogue[i]) < fitCount(catalogue[best]);
                    return mounted[i] < mounted[best];
                };
                for (std::size_t i = 0; i < catalogue.size(); ++i)
                    if (catalogue[i].fits[slot] && better(i)) best = i;
                if (best == catalogue.size()) continue;
                ++mounted[best];
                static constexpr const char* slotNames[] = {"front", "back", "top", "utility"};
                loadout.push_back(std::string(player) + ":" + slotNames[slot] + "=" + std::string(catalogue[best].path));
            }
        matches.push_back(std::move(loadout));
    }
    return matches;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

double residentMegabytes() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Match {
    double game = 0, loading = 0, loadedMegabytes = 0;
    Timing timing;
    std::size_t statics = 0, robots = 0;
    int touching = 0;
};

// One bot match of `matchSeconds` of game time through the quick start, armed with `weapons`.
Match play(int matchSeconds, const std::vector<std::string>& weapons) {
    engine::Engine e;
    BotDriver& bots = setUp(e, matchSeconds);
    auto start = Clock::now();
    content::session(e).quickStart.arena = "Rooftop Rumble";
    content::session(e).quickStart.weapons = weapons;
    e.loadSceneNow(std::string(content::quickStartScene));
    e.stepFrames(2);  // the quick start loads the arena
    if (matchOver(e)) {
        std::fprintf(stderr, "the quick start did not reach a match\n");
        std::exit(1);
    }
    Match m;
    m.loading = seconds(start, Clock::now());
    m.loadedMegabytes = residentMegabytes();
    bare::Roof roof(e.scene());
    bots.setEnabled(false);  // from here they think between frames (see run)
    double gameStart = e.clock().time();
    m.timing = run(e, bots, roof);
    m.game = e.clock().time() - gameStart;
    m.statics = roof.staticCount();
    m.robots = roof.robotCount();
    m.touching = roof.touching();
    return m;
}

}  // namespace

// bench_match [--armed] [--seconds N]: N seconds of match (180 by default); armed, every weapon of
// the catalogue is mounted, spread over as many matches as that takes (N split between them).
int main(int argc, char** argv) {
    bool armed = false;
    int total = 180;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--armed") armed = true;
        else if (a == "--seconds" && i + 1 < argc) total = std::max(2, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: %s [--armed] [--seconds N]\n", argv[0]);
            return 2;
        }
    }
    engine::log::setPrinting(false);
    std::vector<std::vector<std::string>> loadouts = armed ? loadoutsWithEveryWeapon() : std::vector<std::vector<std::string>>{{}};
    const int each = std::max(1, total / static_cast<int>(loadouts.size()));
    Timing t;
    double game = 0, loading = 0, loaded = 0;
    for (std::size_t i = 0; i < loadouts.size(); ++i) {
        Match m = play(each, loadouts[i]);
        std::printf("match %zu of %zu (%d s)%s", i + 1, loadouts.size(), each, loadouts[i].empty() ? ", unarmed\n" : ":");
        for (const auto& w : loadouts[i]) std::printf(" %s", w.c_str());
        if (!loadouts[i].empty()) std::printf("\n");
        std::printf("  bare Bullet roof: %zu statics, %zu robots, %d pairs touching at the end\n", m.statics, m.robots, m.touching);
        game += m.game;
        loading += m.loading;
        loaded = std::max(loaded, m.loadedMegabytes);
        t.add(m.timing);
    }
    double wall = t.matchWall;

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peak = usage.ru_maxrss / 1024.0;
    std::printf("bot match%s: %.1f s of game time, %llu frames in %.3f s wall (%.3f s with loading)\n", armed ? " (armed)" : "", game,
                static_cast<unsigned long long>(t.frames), wall, wall + loading);
    std::printf("  %.0f frames per second simulated, %.0f times faster than real time, %.1f us per frame\n",
                t.frames / wall, game / wall, wall / t.frames * 1e6);
    std::printf("  bare Bullet: %.1f us per step, %.0f times faster than real time\n", t.bareWall / t.frames * 1e6,
                game / t.bareWall);
    std::printf("  the bots' thinking: %.1f us per frame\n", t.botWall / t.frames * 1e6);
    std::printf("  match frame / bare step: %.3f in total, %.3f median of %zu stretches (goal below 1.2)\n",
                t.matchWall / t.bareWall, Timing::median(t.ratios), t.ratios.size());
    std::printf("  with the bots' thinking: %.3f in total, %.3f median\n", (t.matchWall + t.botWall) / t.bareWall,
                Timing::median(t.withBots));
    std::printf("  the game's own CPU per frame (this thread): median %.1f us, p99 %.1f us\n",
                percentile(t.frameCpu, 0.5) * 1e6, percentile(t.frameCpu, 0.99) * 1e6);
    std::printf("  peak memory %.1f MB (%.1f MB once the arena was loaded)\n", peak, loaded);
    // For bench/run: one "figure NAME VALUE" line each.
    std::printf("figure match_wall_s %.4f\nfigure bare_wall_s %.4f\nfigure game_s %.2f\n", wall, t.bareWall, game);
    std::printf("figure match_vs_bare_median %.4f\n", Timing::median(t.ratios));
    std::printf("figure frame_cpu_p99_ms %.4f\nfigure bare_step_p99_ms %.4f\n", percentile(t.frameCpu, 0.99) * 1e3,
                percentile(t.bareCpu, 0.99) * 1e3);
    std::printf("figure peak_mb %.2f\nfigure loaded_mb %.2f\n", peak, loaded);
    return 0;
}
