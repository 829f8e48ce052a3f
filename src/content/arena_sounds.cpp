// The arenas' ambience: a loop under each match that says where it is, synthesized like the
// game's other sounds: the refinery's machinery and flare, the desert wind, the island's surf.
#include "content/arena_sounds.h"

#include <cmath>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/synth.h"
#include "engine/core/engine.h"

namespace gearbrawl::content {

namespace {

using namespace engine::synth;

// Pumps and compressors thumping under a steady roar, with the flare's rumble breathing on top.
std::vector<float> refinery(int len) {
    const int over = frames(0.5);
    std::vector<float> a(len + over);
    Noise n(31);
    Osc hum1, hum2, pump;
    Biquad roar, flare;
    roar.set(Biquad::lowpass, 180, 0.7f);
    flare.set(Biquad::bandpass, 420, 0.8f);
    OnePole breath;
    breath.lowpass(0.6f);
    for (int i = 0; i < len + over; ++i) {
        float t = static_cast<float>(i) / rate;
        float thump = std::pow(0.5f + 0.5f * std::sin(twoPi * 1.25f * t), 8.0f);  // a pump's stroke
        float x = 0.6f * roar(n.brown()) + 0.12f * hum1.sine(50) + 0.06f * hum2.sine(100.5f);
        x += 0.25f * thump * pump.sine(62);
        float swell = 0.6f + 0.4f * breath(n.uniform() > 0.5f ? 1.0f : 0.0f);
        x += 0.35f * swell * flare(n.white());
        a[i] = x;
    }
    removeDc(a, 1);
    auto out = foldLoop(a, len, over, true);
    normalize(out, 0.7f);
    return out;
}

// Wind over sand: noise through a band that wanders, rising and falling in gusts.
std::vector<float> desertWind(int len) {
    const int over = frames(0.6);
    std::vector<float> a(len + over);
    Noise n(37);
    Biquad band, hiss;
    hiss.set(Biquad::highpass, 3000, 0.7f);
    Osc drift, gust;
    for (int i = 0; i < len + over; ++i) {
        float centre = 420 + 300 * drift.sine(0.11f);
        if (i % 64 == 0) band.set(Biquad::bandpass, centre, 1.4f);
        float g = 0.55f + 0.45f * gust.sine(0.23f);
        a[i] = g * band(n.white()) * 1.6f + 0.05f * g * g * hiss(n.white());
    }
    removeDc(a, 1);
    auto out = foldLoop(a, len, over, true);
    normalize(out, 0.65f);
    return out;
}

// Waves breaking on the beach twice a loop, the wash running back, and a gull overhead.
std::vector<float> surf(int len) {
    const int over = frames(0.6);
    std::vector<float> a(len + over);
    Noise n(41);
    Biquad body, spray;
    body.set(Biquad::lowpass, 700, 0.7f);
    spray.set(Biquad::highpass, 2500, 0.7f);
    Osc gull, vibrato;
    const float wave = static_cast<float>(len) / rate / 2;  // two waves a loop
    for (int i = 0; i < len + over; ++i) {
        float t = static_cast<float>(i) / rate;
        float p = std::fmod(t, wave) / wave;
        float breakIn = p < 0.2f ? p / 0.2f : std::exp(-(p - 0.2f) * 3.5f);  // rise, crash, wash back
        float x = (0.25f + 0.75f * breakIn) * body(n.white()) + 0.3f * breakIn * breakIn * spray(n.white());
        // The gull: two falling cries a little after the first wave.
        float c = t - wave * 0.55f;
        for (float start : {0.0f, 0.45f}) {
            float k = c - start;
            if (k > 0 && k < 0.35f) {
                float env = std::sin(pi * k / 0.35f);
                float hz = 1700 - 700 * k / 0.35f + 40 * vibrato.sine(18);
                x += 0.12f * env * env * gull.sine(hz);
            }
        }
        a[i] = x;
    }
    removeDc(a, 1);
    auto out = foldLoop(a, len, over, true);
    normalize(out, 0.7f);
    return out;
}

const engine::ClipRecipe recipes[] = {
    {ambience::refinery, 8.0, 1, true, refinery},
    {ambience::desertWind, 10.0, 1, true, desertWind},
    {ambience::surf, 10.0, 1, true, surf},
};

}  // namespace

std::span<const engine::ClipRecipe> ambienceRecipes() {
    return recipes;
}

void addAmbience(ArenaKit& kit, std::string_view clipPath, float volume) {
    if (!kit.colliders) return;  // a preview is only looked at
    auto& resources = kit.scene.engine().resources();
    if (!resources.find<engine::AudioClip>(clipPath)) engine::registerClips(resources, recipes);
    engine::GameObject& o = kit.scene.createObject("Ambience", kit.root);
    auto& source = o.addComponent<engine::AudioSource>();
    source.clip = resources.find<engine::AudioClip>(clipPath);
    source.loop = true;
    source.volume = volume;
    source.playOnAwake = true;
}

}  // namespace gearbrawl::content
