// Recipes of the launchers' sounds, written with the engine's synthesizer. Each weapon has its own
// clips; only the mortar's firing thump is the game's shared one.
#include "content/weapons/launcher_sounds.h"

#include <cstdint>
#include <vector>

#include "engine/audio/synth.h"

namespace gearbrawl::content::weapons {
namespace {

using namespace engine::synth;

// A struck piece of metal: inharmonic partials over a base frequency, each with its own decay.
float ring(Osc* osc, float f0, float t, float tau) {
    static constexpr float ratios[] = {1.0f, 2.76f, 5.40f, 8.93f};
    static constexpr float amps[] = {1.0f, 0.6f, 0.35f, 0.2f};
    float x = 0;
    for (int k = 0; k < 4; ++k)
        x += amps[k] * osc[k].sine(f0 * ratios[k]) * hit(t, 0.0005f, tau / (1 + k * 0.6f));
    return x;
}

// Saw gun shot: a spring lets go (a falling twang), and the blade whirs off.
std::vector<float> sawGunLaunch(int length) {
    std::vector<float> s(length);
    Noise n(21);
    Osc tw1, tw2, whirr;
    Biquad air;
    air.set(Biquad::bandpass, 2600, 1.2f);
    for (int i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / rate;
        float f = 240 + 520 * std::exp(-t / 0.05f);
        float twang = (0.7f * tw1.saw(f) + 0.4f * tw2.sine(f * 3.01f)) * hit(t, 0.001f, 0.09f);
        float spin = whirr.triangle(880 - 300 * t) * hit(t - 0.02f, 0.02f, 0.18f) * 0.5f;
        float whoosh = air(n.white()) * hit(t, 0.01f, 0.2f);
        s[i] = 0.6f * twang + spin + 0.8f * whoosh;
    }
    return finishOneShot(std::move(s), 0.25f, 0.45f, 0.85f, 0.15f);
}

// Saw gun reload: three ratchet clicks, then a new blade spins up.
std::vector<float> sawGunReload(int length) {
    std::vector<float> s(length);
    Noise n(22);
    Osc motor, motor2;
    Biquad click;
    click.set(Biquad::bandpass, 3800, 2.5f);
    for (int i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / rate;
        float c = 0;
        for (int k = 0; k < 3; ++k) c += hit(t - k * 0.07f, 0.0003f, 0.008f);
        float clicks = click(n.white()) * c * 2.0f;
        float up = std::min(1.0f, std::max(0.0f, t - 0.2f) / 0.3f);
        float f = 200 + 700 * up;
        float spin = (0.35f * motor.saw(f) + 0.25f * motor2.sine(f * 2)) * hit(t - 0.2f, 0.08f, 0.25f);
        s[i] = clicks + spin;
    }
    return finishOneShot(std::move(s), 0.2f, 0.4f, 0.8f, 0.1f);
}

// Saw gun grinding, while something touches its blade: a loop of motor buzz and gritty rasp.
std::vector<float> sawGunGrind(int len) {
    const int over = frames(0.2);
    std::vector<float> a(len + over);
    Noise n(23);
    Osc m1, m2, wob;
    Biquad rasp, body;
    rasp.set(Biquad::bandpass, 2400, 1.1f);
    body.set(Biquad::lowpass, 1800, 0.8f);
    for (int i = 0; i < len + over; ++i) {
        float grit = 0.6f + 0.4f * std::abs(wob.sine(7.5f));
        float motor = 0.5f * m1.saw(95) + 0.3f * m2.square(190.5f);
        a[i] = body(motor) * 0.6f + rasp(n.white()) * grit * 1.4f;
    }
    removeDc(a, 1);
    auto out = foldLoop(a, len, over, true);
    normalize(out, 0.75f);
    return out;
}

// A blade glancing off a wall: a bright ping with a scrape.
std::vector<float> bladeBounce(int length) {
    std::vector<float> s(length);
    Noise n(24);
    Osc osc[4];
    Biquad scrape;
    scrape.set(Biquad::highpass, 3000, 0.7f);
    for (int i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / rate;
        s[i] = 0.5f * ring(osc, 1650, t, 0.12f) + 0.5f * scrape(n.white()) * hit(t, 0.0005f, 0.03f);
    }
    return finishOneShot(std::move(s), 0.2f, 0.35f, 0.85f, 0.1f);
}

// A blade biting into a hull: a crunch, a low ring and a short grind.
std::vector<float> bladeBite(int length) {
    std::vector<float> s(length);
    Noise n(25);
    Osc osc[4];
    Biquad crunch, grind;
    crunch.set(Biquad::lowpass, 1200, 0.9f);
    grind.set(Biquad::bandpass, 2000, 1.5f);
    for (int i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / rate;
        float x = 1.4f * crunch(n.white()) * hit(t, 0.001f, 0.05f);
        x += 0.45f * ring(osc, 520, t, 0.25f);
        x += 0.6f * grind(n.white()) * hit(t - 0.03f, 0.01f, 0.18f);
        s[i] = x;
    }
    return finishOneShot(std::move(s), 0.25f, 0.45f, 0.89f, 0.15f);
}

// Spike gun shot: a hard pneumatic click, a hiss of air and a low thunk.
std::vector<float> spikeGunShot(int length) {
    std::vector<float> s(length);
    Noise n(26);
    Osc thunk;
    Biquad hiss, clickBp;
    hiss.set(Biquad::highpass, 2500, 0.7f);
    clickBp.set(Biquad::bandpass, 5000, 1.5f);
    for (int i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / rate;
        float x = 1.2f * clickBp(n.white()) * hit(t, 0.0002f, 0.004f);
        x += 0.7f * hiss(n.white()) * hit(t, 0.002f, 0.11f);
        x += 0.8f * thunk.sine(90 + 120 * std::exp(-t / 0.02f)) * hit(t, 0.001f, 0.06f);
        s[i] = x;
    }
    return finishOneShot(std::move(s), 0.2f, 0.4f, 0.85f, 0.1f);
}

// Spike gun reload: two clacks of a bolt sliding home.
std::vector<float> spikeGunReload(int length) {
    std::vector<float> s(length);
    Noise n(27);
    Osc tone1, tone2;
    Biquad wood;
    wood.set(Biquad::bandpass, 1400, 3.0f);
    for (int i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / rate;
        float a = hit(t, 0.0004f, 0.025f), b = hit(t - 0.16f, 0.0004f, 0.035f);
        float x = wood(n.white()) * (a + 1.3f * b) * 1.6f;
        x += 0.35f * tone1.sine(780) * a + 0.4f * tone2.sine(620) * b;
        s[i] = x;
    }
    return finishOneShot(std::move(s), 0.15f, 0.3f, 0.8f, 0.08f);
}

// A spike driven into a wall: a dull thock and a short quiver.
std::vector<float> spikeWallHit(int length) {
    std::vector<float> s(length);
    Noise n(28);
    Osc low, quiver, wob;
    Biquad thud;
    thud.set(Biquad::lowpass, 700, 0.8f);
    for (int i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / rate;
        float x = 1.1f * thud(n.white()) * hit(t, 0.0005f, 0.03f);
        x += 0.8f * low.sine(130 - 30 * std::min(1.0f, t / 0.05f)) * hit(t, 0.001f, 0.05f);
        x += 0.25f * quiver.triangle(340) * (0.5f + 0.5f * wob.sine(28)) * hit(t - 0.01f, 0.005f, 0.14f);
        s[i] = x;
    }
    return finishOneShot(std::move(s), 0.2f, 0.35f, 0.85f, 0.1f);
}

// A spike punching into a hull: a piercing clang and a scrape of torn metal.
std::vector<float> spikeBotHit(int length) {
    std::vector<float> s(length);
    Noise n(29);
    Osc osc[4];
    Biquad tear;
    tear.set(Biquad::bandpass, 3300, 2.0f);
    for (int i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / rate;
        float x = 0.6f * ring(osc, 880, t, 0.2f);
        x += 0.7f * tear(n.white()) * hit(t - 0.005f, 0.004f, 0.09f);
        s[i] = x;
    }
    return finishOneShot(std::move(s), 0.25f, 0.4f, 0.89f, 0.12f);
}

// Missile launch (the cannon's own clip): a kick, then a roar that tears away down the range.
std::vector<float> missileLaunch(int length) {
    std::vector<float> s(length);
    Noise n(30);
    Osc kick;
    Biquad roar, roar2;
    for (int i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / rate;
        if (i % 16 == 0) {
            float cut = 400 + 3200 * std::exp(-t / 0.35f);
            roar.set(Biquad::lowpass, cut, 0.8f);
            roar2.set(Biquad::bandpass, cut * 0.8f, 0.9f);
        }
        float x = 1.0f * kick.sine(60 + 90 * std::exp(-t / 0.03f)) * hit(t, 0.001f, 0.12f);
        x += 1.3f * roar(n.white()) * hit(t, 0.015f, 0.45f);
        x += 0.6f * roar2(n.white()) * hit(t, 0.03f, 0.3f);
        s[i] = x;
    }
    return finishOneShot(std::move(s), 0.35f, 0.7f, 0.89f, 0.3f);
}

// Cannon reload: a servo winds the next missile up, and the breech shuts with a clunk.
std::vector<float> cannonReload(int length) {
    std::vector<float> s(length);
    Noise n(31);
    Osc servo, servo2, clunk;
    Biquad lid;
    lid.set(Biquad::bandpass, 900, 2.0f);
    for (int i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / rate;
        float env = t < 0.45f ? std::min(1.0f, t / 0.05f) : decay(t - 0.45f, 0.02f);
        float f = 320 + 380 * std::min(1.0f, t / 0.45f);
        float x = (0.25f * servo.saw(f) + 0.15f * servo2.square(f * 1.5f)) * env;
        float tc = t - 0.47f;
        x +=
            1.0f * clunk.sine(150) * hit(tc, 0.001f, 0.06f) + 1.1f * lid(n.white()) * hit(tc, 0.0005f, 0.03f);
        s[i] = x;
    }
    return finishOneShot(std::move(s), 0.2f, 0.4f, 0.85f, 0.12f);
}

// The missile's own clip: the motor's hiss as it leaves, dying away, then quiet. Its length is how
// long a spent missile lingers, so it is longer than the blast.
std::vector<float> missileMotor(int length) {
    std::vector<float> s(length);
    Noise n(32);
    Osc flutter;
    Biquad hiss;
    hiss.set(Biquad::bandpass, 1800, 0.7f);
    for (int i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / rate;
        float f = 0.8f + 0.2f * flutter.sine(31);
        s[i] = hiss(n.white()) * f * hit(t, 0.03f, 0.35f);
    }
    return finishOneShot(std::move(s), 0.2f, 0.5f, 0.6f, 0.2f);
}

// A missile's blast: a sharp crack, a tight boom and a short roar with debris.
std::vector<float> missileBlast(int length) {
    std::vector<float> s(length);
    Noise n(33);
    Osc boom;
    Biquad crackHp, roar, debris;
    crackHp.set(Biquad::highpass, 1800, 0.7f);
    debris.set(Biquad::bandpass, 3000, 2.5f);
    float patter = 0;
    for (int i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / rate;
        if (i % 16 == 0) roar.set(Biquad::lowpass, 300 + 4000 * std::exp(-t / 0.15f), 0.7f);
        float x = 1.2f * crackHp(n.white()) * hit(t, 0.0003f, 0.02f);
        x += 1.2f * boom.sine(40 + 80 * std::exp(-t / 0.06f)) * hit(t, 0.002f, 0.3f);
        x += 2.2f * roar(n.brown()) * hit(t, 0.004f, 0.45f);
        if (n.uniform() < 0.003f * std::exp(-t / 0.6f)) patter = 0.5f + 0.5f * n.uniform();
        patter *= 0.993f;
        x += 0.6f * debris(n.white()) * patter;
        s[i] = x;
    }
    return finishOneShot(std::move(s), 0.4f, 0.8f, 0.89f, 0.5f);
}

// Mortar reload: a shell slides down the tube and seats with a clink.
std::vector<float> mortarReload(int length) {
    std::vector<float> s(length);
    Noise n(34);
    Osc osc[4];
    Biquad slide;
    for (int i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / rate;
        if (i % 16 == 0) slide.set(Biquad::bandpass, 2400 - 1600 * std::min(1.0f, t / 0.35f), 3.0f);
        float x = 0.8f * slide(n.white()) * (t < 0.35f ? std::min(1.0f, t / 0.05f) : decay(t - 0.35f, 0.02f));
        x += 0.5f * ring(osc, 1240, t - 0.37f, 0.1f);
        s[i] = x;
    }
    return finishOneShot(std::move(s), 0.2f, 0.45f, 0.8f, 0.12f);
}

// A shell's blast: a heavy thud, a deep rolling boom and earth raining down.
std::vector<float> shellBlast(int length) {
    std::vector<float> s(length);
    Noise n(35);
    Osc boom, sub;
    Biquad roar, roar2, rain;
    rain.set(Biquad::bandpass, 1800, 1.2f);
    for (int i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / rate;
        if (i % 16 == 0) {
            float cut = 180 + 2200 * std::exp(-t / 0.3f);
            roar.set(Biquad::lowpass, cut, 0.7f);
            roar2.set(Biquad::lowpass, cut * 1.3f, 0.7f);
        }
        float x = 1.4f * boom.sine(32 + 50 * std::exp(-t / 0.1f)) * hit(t, 0.003f, 0.55f);
        x += 0.5f * sub.sine(24) * hit(t, 0.01f, 0.8f);
        x += 3.0f * roar2(roar(n.brown())) * hit(t, 0.008f, 0.8f);
        x += 0.35f * rain(n.white()) * hit(t - 0.25f, 0.2f, 0.7f) * (0.5f + 0.5f * n.uniform());
        s[i] = x;
    }
    return finishOneShot(std::move(s), 0.45f, 0.85f, 0.89f, 0.6f);
}

// Lengths are designer-set: one-shots long enough for their tails; the missile's own clip outlasts
// its blast, since the spent missile is removed when that clip's length has passed.
constexpr engine::ClipRecipe recipes[] = {
    {"Sounds/SawGunLaunch", 0.7, 1, false, &sawGunLaunch},
    {"Sounds/SawGunReload", 0.7, 1, false, &sawGunReload},
    {"Sounds/SawGunGrind", 1.2, 1, true, &sawGunGrind},
    {"Sounds/SawBladeBounce", 0.5, 1, false, &bladeBounce},
    {"Sounds/SawBladeBite", 0.8, 1, false, &bladeBite},
    {"Sounds/SpikeGunShot", 0.6, 1, false, &spikeGunShot},
    {"Sounds/SpikeGunReload", 0.55, 1, false, &spikeGunReload},
    {"Sounds/SpikeWallHit", 0.5, 1, false, &spikeWallHit},
    {"Sounds/SpikeBotHit", 0.7, 1, false, &spikeBotHit},
    {"Sounds/MissileLaunch", 1.5, 1, false, &missileLaunch},
    {"Sounds/CannonReload", 0.8, 1, false, &cannonReload},
    {"Sounds/MissileMotor", 3.2, 1, false, &missileMotor},
    {"Sounds/MissileBlast", 2.6, 1, false, &missileBlast},
    {"Sounds/MortarReload", 0.7, 1, false, &mortarReload},
    {"Sounds/ShellBlast", 2.8, 1, false, &shellBlast},
};

}  // namespace

std::span<const engine::ClipRecipe> launcherSoundRecipes() {
    return recipes;
}

void registerLauncherSounds(engine::Engine& engine) {
    if (engine.resources().find<engine::AudioClip>(recipes[0].path)) return;
    engine::registerClips(engine.resources(), recipes);
    auto* audio = engine.subsystem<engine::Audio>();
    if (!audio || !audio->hasDevice()) return;
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    for (const auto& r : recipes) clips.push_back(engine.resources().find<engine::AudioClip>(r.path));
    audio->prepareInBackground(std::move(clips));
}

std::shared_ptr<engine::AudioClip> launcherClip(engine::Engine& engine, std::string_view path) {
    registerLauncherSounds(engine);
    return engine.resources().find<engine::AudioClip>(path);
}

}  // namespace gearbrawl::content::weapons
