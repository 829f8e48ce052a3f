// Costs of the presentation extras: synthesizing the game's sounds (once each, on first play), mixing a busy arena's
// voices on the audio thread, stepping particle systems and animators.
#include <benchmark/benchmark.h>

#include "content/sounds.h"
#include "engine/anim/animation.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/particles/particles.h"

namespace gearbrawl::engine {
namespace {

// Every recipe made one after another (the process-wide store is bypassed, so each run synthesizes).
void SynthesizeEveryGameSound(benchmark::State& state) {
    for (auto _ : state)
        for (const auto& r : content::soundRecipes()) {
            auto samples = r.make(r.frames());
            benchmark::DoNotOptimize(samples.data());
        }
}
BENCHMARK(SynthesizeEveryGameSound)->Unit(benchmark::kMillisecond);

// One device buffer (512 frames, about 11.6 ms of sound) with N voices sounding.
void MixOneBuffer(benchmark::State& state) {
    log::setPrinting(false);
    Engine e;
    Audio& audio = installAudio(e, true);
    content::registerSounds(e);
    const char* clips[] = {"Sounds/EngineHum", "Sounds/SawWhine", "Sounds/Flame", "Sounds/ForceFieldHum"};
    for (int i = 0; i < state.range(0); ++i) {
        auto& s = e.scene().createObject("S").addComponent<AudioSource>();
        s.clip = e.resources().find<AudioClip>(clips[i % 4]);
        s.clip->samples();  // synthesized before the timing starts
        s.loop = true;
        s.pitch = 0.8f + 0.05f * i;
        s.play();
    }
    e.stepFrames(1);
    std::vector<float> out(512 * 2);
    for (auto _ : state) {
        audio.mix(out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(MixOneBuffer)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

// A frame of 20 emitters holding 100 particles each (flames, sparks, smoke), no collisions.
void StepParticleSystems(benchmark::State& state) {
    log::setPrinting(false);
    Engine e;
    for (int i = 0; i < 20; ++i) {
        auto& p = e.scene().createObject("Fx").addComponent<ParticleSystem>();
        p.rateOverTime = 100;
        p.gravityModifier = 0.2f;
    }
    e.stepFrames(60);
    for (auto _ : state) e.frame(0.02);
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(StepParticleSystems)->Unit(benchmark::kMicrosecond);

// A frame of 50 animators each driving position and rotation curves.
void StepAnimators(benchmark::State& state) {
    log::setPrinting(false);
    Engine e;
    auto clip = std::make_shared<AnimationClip>();
    clip->loop = true;
    clip->add("", "position.y", AnimationCurve::smooth({{0, 0}, {0.5f, 1}, {1, 0}}));
    clip->add("", "euler.y", AnimationCurve::linear({{0, 0}, {1, 360}}));
    auto ctl = std::make_shared<AnimatorController>();
    ctl->addState("Spin", clip);
    for (int i = 0; i < 50; ++i) e.scene().createObject("A").addComponent<Animator>().controller = ctl;
    e.stepFrames(1);
    for (auto _ : state) e.frame(0.02);
}
BENCHMARK(StepAnimators)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gearbrawl::engine

BENCHMARK_MAIN();
