// The scene flow's speed, offscreen (GL drawing, no window): from process start to the first drawn
// frame of the start menu, and each arena's asynchronous load behind the garage's held fade, from
// its request to its activation, with the longest frame of the picture while it loads.
//
// Goals: the first menu frame under 0.2 s, an arena load under 0.3 s, no frame while it loads over
// 20 ms. Each figure is the median of fresh runs, with the worst beside it (counters "worst_..."),
// and beside the frames while loading, the same picture's frames before the load in the same run.
// The reference for both: this program started again to open offscreen GL and draw one empty frame
// through the engine (process start, dynamic loading, the driver's start-up): what any start and
// first upload costs on this machine, whatever the game builds.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ads/HouseAds.h"
#include "common/names.h"
#include "content/adverts.h"
#include "content/menu.h"
#include "content/scenes.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/settings.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"
#include "match/GameSetup.h"
#include "menu/levelLoadingScreen.h"

extern char** environ;

namespace gearbrawl {
namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
double worst(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

constexpr std::string_view bareStartFlag = "--bare-gl-start";

// The reference start (this program with bareStartFlag): offscreen GL, one frame of an empty scene.
int bareGlStart() {
    engine::log::setPrinting(false);
    engine::Engine e;
    auto& renderer = engine::rendererOf(e);
    if (!renderer.openOffscreen(1280, 720)) return 1;
    e.addScene("Empty", [](engine::Scene&) {});
    e.loadSceneNow("Empty");
    e.frame(0.02);
    renderer.finishDrawing();
    std::printf("first frame drawn\n");
    std::fflush(stdout);
    return 0;
}

// Seconds from spawning `args` to its line saying the first frame is drawn; negative on failure.
// The game gets a fresh data folder, so no settings of an earlier run change what it does.
double timeFirstFrame(std::vector<std::string> args, bool game) {
    int out[2];
    if (pipe(out) != 0) return -1;
    std::string dataDir = (std::filesystem::temp_directory_path() / "gearbrawl-bench-XXXXXX").string();
    if (!mkdtemp(dataDir.data())) return -1;
    if (game) args.insert(args.end(), {"--data", dataDir});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_adddup2(&io, out[1], 1);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&io, out[0]);
    auto start = Clock::now();
    pid_t pid = 0;
    int failed = posix_spawn(&pid, args[0].c_str(), &io, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    close(out[1]);
    double drawn = -1;
    std::string seen;
    char buf[512];
    for (ssize_t n; !failed && (n = read(out[0], buf, sizeof buf)) > 0;) {
        seen.append(buf, static_cast<std::size_t>(n));
        if (drawn < 0 && seen.find("first frame drawn") != std::string::npos) drawn = seconds(start, Clock::now());
    }
    close(out[0]);
    int status = 0;
    if (failed || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) drawn = -1;
    std::filesystem::remove_all(dataDir);
    return drawn;
}

double timeFirstMenuFrame() { return timeFirstFrame({GEARBRAWL_GAME_BINARY, "--offscreen", "--frames", "2"}, true); }

std::string thisProgram() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

void ProcessStartToFirstMenuFrame(benchmark::State& state) {
    std::vector<double> runs;
    for (auto _ : state) {
        double t = timeFirstMenuFrame();
        if (t < 0) {
            state.SkipWithError("the game did not draw a frame offscreen");
            return;
        }
        state.SetIterationTime(t);
        runs.push_back(t);
    }
    state.counters["median_ms"] = median(runs) * 1e3;
    state.counters["worst_ms"] = worst(runs) * 1e3;
}
BENCHMARK(ProcessStartToFirstMenuFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void ProcessStartToFirstEmptyFrame(benchmark::State& state) {
    std::vector<double> runs;
    const std::string self = thisProgram();
    for (auto _ : state) {
        double t = timeFirstFrame({self, std::string(bareStartFlag)}, false);
        if (t < 0) {
            state.SkipWithError("no offscreen GL in a fresh process");
            return;
        }
        state.SetIterationTime(t);
        runs.push_back(t);
    }
    state.counters["median_ms"] = median(runs) * 1e3;
    state.counters["worst_ms"] = worst(runs) * 1e3;
}
BENCHMARK(ProcessStartToFirstEmptyFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

struct LoadTiming {
    double load = -1;         // request to activation
    std::vector<double> idle;  // frames of the same picture before the request
    double longestFrame = 0;  // of the picture while it loads (the activation frame apart)
    double activationFrame = 0;
    double firstArenaFrame = 0;
    int frames = 0;
};

// A fresh game at the garage with the arena chosen; both players press ready after its first
// frames: the menu's interface persists with its fade and loading indicator, the setup object holds
// the arena's name.
LoadTiming timeArenaLoad(const std::string& arena, int quality) {
    engine::log::setPrinting(false);
    engine::Engine e;
    auto& renderer = engine::rendererOf(e);
    LoadTiming t;
    if (!renderer.openOffscreen(1280, 720)) return t;
    renderer.setQualityLevel(quality);
    engine::ui::uiSystemOf(e);
    engine::installAudio(e, true);
    engine::settingsOf(e);  // in memory only
    content::registerScenes(e);
    content::installAdverts(e, 1, AdsBehaviour{});
    content::createAdvertObject(e.scene());
    e.loadSceneNow(std::string(names::menuScene));
    e.frame(0.02);
    renderer.finishDrawing();
    // The start load leaves the indicator shown; the arena choice makes the setup object.
    if (engine::GameObject* cog = e.scene().findAllNamed("cog").front()) cog->setActive(true);
    engine::GameObject& setupObject = e.scene().createObject(std::string(names::gameSetup));
    setupObject.addComponent<GameSetup>().setMap(arena);
    setupObject.addComponent<levelLoadingScreen>().fadeColorAnimationClip = content::colourFadeClip(e);
    e.loadSceneNow("Garage");
    int arenaIndex = e.sceneIndexOf(arena);
    auto& loader = *setupObject.getComponent<levelLoadingScreen>();
    int readyFrame = 10;  // both players ready after the garage's first frames, as the ready buttons call it
    // The frames run at the pace they take, as in a window.
    auto last = Clock::now();
    Clock::time_point requested{};
    bool loading = false;
    for (int i = 0; i < 2000; ++i) {
        auto begin = Clock::now();
        if (i == readyFrame) loader.Load();
        e.frame(std::max(0.001, seconds(last, begin)));
        renderer.finishDrawing();
        auto end = Clock::now();
        last = begin;
        double took = seconds(begin, end);
        if (!loading && e.isLoading()) {
            loading = true;
            requested = begin;
            continue;
        }
        if (!loading) {
            if (i > 5) t.idle.push_back(took);  // past the first frames' shader and texture work
            continue;
        }
        ++t.frames;
        if (e.scene().currentIndex() == arenaIndex) {
            t.load = seconds(requested, end);
            t.activationFrame = took;
            auto a = Clock::now();
            e.frame(0.02);
            renderer.finishDrawing();
            t.firstArenaFrame = seconds(a, Clock::now());
            return t;
        }
        t.longestFrame = std::max(t.longestFrame, took);
    }
    return t;
}

// `quality`: the graphics level; 5 (the default) has the sharpest shadows and the point lights,
// 1 neither, so it shows what the load itself adds to a frame.
void ArenaLoadBehindTheFade(benchmark::State& state, const std::string& arena, int quality) {
    std::vector<double> loads, longest, activation, first, idle, idleWorst;
    for (auto _ : state) {
        LoadTiming t = timeArenaLoad(arena, quality);
        if (t.load < 0) {
            state.SkipWithError("the arena did not load (no offscreen GL?)");
            return;
        }
        state.SetIterationTime(t.load);
        loads.push_back(t.load);
        longest.push_back(t.longestFrame);
        activation.push_back(t.activationFrame);
        first.push_back(t.firstArenaFrame);
        idle.push_back(median(t.idle));
        idleWorst.push_back(worst(t.idle));
        state.counters["frames"] = t.frames;
    }
    state.counters["median_idle_frame_ms"] = median(idle) * 1e3;
    state.counters["worst_idle_frame_ms"] = worst(idleWorst) * 1e3;
    state.counters["median_load_ms"] = median(loads) * 1e3;
    state.counters["worst_load_ms"] = worst(loads) * 1e3;
    state.counters["median_longest_frame_ms"] = median(longest) * 1e3;
    state.counters["worst_longest_frame_ms"] = worst(longest) * 1e3;
    state.counters["worst_activation_frame_ms"] = worst(activation) * 1e3;
    state.counters["median_first_arena_frame_ms"] = median(first) * 1e3;
}
#define GEARBRAWL_ARENA_LOAD(Name, Title)                                                                   \
    BENCHMARK_CAPTURE(ArenaLoadBehindTheFade, Name##_quality5, std::string(Title), 5)                      \
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);                                   \
    BENCHMARK_CAPTURE(ArenaLoadBehindTheFade, Name##_quality1, std::string(Title), 1)                      \
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)
GEARBRAWL_ARENA_LOAD(RooftopRumble, "Rooftop Rumble");
GEARBRAWL_ARENA_LOAD(OilSlick, "Oil Slick");
GEARBRAWL_ARENA_LOAD(PyramidPanic, "Pyramid Panic");
GEARBRAWL_ARENA_LOAD(StrandedIsland, "Stranded Island");
#undef GEARBRAWL_ARENA_LOAD

}  // namespace
}  // namespace gearbrawl

int main(int argc, char** argv) {
    if (argc == 2 && argv[1] == gearbrawl::bareStartFlag) return gearbrawl::bareGlStart();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
