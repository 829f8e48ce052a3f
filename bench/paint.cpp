// The paint shop's costs on Player 1's paint screen at the content's canvas size, drawn offscreen
// by Mesa's llvmpipe: a full canvas of 1000 stamps placed through the painter, then the bake's
// phases one by one (one canvas draw, the RGB read-back, PNG encoding, the atomic write), each
// reported in ms with their total (goal: under 15 ms), beside the same bake with no stamps; each
// bake starts once the frames before it are drawn, so their pixels are not counted as its wait;
// and whole frames of the paint screen while 999 stamps are live on its canvas, beside the same
// screen with none.
// Software GL uses LP_NUM_THREADS rendering threads; this program asks for 2 unless told otherwise.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "content/paint_art.h"
#include "content/paint_screen.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/files.h"
#include "engine/platform/png.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"
#include "paint/PaintScreen.h"

namespace gearbrawl {
namespace {

using clock_type = std::chrono::steady_clock;

double msSince(clock_type::time_point t0) {
    return std::chrono::duration<double, std::milli>(clock_type::now() - t0).count();
}

struct PaintShop {
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("gearbrawl-bench-paint-" + std::to_string(::getpid()));
    engine::Engine engine;
    engine::Renderer& renderer = engine::rendererOf(engine);
    bool ready = true;
    CanvasPainter* painter = nullptr;
    engine::Vec2 centre;

    PaintShop() {
        engine::log::setPrinting(false);
        std::filesystem::create_directories(data);
        engine::files::setUserFolder(data);
        renderer.setScreenSize(1280, 720);
        ready = renderer.openOffscreen(1280, 720);
        engine::ui::uiSystemOf(engine);
        engine.addScene("Paint Studio", content::buildPaintStudio);
        engine.loadSceneNow("Paint Studio");
        engine.stepFrames(2);
        auto* screen = engine.scene().find("Camera (Player 1)")->getComponent<PaintScreen>();
        screen->openPainter();
        engine.stepFrames(5);  // programs compiled, textures uploaded
        engine::GameObject* studio = screen->painter.get();
        painter = studio->findChild("_MainScene/TexturePainter")->getComponentInChildren<CanvasPainter>();
        painter->MAX_BRUSH_COUNT = 1 << 30;  // the bake is timed on its own here
        engine::Vec3 s = painter->sceneCamera->worldToScreenPoint(studio->findChild("_MainScene/Paint Model")->position());
        centre = {s.x, s.y};
    }
    ~PaintShop() {
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }

    // `count` stamps through the painter, as touches spread over the model would place them.
    void stamp(int count) {
        auto& input = engine::inputOf(engine);
        for (int i = 0; i < count; ++i) {
            engine::Vec2 at = centre + engine::Vec2{static_cast<float>(i % 40 - 20) * 2, static_cast<float>(i / 40 % 25 - 12) * 2};
            input.setTouches({{1, engine::TouchPhase::stationary, at, {}}});
            input.afterInput();
            painter->DoAction();
        }
        input.setTouches({});
        input.afterInput();
    }
    // Bakes what is there (the painter's own path) and lets the stamps go at the end of a frame.
    void clear() {
        painter->SaveTexture();
        engine.stepFrames(1);
    }
};

void PaintBake(benchmark::State& state) {
    PaintShop shop;
    if (!shop.ready) {
        state.SkipWithError("no offscreen GL");
        return;
    }
    engine::RenderTexture& canvas = *shop.painter->canvasTexture;
    engine::Camera& cam = *shop.painter->canvasCam.get();
    const auto file = shop.data / "Robo1paint.png";
    double stamps = 0, draw = 0, readBack = 0, copy = 0, encode = 0, write = 0;
    int placed = 0;
    for (auto _ : state) {
        const double before = stamps + draw + readBack + encode + write;  // the copy stands apart
        shop.renderer.finishDrawing();  // the last frame's pictures are not the bake's work
        auto t = clock_type::now();
        shop.stamp(static_cast<int>(state.range(0)));
        stamps += msSince(t);
        placed = shop.painter->stampCount();
        t = clock_type::now();
        shop.renderer.drawCameraNow(cam);
        draw += msSince(t);
        t = clock_type::now();
        engine::Image picture = canvas.readPixels(3);  // waits for the draw to finish
        readBack += msSince(t);
        t = clock_type::now();
        (void)canvas.readPixels(3);  // again, with nothing left to draw: the copy alone
        copy += msSince(t);
        t = clock_type::now();
        auto bytes = engine::png::encode(picture, engine::png::Effort::quick);
        encode += msSince(t);
        t = clock_type::now();
        engine::files::writeFileAtomic(file, bytes);
        write += msSince(t);
        state.SetIterationTime((stamps + draw + readBack + encode + write - before) / 1000);
        shop.clear();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["stamps_ms"] = stamps / n;
    state.counters["draw_ms"] = draw / n;
    state.counters["readback_ms"] = readBack / n;
    state.counters["copy_ms"] = copy / n;  // part of the read-back: the rest waits for the draw
    state.counters["encode_ms"] = encode / n;
    state.counters["write_ms"] = write / n;
    state.counters["total_ms"] = (stamps + draw + readBack + encode + write) / n;
    state.counters["stamps"] = placed;
    state.SetLabel("canvas " + shop.painter->canvasSize());
}
// With no stamps as the reference: the canvas's base picture alone.
BENCHMARK(PaintBake)->ArgName("stamps")->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

// Whole frames of the paint screen (studio, canvas, wheel, interface) with `count` live stamps; with
// none, the same screen's frame as the reference.
void paintScreenFrames(benchmark::State& state, int count) {
    PaintShop shop;
    if (!shop.ready) {
        state.SkipWithError("no offscreen GL");
        return;
    }
    shop.stamp(count);
    shop.engine.stepFrames(3);
    auto wall0 = clock_type::now();
    for (auto _ : state) shop.engine.frame(0.02);
    shop.renderer.captureScreen();  // waits for every queued frame
    double frames = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = msSince(wall0) / frames;
    state.counters["stamps"] = shop.painter->stampCount();
}
void PaintScreenFrameWith999Stamps(benchmark::State& state) { paintScreenFrames(state, 999); }
BENCHMARK(PaintScreenFrameWith999Stamps)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
void PaintScreenFrameWithNoStamps(benchmark::State& state) { paintScreenFrames(state, 0); }
BENCHMARK(PaintScreenFrameWithNoStamps)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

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
