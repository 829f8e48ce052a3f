// Start-up: from process start to the first frame of the arena, headless, as the game binary does
// it; and the same work inside one process (what every arena test fixture pays).
//
// Set GEARBRAWL_REFERENCE to another build's game binary to time it alternately with this one:
// the paired ratios' median is reported as `vs_reference` (below 1: this build starts faster).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/settings.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"

extern char** environ;

namespace gearbrawl {
namespace {

// Seconds from spawning `binary` to its exit after the arena's first frame; negative on failure.
double timeFirstArenaFrame(const std::string& binary) {
    std::vector<std::string> args = {binary, "--headless", "--arena", "Rooftop Rumble", "--frames", "1"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int failed = posix_spawn(&pid, binary.c_str(), &io, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    int status = 0;
    if (failed || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void ProcessStartToFirstArenaFrame(benchmark::State& state) {
    const char* reference = std::getenv("GEARBRAWL_REFERENCE");
    const bool paired = reference && *reference;
    std::vector<double> ratios;
    bool referenceFirst = false;
    for (auto _ : state) {
        // Alternate which goes first, so neither always runs on a warmer cache.
        double theirs = paired && referenceFirst ? timeFirstArenaFrame(reference) : 0;
        double ours = timeFirstArenaFrame(GEARBRAWL_GAME_BINARY);
        if (paired && !referenceFirst) theirs = timeFirstArenaFrame(reference);
        referenceFirst = !referenceFirst;
        if (ours < 0) {
            state.SkipWithError("the game binary did not run");
            return;
        }
        state.SetIterationTime(ours);
        if (theirs > 0) ratios.push_back(ours / theirs);
    }
    if (!ratios.empty()) {
        std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
        state.counters["vs_reference"] = ratios[ratios.size() / 2];
    }
}
BENCHMARK(ProcessStartToFirstArenaFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// What the game's start does after the process is up: a headless engine, the scene table, the
// arena loaded and its first frame.
void EngineStartToFirstArenaFrame(benchmark::State& state) {
    engine::log::setPrinting(false);
    for (auto _ : state) {
        engine::Engine e;
        engine::rendererOf(e);
        engine::ui::uiSystemOf(e);
        engine::installAudio(e, true);
        engine::settingsOf(e);  // in memory only
        content::registerScenes(e);
        e.loadSceneNow("Rooftop Rumble");
        e.frame(0.02);
        benchmark::DoNotOptimize(e.scene());
    }
}
BENCHMARK(EngineStartToFirstArenaFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gearbrawl

BENCHMARK_MAIN();
