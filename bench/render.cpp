// Frame costs at 1280x720: the game's own CPU time per frame of the presentation showcase
// (headless, nothing drawn), and whole frames of the showcase and of the rooftop arena in split
// screen drawn offscreen by Mesa's llvmpipe, by quality level. The arena's frames are interleaved
// with those of a split screen of the same size, draw calls and triangles drawn with GL alone in the
// same context (bare_gl.h): the reference they are compared against.
// Software GL uses LP_NUM_THREADS rendering threads; this program asks for 2 unless told otherwise.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "bare_gl.h"

#include "content/scenes.h"
#include "content/showcase.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/settings.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"

namespace gearbrawl {
namespace {

double processSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double percentile99(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * 99 / 100)];
}

// An engine showing the showcase; offscreen GL when `draw`, else the null renderer.
struct Showcase {
    engine::Engine engine;
    engine::Renderer& renderer = engine::rendererOf(engine);
    bool ready = true;
    Showcase(bool draw, int quality) {
        engine::log::setPrinting(false);
        renderer.setScreenSize(1280, 720);
        if (draw) ready = renderer.openOffscreen(1280, 720);
        engine::ui::uiSystemOf(engine);
        engine.addScene("Showcase", content::buildShowcase);
        engine.loadSceneNow("Showcase");
        renderer.setQualityLevel(quality);
        engine.stepFrames(20);  // programs compiled, meshes and textures uploaded
    }
};

// Everything the game does in a frame except drawing: behaviours, particles, UI, audio mixing state.
void ShowcaseGameCpuPerFrame(benchmark::State& state) {
    Showcase s(false, 3);
    for (auto _ : state) s.engine.frame(0.02);
}
BENCHMARK(ShowcaseGameCpuPerFrame)->Unit(benchmark::kMicrosecond);

// The rooftop arena as a match starts: both robots on the roof, one camera per player side by side.
struct ArenaSplitScreen {
    engine::Engine engine;
    engine::Renderer& renderer = engine::rendererOf(engine);
    bool ready = true;
    explicit ArenaSplitScreen(int quality) {
        engine::log::setPrinting(false);
        renderer.setScreenSize(1280, 720);
        ready = renderer.openOffscreen(1280, 720);
        engine::ui::uiSystemOf(engine);
        engine::settingsOf(engine);  // in memory only
        content::registerScenes(engine);
        engine.loadSceneNow("Rooftop Rumble");
        renderer.setQualityLevel(quality);
        engine.stepFrames(20);
    }
};

// Runs whole offscreen frames of `e`. Software GL queues frames and draws them on its own threads,
// so the clock stops only once the picture has been read back, which waits for every queued frame.
// "fps" is frames per wall second so measured, "cpu_ms" the process time per frame over all threads
// (the game's and llvmpipe's). "main_cpu_p99_ms" is the 99th percentile of this thread's CPU time
// per frame: the game's own work and the driver's share that runs on the calling thread (llvmpipe
// transforms vertices there), without any wait for the rendering threads.
void measureFrames(benchmark::State& state, engine::Engine& e, engine::Renderer& r, bool ready) {
    if (!ready) {
        state.SkipWithError("no offscreen GL");
        return;
    }
    using clock = std::chrono::steady_clock;
    std::vector<double> mainCpu;
    double cpu0 = processSeconds();
    auto wall0 = clock::now();
    for (auto _ : state) {
        double t0 = threadSeconds();
        e.frame(0.02);
        mainCpu.push_back(threadSeconds() - t0);
    }
    r.captureScreen();
    double wall = std::chrono::duration<double>(clock::now() - wall0).count();
    double frames = static_cast<double>(state.iterations());
    state.counters["fps"] = frames / wall;
    state.counters["cpu_ms"] = (processSeconds() - cpu0) / frames * 1000;
    state.counters["main_cpu_p99_ms"] = percentile99(mainCpu) * 1000;
    state.counters["draws"] = r.stats().drawCalls;
    state.counters["triangles"] = r.stats().triangles;
    state.counters["narrowed"] = r.stats().narrowed;  // draws kept out of an occluder's band
}

// Whole showcase frames drawn offscreen; the argument is the quality level.
void ShowcaseOffscreenFrame(benchmark::State& state) {
    Showcase s(true, static_cast<int>(state.range(0)));
    measureFrames(state, s.engine, s.renderer, s.ready);
}
BENCHMARK(ShowcaseOffscreenFrame)->Arg(0)->Arg(1)->Arg(3)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Whole arena frames in split screen drawn offscreen, in batches, each batch followed by as many
// frames of the bare GL split screen with the arena's draw calls and triangles (bare_gl.h) in the
// same context: both sides meet the same machine load. Each batch waits until its pictures are
// drawn. "fps" and "main_cpu_p99_ms" as measureFrames has them, "bare_fps" and
// "bare_main_cpu_p99_ms" the same for the bare side. The argument is the quality level.
void ArenaSplitScreenFrame(benchmark::State& state) {
    using clock = std::chrono::steady_clock;
    ArenaSplitScreen a(static_cast<int>(state.range(0)));
    if (!a.ready) {
        state.SkipWithError("no offscreen GL");
        return;
    }
    a.engine.frame(0.02);
    const engine::RenderStats stats = a.renderer.stats();
    bare::SplitScreen bareScreen(1280, 720, stats.drawCalls, stats.triangles);
    for (int i = 0; i < 5; ++i) bareScreen.frame();  // program and buffers ready
    bool drawn = bareScreen.finish();
    a.renderer.finishDrawing();
    constexpr int batch = 10;
    std::vector<double> arenaCpu, bareCpu;
    double arenaWall = 0, bareWall = 0, cpu0 = processSeconds(), bareProcess = 0;
    while (state.KeepRunningBatch(batch)) {
        auto t = clock::now();
        for (int i = 0; i < batch; ++i) {
            double c = threadSeconds();
            a.engine.frame(0.02);
            arenaCpu.push_back(threadSeconds() - c);
        }
        a.renderer.finishDrawing();
        arenaWall += std::chrono::duration<double>(clock::now() - t).count();
        t = clock::now();
        double p = processSeconds();
        for (int i = 0; i < batch; ++i) {
            double c = threadSeconds();
            bareScreen.frame();
            bareCpu.push_back(threadSeconds() - c);
        }
        drawn = bareScreen.finish() && drawn;
        bareProcess += processSeconds() - p;
        bareWall += std::chrono::duration<double>(clock::now() - t).count();
    }
    if (!drawn) state.SkipWithError("the bare GL split screen drew nothing");
    const double frames = static_cast<double>(arenaCpu.size());
    state.counters["fps"] = frames / arenaWall;
    state.counters["cpu_ms"] = (processSeconds() - cpu0 - bareProcess) / frames * 1000;
    state.counters["main_cpu_p99_ms"] = percentile99(arenaCpu) * 1000;
    state.counters["bare_fps"] = frames / bareWall;
    state.counters["bare_main_cpu_p99_ms"] = percentile99(bareCpu) * 1000;
    state.counters["draws"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["narrowed"] = stats.narrowed;
}
BENCHMARK(ArenaSplitScreenFrame)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
}  // namespace gearbrawl

int main(int argc, char** argv) {
    setenv("LP_NUM_THREADS", "2", 0);  // the goal is measured with two rendering threads
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
