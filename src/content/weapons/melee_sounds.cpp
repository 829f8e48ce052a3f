// The melee weapons' sound recipes. Each weapon has its own voice: the hammer a pneumatic swing
// and a deep anvil clang, the pick an electric servo and a piercing crunch, the top saw a
// hydraulic arm, a locking clunk and a screaming grind.
#include "content/weapons/melee_sounds.h"

#include <vector>

#include "engine/audio/synth.h"

namespace gearbrawl::content::weapons {
namespace {

using namespace engine::synth;

// Pneumatic swing: a valve's knock, a rush of air that rises as the arm speeds up, a hiss after.
std::vector<float> hammerSwing(int length) {
    std::vector<float> s(length);
    Noise n(31);
    Osc knock;
    Biquad rush, hiss;
    hiss.set(Biquad::highpass, 3500, 0.7f);
    for (int i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / rate;
        if (i % 16 == 0) rush.set(Biquad::bandpass, 350 + 2200 * smoothstep(0.0f, 0.16f, t), 1.1f);
        float air = rush(n.white()) * smoothstep(0.0f, 0.05f, t) * decay(t - 0.12f, 0.07f) * 2.2f;
        float k = knock.sine(120 - 50 * std::min(1.0f, t / 0.03f)) * hit(t, 0.001f, 0.035f);
        float h = hiss(n.white()) * 0.25f * hit(t - 0.14f, 0.01f, 0.12f);
        s[i] = air + 0.9f * k + h;
    }
    return finishOneShot(std::move(s), 0.2f, 0.4f, 0.85f, 0.08f);
}

// Hammer on hull: a deep anvil clang (low inharmonic partials), a thud, and a crunch of plate.
std::vector<float> hammerHit(int length) {
    std::vector<float> s(length);
    Noise n(32);
    struct Mode {
        float ratio, amp, tau;
    };
    static constexpr Mode modes[] = {{1.0f, 1.0f, 0.28f}, {1.52f, 0.7f, 0.2f}, {2.31f, 0.55f, 0.15f},
                                     {3.07f, 0.4f, 0.1f}, {4.18f, 0.3f, 0.07f}, {5.63f, 0.2f, 0.05f}};
    Osc osc[std::size(modes)], thud;
    Biquad crunch;
    crunch.set(Biquad::bandpass, 1600, 0.9f);
    const float f0 = 138;
    for (int i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / rate;
        float ring = 0;
        for (std::size_t m = 0; m < std::size(modes); ++m)
            ring += modes[m].amp * osc[m].sine(f0 * modes[m].ratio) * hit(t, 0.0005f, modes[m].tau);
        float body = thud.sine(48 + 70 * std::exp(-t / 0.02f)) * hit(t, 0.001f, 0.09f);
        float grit = crunch(n.white()) * hit(t, 0.0003f, 0.03f);
        s[i] = 0.45f * ring + 1.1f * body + 0.9f * grit;
    }
    return finishOneShot(std::move(s), 0.25f, 0.55f, 0.9f, 0.1f);
}

// Electric servo: a geared motor whine that climbs as the arm swings, then the clack of its stop.
std::vector<float> pickSwing(int length) {
    std::vector<float> s(length);
    Noise n(33);
    Osc motor, gear, buzz;
    Biquad tone, clack;
    tone.set(Biquad::lowpass, 2400, 0.8f);
    clack.set(Biquad::bandpass, 2800, 1.5f);
    for (int i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / rate;
        float sweep = smoothstep(0.0f, 0.22f, t);
        float f = 170 + 260 * sweep;
        float env = smoothstep(0.0f, 0.02f, t) * (1 - smoothstep(0.2f, 0.3f, t));
        float whine = (0.6f * motor.saw(f) + 0.3f * gear.square(f * 2.01f)) * (0.75f + 0.25f * buzz.sine(38));
        float stop = clack(n.white()) * hit(t - 0.27f, 0.0005f, 0.015f) * 3.0f;
        s[i] = tone(whine) * env * 0.6f + stop;
    }
    return finishOneShot(std::move(s), 0.15f, 0.35f, 0.8f, 0.08f);
}

// The pick biting in: a thunk, the crackle of a point tearing through plate, and a groan of
// stressed metal as the grip takes hold.
std::vector<float> pickGrip(int length) {
    std::vector<float> s(length);
    Noise n(34);
    Osc thunk, groan, wobble;
    Biquad tear, tearHp, groanLp;
    tear.set(Biquad::bandpass, 2100, 1.8f);
    tearHp.set(Biquad::highpass, 900, 0.7f);
    groanLp.set(Biquad::lowpass, 1400, 1.2f);
    float crackle = 0;
    for (int i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / rate;
        float th = thunk.sine(90 - 40 * std::min(1.0f, t / 0.05f)) * hit(t, 0.001f, 0.07f);
        if (n.uniform() < 0.02f * decay(t, 0.18f)) crackle = 0.5f + 0.5f * n.uniform();
        crackle *= 0.992f;
        float tearing = tear(tearHp(n.white())) * crackle * 2.5f;
        float f = 310 + 40 * wobble.sine(5.5f) + 25 * std::sin(twoPi * 1.3f * t);
        float g = groanLp(groan.saw(f)) * hit(t - 0.06f, 0.08f, 0.45f) * 0.35f;
        s[i] = th + tearing + g;
    }
    return finishOneShot(std::move(s), 0.2f, 0.5f, 0.85f, 0.15f);
}

// Hydraulic arm: a pump's hum rising under a hiss of fluid while the saw arm moves.
std::vector<float> topSawArm(int length) {
    std::vector<float> s(length);
    Noise n(35);
    Osc pump, pump2;
    Biquad fluid, hum;
    fluid.set(Biquad::bandpass, 1200, 0.9f);
    hum.set(Biquad::lowpass, 600, 0.9f);
    const float len = static_cast<float>(length) / rate;
    for (int i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / rate;
        float env = smoothstep(0.0f, 0.03f, t) * (1 - smoothstep(len - 0.06f, len, t));
        float f = 85 + 50 * t / len;
        float motor = hum(0.7f * pump.saw(f) + 0.3f * pump2.square(f * 1.5f));
        s[i] = (motor * 0.8f + 0.5f * fluid(n.white())) * env;
    }
    return finishOneShot(std::move(s), 0.1f, 0.3f, 0.75f, 0.03f);
}

// The arm locking home: a short heavy clunk with a metallic tick on top.
std::vector<float> topSawLock(int length) {
    std::vector<float> s(length);
    Noise n(36);
    Osc low, tick;
    Biquad edge;
    edge.set(Biquad::bandpass, 3800, 2.0f);
    for (int i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / rate;
        float body = low.sine(70 + 60 * std::exp(-t / 0.012f)) * hit(t, 0.001f, 0.05f);
        float metal = tick.sine(1870) * hit(t, 0.0005f, 0.03f) * 0.3f;
        float click = edge(n.white()) * hit(t, 0.0002f, 0.006f) * 1.5f;
        s[i] = body + metal + click;
    }
    return finishOneShot(std::move(s), 0.2f, 0.35f, 0.8f, 0.05f);
}

// Blade on metal: a shrieking cluster of high partials that jitters as teeth bite, tooth impacts
// at 90 a second, a shower of grit, and the motor under it all. Loops without a seam.
std::vector<float> topSawGrind(int len) {
    const int over = frames(0.2);
    std::vector<float> a(len + over);
    Noise n(37);
    Osc s1, s2, s3, motor, teeth;
    Biquad grit, shriek;
    grit.set(Biquad::bandpass, 5200, 1.0f);
    shriek.set(Biquad::bandpass, 3000, 3.0f);
    float jitter = 0, bite = 0;
    for (int i = 0; i < len + over; ++i) {
        jitter += 0.002f * (n.white() - jitter);
        float j = 1.0f + 0.03f * jitter * 10;
        float scream = 0.45f * s1.sine(2760 * j) + 0.3f * s2.sine(4130 * j) + 0.2f * s3.saw(1380 * j);
        if (n.uniform() < 0.0006f) bite = 1.0f;
        bite *= 0.9995f;
        float tooth = std::pow(0.5f + 0.5f * teeth.sine(90), 12.0f);
        float x = shriek(scream) * (0.6f + 0.4f * bite) * 1.6f;
        x += grit(n.white()) * (0.35f + 0.5f * tooth + 0.4f * bite);
        x += 0.25f * motor.saw(120) * (0.7f + 0.3f * tooth);
        a[i] = x;
    }
    removeDc(a, 1);
    auto out = foldLoop(a, len, over, true);
    normalize(out, 0.8f);
    return out;
}

// Lengths time what the weapons do: the swings last as long as the arms move; the grind loops.
constexpr engine::ClipRecipe recipes[] = {
    {meleeSounds::hammerSwing, 0.5, 1, false, &hammerSwing},
    {meleeSounds::hammerHit, 0.6, 1, false, &hammerHit},
    {meleeSounds::pickSwing, 0.45, 1, false, &pickSwing},
    {meleeSounds::pickGrip, 1.2, 1, false, &pickGrip},
    {meleeSounds::topSawArm, 0.25, 1, false, &topSawArm},
    {meleeSounds::topSawLock, 0.35, 1, false, &topSawLock},
    {meleeSounds::topSawGrind, 1.2, 1, true, &topSawGrind},
};

}  // namespace

std::span<const engine::ClipRecipe> meleeSoundRecipes() { return recipes; }

std::shared_ptr<engine::AudioClip> meleeClip(engine::Engine& engine, const char* path) {
    auto& resources = engine.resources();
    if (!resources.find<engine::AudioClip>(recipes[0].path)) {
        engine::registerClips(resources, recipes);
        // With a device, made in the background now, so the first strike is heard from its onset.
        if (auto* audio = engine.subsystem<engine::Audio>(); audio && audio->hasDevice()) {
            std::vector<std::shared_ptr<engine::AudioClip>> clips;
            for (const auto& r : recipes) clips.push_back(resources.find<engine::AudioClip>(r.path));
            audio->prepareInBackground(std::move(clips));
        }
    }
    return resources.find<engine::AudioClip>(path);
}

}  // namespace gearbrawl::content::weapons
