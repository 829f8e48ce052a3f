// Engine core costs: one frame of many updating objects, and copying a large template.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace gearbrawl::engine {
namespace {

// The per-object load of both benchmarks: one small update, plus a reference field that a template
// copy has to carry along.
class Spin final : public Behaviour {
public:
    float speed = 30;
    ObjectRef buddy;
    static constexpr auto fields = fieldList(field("speed", &Spin::speed), field("buddy", &Spin::buddy));
    void update() override { object().rotate(Vec3{0, speed * deltaTime(), 0}); }
};

void FrameOf10000UpdatingObjects(benchmark::State& state) {
    log::setPrinting(false);
    Engine e;
    for (int i = 0; i < 10000; ++i) e.scene().createObject("O" + std::to_string(i)).addComponent<Spin>();
    // Runs one frame untimed, so one-off work of the first frame stays out of the figure.
    e.stepFrames(1);
    for (auto _ : state) e.frame(0.02);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(FrameOf10000UpdatingObjects)->Unit(benchmark::kMicrosecond);

void Copy100ObjectTemplate1000Times(benchmark::State& state) {
    log::setPrinting(false);
    Engine e;
    auto root = GameObject::createTemplate("Robot");
    std::vector<std::shared_ptr<GameObject>> parts{root};
    for (int i = 1; i < 100; ++i) {
        auto part = GameObject::createTemplate("Part" + std::to_string(i));
        // Parent i / 4 is always below i, so it already exists: parts 1 to 3 hang on the root, 4
        // to 7 on part 1, and 99 on 24, then 6, 1 and the root.
        part->setParent(parts[static_cast<std::size_t>(i / 4)].get(), false);
        auto& s = part->addComponent<Spin>();
        s.buddy = ObjectRef(root.get());
        parts.push_back(part);
    }
    e.resources().addTemplate("Bench/Robot", root);
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) e.scene().instantiate(*root);
        // Clearing up is untimed; without it the scene would grow by 1000 copies each iteration.
        state.PauseTiming();
        // Loops over a copy of the root list, so destroying objects cannot disturb the iteration.
        for (auto& r : std::vector(e.scene().roots())) e.scene().destroy(*r);
        e.stepFrames(1);
        state.ResumeTiming();
    }
    // An item is one whole copy of 100 objects.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(Copy100ObjectTemplate1000Times)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gearbrawl::engine

BENCHMARK_MAIN();
