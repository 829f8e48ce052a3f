// Trap sounds: a bright metallic snap for the needles, a grinding crunch for spikes, a rising hiss
// that warns of a burst and the whoosh of the burst (a pipe's source pitch makes it steam, gas or
// lava).
#include "content/trap_sounds.h"

#include <cmath>
#include <vector>

#include "engine/audio/synth.h"

namespace gearbrawl::content::trapSounds {

namespace {

using namespace engine::synth;

// Several thin steel rods struck at once, a few milliseconds apart.
std::vector<float> needleSnap(int len) {
    std::vector<float> s(len);
    Noise n(71);
    Osc rods[5];
    const float hz[5] = {2310, 2870, 3390, 4120, 5230};
    const float at[5] = {0, 0.004f, 0.009f, 0.013f, 0.02f};
    Biquad tick;
    tick.set(Biquad::highpass, 5000, 0.7f);
    for (int i = 0; i < len; ++i) {
        float t = static_cast<float>(i) / rate, x = 0;
        for (int r = 0; r < 5; ++r) x += 0.3f * rods[r].sine(hz[r]) * hit(t - at[r], 0.0005f, 0.09f);
        x += 0.8f * tick(n.white()) * hit(t, 0.0002f, 0.01f);
        s[i] = x;
    }
    return finishOneShot(std::move(s), 0.2f, 0.3f, 0.8f, 0.1f);
}

// A low crunch with a scrape of grit after it.
std::vector<float> spikeCrunch(int len) {
    std::vector<float> s(len);
    Noise n(73);
    Biquad body, grit;
    body.set(Biquad::lowpass, 900, 1.2f);
    grit.set(Biquad::bandpass, 3200, 1.5f);
    Osc thud;
    for (int i = 0; i < len; ++i) {
        float t = static_cast<float>(i) / rate;
        float x = 1.2f * body(n.white()) * hit(t, 0.001f, 0.06f) + 0.5f * thud.sine(95) * hit(t, 0.002f, 0.08f);
        x += 0.35f * grit(n.white()) * hit(t - 0.03f, 0.02f, 0.15f);
        s[i] = x;
    }
    return finishOneShot(std::move(s), 0.15f, 0.3f, 0.85f, 0.1f);
}

// Gas escaping under pressure, swelling for most of a second: the tell before a burst.
std::vector<float> warningHiss(int len) {
    std::vector<float> s(len);
    Noise n(79);
    Biquad band;
    for (int i = 0; i < len; ++i) {
        float p = static_cast<float>(i) / static_cast<float>(len);
        if (i % 64 == 0) band.set(Biquad::bandpass, 2500 + 3000 * p, 1.1f);
        float swell = smoothstep(0, 0.15f, p) * (0.4f + 0.6f * p);
        s[i] = swell * band(n.white()) * 2.0f;
    }
    removeDc(s, 1);
    fadeEnds(s, 0.02f);
    normalize(s, 0.7f);
    return s;
}

// A roaring whoosh that opens at once and dies over the burst's second.
std::vector<float> burstWhoosh(int len) {
    std::vector<float> s(len);
    Noise n(83);
    Biquad roar, air;
    air.set(Biquad::highpass, 1800, 0.7f);
    for (int i = 0; i < len; ++i) {
        float t = static_cast<float>(i) / rate;
        if (i % 32 == 0) roar.set(Biquad::lowpass, 500 + 1400 * decay(t, 0.35f), 0.9f);
        float env = hit(t, 0.015f, 0.55f);
        s[i] = env * (2.5f * roar(n.brown()) + 0.4f * air(n.white()));
    }
    return finishOneShot(std::move(s), 0.2f, 0.4f, 0.85f, 0.15f);
}

const engine::ClipRecipe recipes[] = {
    {needles, 0.45, 1, false, needleSnap},
    {spikes, 0.5, 1, false, spikeCrunch},
    {hiss, 0.8, 1, false, warningHiss},
    {burst, 1.2, 1, false, burstWhoosh},
};

}  // namespace

std::shared_ptr<engine::AudioClip> clip(engine::Engine& engine, std::string_view path) {
    auto& resources = engine.resources();
    if (!resources.find<engine::AudioClip>(needles)) engine::registerClips(resources, recipes);
    return resources.find<engine::AudioClip>(path);
}

}  // namespace gearbrawl::content::trapSounds
