// Recipes of the EMP's sounds: electric, where the other launchers' are mechanical. The launch is
// a capacitor dump with a rising zap, the recharge a climbing whine that settles into a hum, the
// blast a crackling discharge over a deep electric thud.
#include "content/weapons/emp_sounds.h"

#include <vector>

#include "engine/audio/synth.h"
#include "engine/core/resources.h"

namespace gearbrawl::content::weapons {
namespace {

using namespace engine::synth;

// The launch: a sharp snap, a zap sweeping up from 300 Hz as the charge leaves, and a hiss behind it.
std::vector<float> empLaunch(int length) {
    std::vector<float> s(length);
    Noise n(71);
    Osc zap, zap2, sub;
    Biquad hiss, snap;
    hiss.set(Biquad::bandpass, 4200, 1.4f);
    snap.set(Biquad::highpass, 2500, 0.7f);
    for (int i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / rate;
        float f = 300 + 2400 * (1 - std::exp(-t / 0.12f));
        float z = (0.5f * zap.square(f) + 0.3f * zap2.saw(f * 1.51f)) * hit(t, 0.004f, 0.16f);
        float body = sub.sine(95 - 40 * t) * hit(t, 0.002f, 0.12f);
        float crack = snap(n.white()) * hit(t, 0.0005f, 0.012f);
        float air = hiss(n.white()) * hit(t - 0.02f, 0.03f, 0.25f);
        s[i] = 0.45f * z + 0.7f * body + 0.9f * crack + 0.5f * air;
    }
    return finishOneShot(std::move(s), 0.3f, 0.5f, 0.85f, 0.12f);
}

// The recharge: two detuned tones climbing an octave and a half, with a faint tremolo at the top.
std::vector<float> empCharge(int length) {
    std::vector<float> s(length);
    Osc a, b, trem;
    Biquad soft;
    soft.set(Biquad::lowpass, 3600, 0.7f);
    const float seconds = static_cast<float>(length) / rate;
    for (int i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / rate;
        float u = t / seconds;
        float f = 220 * std::pow(2.0f, 1.5f * smoothstep(0, 0.8f, u));
        float amp = smoothstep(0, 0.15f, u) * (1 - smoothstep(0.75f, 1, u));
        float tone = 0.6f * a.saw(f) + 0.4f * b.triangle(f * 2.003f);
        s[i] = soft(tone) * amp * (0.85f + 0.15f * trem.sine(9 + 14 * u));
    }
    return finishOneShot(std::move(s), 0.2f, 0.4f, 0.6f, 0.1f);
}

// The blast: a deep thud with a falling sine, then crackles that come in random bursts and thin out.
std::vector<float> empBlast(int length) {
    std::vector<float> s(length);
    Noise n(73);
    Osc thud, buzz;
    Biquad crackle, low, fizz;
    crackle.set(Biquad::bandpass, 3000, 0.9f);
    low.set(Biquad::lowpass, 420, 0.8f);
    fizz.set(Biquad::highpass, 6000, 0.7f);
    float burst = 0;
    for (int i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / rate;
        // Bursts of arcing: likely at first, rarer as the charge runs out.
        if (n.uniform() < 0.004f * std::exp(-t / 0.45f)) burst = 0.6f + 0.4f * n.uniform();
        burst *= 0.9985f;
        float arc = crackle(n.white()) * burst * (0.6f + 0.4f * buzz.square(120));
        float boom = thud.sine(70 * std::exp(-t / 0.5f) + 28) * hit(t, 0.003f, 0.35f);
        float rumble = low(n.white()) * hit(t, 0.005f, 0.4f);
        float sizzle = fizz(n.white()) * hit(t, 0.001f, 0.6f) * 0.25f;
        s[i] = 0.9f * boom + 0.8f * rumble + 0.9f * arc + sizzle;
    }
    return finishOneShot(std::move(s), 0.35f, 0.7f, 0.9f, 0.3f);
}

const engine::ClipRecipe recipes[] = {
    {"Sounds/EmpLaunch", 0.7, 1, false, empLaunch},
    {"Sounds/EmpCharge", 0.9, 1, false, empCharge},
    // The missile lingers, unseen, for as long as this plays.
    {"Sounds/EmpBlast", 1.6, 1, false, empBlast},
};

}  // namespace

std::span<const engine::ClipRecipe> empSoundRecipes() { return recipes; }

std::shared_ptr<engine::AudioClip> empClip(engine::Engine& engine, std::string_view path) {
    engine::Resources& resources = engine.resources();
    if (!resources.find<engine::AudioClip>(recipes[0].path)) {
        engine::registerClips(resources, recipes);
        // With a device that will play them, they are made now in the background, so the first
        // blast is heard from its onset.
        if (auto* audio = engine.subsystem<engine::Audio>(); audio && audio->hasDevice()) {
            std::vector<std::shared_ptr<engine::AudioClip>> clips;
            for (const auto& r : recipes) clips.push_back(resources.find<engine::AudioClip>(r.path));
            audio->prepareInBackground(std::move(clips));
        }
    }
    return resources.find<engine::AudioClip>(path);
}

}  // namespace gearbrawl::content::weapons
