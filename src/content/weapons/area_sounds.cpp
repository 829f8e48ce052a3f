// Recipes of the area weapons' sounds, written with the engine's synthesizer. Each weapon has its
// own: a gas ignition, a shield's rise and zap, a jet's ignition, roar and crackle, a glue splat,
// and the clatter and bite of spikes.
#include "content/weapons/area_sounds.h"

#include <cmath>
#include <vector>

#include "engine/audio/synth.h"

namespace gearbrawl::content::weapons {
namespace {

using namespace engine::synth;

// Flame thrower ready: the tick of a gas valve, a hiss, and the soft "whump" of a pilot flame.
std::vector<float> flameIgnite(int length) {
    std::vector<float> s(length);
    Noise n(31);
    Osc thump;
    Biquad tick, hiss, roar;
    tick.set(Biquad::bandpass, 5200, 3.0f);
    hiss.set(Biquad::highpass, 2500, 0.7f);
    roar.set(Biquad::lowpass, 500, 0.8f);
    for (int i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / rate;
        float x = 1.4f * tick(n.white()) * (hit(t, 0.0002f, 0.004f) + 0.8f * hit(t - 0.06f, 0.0002f, 0.004f));
        x += 0.25f * hiss(n.white()) * hit(t - 0.05f, 0.04f, 0.12f);
        float tw = t - 0.16f;
        x += 0.9f * thump.sine(70 + 60 * std::exp(-std::max(tw, 0.0f) / 0.05f)) * hit(tw, 0.01f, 0.12f);
        x += 2.2f * roar(n.brown()) * hit(tw, 0.02f, 0.3f);
        s[i] = x;
    }
    return finishOneShot(std::move(s), 0.25f, 0.5f, 0.85f, 0.25f);
}

// Shield rising: a bright sweep up into the field's hum, which holds until the shield falls (the
// weapon cuts the clip off then), with a crackle of charge on top.
std::vector<float> shieldRise(int length) {
    std::vector<float> s(length);
    Noise n(32);
    Osc sweep, sweep2, h1, h2, h3, trem, shimmer;
    Biquad crackle;
    crackle.set(Biquad::bandpass, 3800, 2.0f);
    const float total = static_cast<float>(length) / rate;
    for (int i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / rate;
        float rise = smoothstep(0, 0.6f, t);
        float f = 180 + 900 * rise;
        float x = (0.35f * sweep.saw(f) + 0.25f * sweep2.sine(f * 1.5f)) * hit(t, 0.02f, 0.35f);
        float hum = 0.45f * h1.sine(98) + 0.4f * h2.sine(98.7f) + 0.2f * h3.triangle(147);
        hum += 0.08f * shimmer.sine(1176) * (0.5f + 0.5f * std::sin(twoPi * 0.7f * t));
        x += hum * smoothstep(0.15f, 0.7f, t) * (0.8f + 0.2f * trem.sine(7.0f));
        if (n.uniform() < 0.0006f) x += 2.0f * crackle(n.white());
        x += 0.1f * crackle(n.white()) * decay(t, 0.5f);
        s[i] = x * (1 - smoothstep(total - 0.3f, total, t));
    }
    return finishOneShot(std::move(s), 0.2f, 0.5f, 0.8f, 0.1f);
}

// Shield zap: a shot vaporised: an electric snap falling in pitch with a fizz behind it.
std::vector<float> shieldZap(int length) {
    std::vector<float> s(length);
    Noise n(33);
    Osc buzz, ring;
    Biquad fizz;
    fizz.set(Biquad::bandpass, 6000, 1.0f);
    for (int i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / rate;
        float f = 1800 * std::exp(-t / 0.06f) + 120;
        float x = 0.6f * buzz.square(f) * hit(t, 0.0005f, 0.07f);
        x += 0.4f * ring.sine(f * 2.01f) * hit(t, 0.0005f, 0.04f);
        x += 0.8f * fizz(n.white()) * hit(t, 0.001f, 0.15f);
        s[i] = x;
    }
    return finishOneShot(std::move(s), 0.3f, 0.5f, 0.85f, 0.15f);
}

// Boost ignition: a rocket catching, a rising rush of air with a low punch under it.
std::vector<float> boostIgnite(int length) {
    std::vector<float> s(length);
    Noise n(34);
    Osc punch;
    Biquad rush, body;
    body.set(Biquad::lowpass, 300, 0.8f);
    for (int i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / rate;
        if (i % 32 == 0) rush.set(Biquad::bandpass, 400 + 2600 * smoothstep(0, 0.5f, t), 0.8f);
        float x = 1.2f * rush(n.white()) * hit(t, 0.08f, 0.5f);
        x += 1.4f * body(n.brown()) * hit(t, 0.01f, 0.6f);
        x += 0.8f * punch.sine(50 + 80 * std::exp(-t / 0.04f)) * hit(t, 0.003f, 0.15f);
        s[i] = x;
    }
    return finishOneShot(std::move(s), 0.3f, 0.6f, 0.89f, 0.3f);
}

// Boost roar: the jet's steady thunder while the exhaust burns; loops every 2 s.
std::vector<float> boostRoar(int len) {
    const int over = frames(0.3);
    std::vector<float> a(len + over);
    Noise n(35);
    Osc throb, w1, w2;
    Biquad low, mid;
    low.set(Biquad::lowpass, 220, 0.7f);
    mid.set(Biquad::bandpass, 1300, 0.9f);
    for (int i = 0; i < len + over; ++i) {
        float th = 0.85f + 0.15f * throb.sine(9.0f);
        float x = 2.6f * low(n.brown()) * th + 0.3f * mid(n.white()) * th;
        x += 0.05f * (w1.sine(2300) + 0.6f * w2.sine(3450));
        a[i] = x;
    }
    removeDc(a, 1);
    auto out = foldLoop(a, len, over, true);
    normalize(out, 0.75f);
    return out;
}

// Boost crackle: the exhaust cooling: a dying rush and a run of uneven pops.
std::vector<float> boostCrackle(int length) {
    std::vector<float> s(length);
    Noise n(36);
    Biquad pop, tail;
    pop.set(Biquad::bandpass, 900, 2.5f);
    tail.set(Biquad::lowpass, 900, 0.7f);
    float env = 0, next = 0.02f;
    for (int i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / rate;
        if (t >= next && t < 0.9f) {
            env = 0.5f + 0.5f * n.uniform();
            next = t + 0.03f + 0.12f * n.uniform() * (0.4f + t);
        }
        env *= 0.9975f;
        float x = 2.0f * pop(n.white()) * env;
        x += 1.2f * tail(n.brown()) * hit(t, 0.005f, 0.25f);
        s[i] = x;
    }
    return finishOneShot(std::move(s), 0.35f, 0.6f, 0.85f, 0.2f);
}

// Glue splat: a wet slap as the blob lands, and the sticky squelch of it settling.
std::vector<float> glueSplat(int length) {
    std::vector<float> s(length);
    Noise n(37);
    Osc gulp;
    Biquad slap, squelch;
    slap.set(Biquad::lowpass, 1500, 0.9f);
    for (int i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / rate;
        if (i % 32 == 0) squelch.set(Biquad::bandpass, 500 + 400 * std::sin(twoPi * 7 * t), 4.0f);
        float x = 1.6f * slap(n.white()) * hit(t, 0.002f, 0.05f);
        x += 0.7f * gulp.sine(220 - 120 * smoothstep(0, 0.12f, t)) * hit(t, 0.005f, 0.09f);
        x += 1.5f * squelch(n.white()) * hit(t - 0.06f, 0.03f, 0.18f);
        s[i] = x;
    }
    return finishOneShot(std::move(s), 0.15f, 0.4f, 0.85f, 0.15f);
}

// Spike drop: a steel strip hitting the floor and its spikes rattling to rest.
std::vector<float> spikeDrop(int length) {
    std::vector<float> s(length);
    Noise n(38);
    struct Mode {
        float hz, amp, tau;
    };
    static constexpr Mode modes[] = {{620, 1.0f, 0.12f}, {1490, 0.6f, 0.09f}, {2730, 0.45f, 0.06f}, {4110, 0.3f, 0.04f}};
    Osc osc[std::size(modes)];
    Biquad click;
    click.set(Biquad::bandpass, 3000, 1.2f);
    const float bounces[] = {0, 0.11f, 0.19f, 0.25f, 0.29f, 0.32f};
    for (int i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / rate;
        float x = 0;
        for (std::size_t b = 0; b < std::size(bounces); ++b) {
            float tb = t - bounces[b];
            float a = std::pow(0.6f, static_cast<float>(b));
            for (std::size_t m = 0; m < std::size(modes); ++m)
                x += a * modes[m].amp * osc[m].sine(modes[m].hz * (1 + 0.03f * b)) * hit(tb, 0.0005f, modes[m].tau);
            x += a * 1.2f * click(n.white()) * hit(tb, 0.0003f, 0.01f);
        }
        s[i] = 0.4f * x;
    }
    return finishOneShot(std::move(s), 0.2f, 0.4f, 0.85f, 0.2f);
}

// Spike hit: spikes biting into a hull: a hard crunch with a metallic scrape after it.
std::vector<float> spikeHit(int length) {
    std::vector<float> s(length);
    Noise n(39);
    Osc tone;
    Biquad crunch, scrape;
    crunch.set(Biquad::bandpass, 1800, 1.5f);
    scrape.set(Biquad::bandpass, 4200, 6.0f);
    for (int i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / rate;
        float x = 2.0f * crunch(n.white()) * hit(t, 0.001f, 0.04f);
        x += 0.5f * tone.triangle(180 - 60 * smoothstep(0, 0.1f, t)) * hit(t, 0.001f, 0.06f);
        x += 1.6f * scrape(n.white()) * hit(t - 0.03f, 0.02f, 0.12f);
        s[i] = x;
    }
    return finishOneShot(std::move(s), 0.2f, 0.4f, 0.85f, 0.12f);
}

// Lengths are designer-set: the shield's rise outlasts the 6 s it stands, so it is cut, never ends early.
constexpr engine::ClipRecipe recipes[] = {
    {"Sounds/FlameIgnite", 0.9, 1, false, &flameIgnite},
    {"Sounds/ShieldRise", 6.5, 1, false, &shieldRise},
    {"Sounds/ShieldZap", 0.5, 1, false, &shieldZap},
    {"Sounds/BoostIgnite", 1.3, 1, false, &boostIgnite},
    {"Sounds/BoostRoar", 2.0, 1, true, &boostRoar},
    {"Sounds/BoostCrackle", 1.2, 1, false, &boostCrackle},
    {"Sounds/GlueSplat", 0.7, 1, false, &glueSplat},
    {"Sounds/SpikeDrop", 0.8, 1, false, &spikeDrop},
    {"Sounds/SpikeHit", 0.5, 1, false, &spikeHit},
};

}  // namespace

std::span<const engine::ClipRecipe> areaSoundRecipes() { return recipes; }

void registerAreaSounds(engine::Engine& engine) {
    if (engine.resources().find<engine::AudioClip>(recipes[0].path)) return;
    engine::registerClips(engine.resources(), recipes);
    auto* audio = engine.subsystem<engine::Audio>();
    if (!audio || !audio->hasDevice()) return;
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    for (const auto& r : recipes) clips.push_back(engine.resources().find<engine::AudioClip>(r.path));
    audio->prepareInBackground(std::move(clips));
}

}  // namespace gearbrawl::content::weapons
