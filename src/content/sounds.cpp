// The recipes of the game's sounds and its menu music, written with the engine's synthesizer.
// Each recipe gets its length as a frame count, so a clip is exactly as long as its table row says.
#include "content/sounds.h"

#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/synth.h"

namespace gearbrawl::content {
namespace {

using namespace engine::synth;

// Engine hum: a low four-stroke rumble (firing pulses on harmonics of 45 Hz) with intake rasp.
// Loops every 2 s; the vehicle raises the source's pitch with speed.
std::vector<float> engineHum(int len) {
    const int over = frames(0.25);
    std::vector<float> a(len + over);
    Noise n(1);
    Osc o1, o2, o3, sub;
    Biquad body, rasp;
    // Enough above 100 Hz that small speakers still carry it.
    body.set(Biquad::lowpass, 850, 0.9f);
    rasp.set(Biquad::bandpass, 1100, 1.2f);
    const float f0 = 45.0f;
    Osc fire;
    for (int i = 0; i < len + over; ++i) {
        float t = static_cast<float>(i) / rate;
        // Firing: two pulses per crank turn, slightly uneven, as a real engine is.
        float ph = static_cast<float>(fire.phase);
        fire.advance(f0 / rate);
        float pulse = std::pow(0.5f + 0.5f * std::cos(twoPi * ph * 2), 6.0f) * (0.85f + 0.15f * std::sin(twoPi * ph));
        float tone = 0.55f * o1.saw(f0) + 0.35f * o2.saw(f0 * 2.004f) + 0.2f * o3.square(f0 * 0.998f);
        float x = body(tone * (0.35f + 0.65f * pulse)) + 0.25f * sub.sine(f0);
        x += 0.22f * rasp(n.white()) * pulse;
        x *= 0.92f + 0.08f * std::sin(twoPi * 0.5f * t);
        a[i] = x;
    }
    removeDc(a, 1);
    auto out = foldLoop(a, len, over, false);
    normalize(out, 0.8f);
    return out;
}

// Saw whine: a spinning blade's motor whine with partials that wobble, and a grinding rasp.
std::vector<float> sawWhine(int len) {
    const int over = frames(0.2);
    std::vector<float> a(len + over);
    Noise n(2);
    Osc m1, m2, m3, w1, w2, lfo;
    Biquad grind, tone;
    grind.set(Biquad::bandpass, 3200, 1.5f);
    tone.set(Biquad::lowpass, 5000, 0.7f);
    float rough = 0;
    for (int i = 0; i < len + over; ++i) {
        float v = 1.0f + 0.004f * lfo.sine(6.0f);
        float motor = 0.4f * m1.saw(180 * v) + 0.25f * m2.saw(181.3f * v) + 0.15f * m3.square(360.5f * v);
        float whine = 0.35f * w1.sine(1440 * v) + 0.18f * w2.sine(2163 * v);
        // Grit: noise bursts at a few per hundred milliseconds.
        if (n.uniform() < 0.0015f) rough = 1.0f;
        rough *= 0.9993f;
        float grit = grind(n.white()) * (0.35f + 0.9f * rough);
        a[i] = tone(0.6f * motor + whine + grit);
    }
    removeDc(a, 1);
    auto out = foldLoop(a, len, over, true);
    normalize(out, 0.8f);
    return out;
}

// A gun report: a bright crack, a body of low noise, a thump and a room behind it.
std::vector<float> report(int length, std::uint32_t seed, float crackTau, float bodyTau, float thumpHz, float thumpTau,
                          float bodyHz, float size) {
    std::vector<float> s(length);
    Noise n(seed);
    Biquad crackHp, crackLp, bodyLp, bodyLp2;
    crackHp.set(Biquad::highpass, 900, 0.7f);
    bodyLp2.set(Biquad::lowpass, bodyHz * 0.8f, 0.7f);
    Osc thump;
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
        float t = static_cast<float>(i) / rate;
        if (i % 16 == 0) {
            crackLp.set(Biquad::lowpass, 9000 * std::exp(-t / 0.04f) + 1500, 0.7f);
            bodyLp.set(Biquad::lowpass, bodyHz * (0.4f + 0.6f * std::exp(-t / 0.15f)), 0.8f);
        }
        float w = n.white();
        float crack = crackLp(crackHp(w)) * hit(t, 0.0005f, crackTau);
        float body = bodyLp2(bodyLp(n.brown())) * hit(t, 0.002f, bodyTau) * 2.5f;
        float f = thumpHz * (0.35f + 0.65f * std::exp(-t / 0.03f));
        float th = thump.sine(f) * hit(t, 0.001f, thumpTau);
        s[i] = (0.9f * crack + body + 0.9f * th) * size;
    }
    return s;
}

std::vector<float> gunshot(int n) { return finishOneShot(report(n, 3, 0.025f, 0.09f, 150, 0.07f, 1400, 1), 0.35f, 0.5f, 0.89f, 0.25f); }
std::vector<float> cannon(int n) {
    return finishOneShot(report(n, 4, 0.04f, 0.22f, 95, 0.22f, 900, 1), 0.45f, 0.75f, 0.89f, 0.5f);
}

// Mortar: the hollow "thoonk" of a shell leaving a tube, with a breath of air after it.
std::vector<float> mortarThump(int length) {
    std::vector<float> s(length);
    Noise n(5);
    Osc body, tube;
    Biquad air, res;
    air.set(Biquad::bandpass, 700, 0.8f);
    res.set(Biquad::bandpass, 320, 4.0f);
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
        float t = static_cast<float>(i) / rate;
        float f = 55 + 140 * std::exp(-t / 0.025f);
        float x = 1.0f * body.sine(f) * hit(t, 0.003f, 0.12f);
        x += 0.35f * tube.triangle(f * 2.5f) * hit(t, 0.002f, 0.05f);
        x += 1.2f * res(n.white()) * hit(t, 0.004f, 0.09f);
        x += 0.35f * air(n.white()) * hit(t - 0.02f, 0.03f, 0.25f);
        s[i] = x;
    }
    return finishOneShot(std::move(s), 0.3f, 0.6f, 0.89f, 0.3f);
}

// Explosion: a crack, a deep boom, a long roar that darkens as it fades, and scattered crackles.
std::vector<float> explosion(int length) {
    std::vector<float> s(length);
    Noise n(6);
    Osc boom;
    Biquad roarLp, roarLp2, crackBp, crackleBp;
    crackBp.set(Biquad::highpass, 1200, 0.7f);
    crackleBp.set(Biquad::bandpass, 2500, 2.0f);
    float crackle = 0;
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
        float t = static_cast<float>(i) / rate;
        if (i % 16 == 0) {
            float cut = 250 + 3500 * std::exp(-t / 0.25f);
            roarLp.set(Biquad::lowpass, cut, 0.7f);
            roarLp2.set(Biquad::lowpass, cut * 1.2f, 0.7f);
        }
        float roar = roarLp2(roarLp(n.brown())) * 3.0f * hit(t, 0.006f, 0.75f);
        float crack = crackBp(n.white()) * hit(t, 0.0005f, 0.03f);
        float f = 28 + 60 * std::exp(-t / 0.12f);
        float b = boom.sine(f) * hit(t, 0.004f, 0.45f);
        // Crackles thin out as the fire burns down.
        if (n.uniform() < 0.004f * std::exp(-t / 0.9f)) crackle = 0.4f + 0.6f * n.uniform();
        crackle *= 0.994f;
        float c = crackleBp(n.white()) * crackle;
        s[i] = roar + 0.7f * crack + 1.1f * b + 0.8f * c;
    }
    return finishOneShot(std::move(s), 0.4f, 0.85f, 0.89f, 0.6f);
}

// Metal hit: inharmonic partials of a struck plate, each decaying at its own rate, with a click.
std::vector<float> metalHit(int length) {
    std::vector<float> s(length);
    Noise n(7);
    struct Mode {
        float ratio, amp, tau;
    };
    static constexpr Mode modes[] = {{1.0f, 1.0f, 0.35f},  {1.007f, 0.6f, 0.3f}, {2.32f, 0.7f, 0.22f},
                                     {3.87f, 0.5f, 0.16f}, {5.21f, 0.4f, 0.11f}, {7.03f, 0.25f, 0.07f},
                                     {9.44f, 0.18f, 0.05f}};
    Osc osc[std::size(modes)];
    Biquad click;
    click.set(Biquad::bandpass, 4500, 1.0f);
    const float f0 = 410;
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
        float t = static_cast<float>(i) / rate;
        float x = 0;
        for (std::size_t m = 0; m < std::size(modes); ++m)
            x += modes[m].amp * osc[m].sine(f0 * modes[m].ratio) * hit(t, 0.0008f, modes[m].tau);
        x += 1.5f * click(n.white()) * hit(t, 0.0003f, 0.006f);
        s[i] = 0.5f * x;
    }
    return finishOneShot(std::move(s), 0.25f, 0.5f, 0.85f, 0.3f);
}

// Coin: the classic two-note chime (B5 then E6), bell-like partials over a soft square.
std::vector<float> coin(int length) {
    std::vector<float> s(length);
    Osc a1, a2, b1, b2;
    Biquad soft;
    soft.set(Biquad::lowpass, 6000, 0.7f);
    const float fa = midiToHz(83), fb = midiToHz(88);
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
        float t = static_cast<float>(i) / rate;
        float first = (0.5f * a1.square(fa) + 0.6f * a2.sine(fa * 2)) * hit(t, 0.002f, 0.05f) * (t < 0.085f ? 1.0f : decay(t - 0.085f, 0.01f));
        float tb = t - 0.08f;
        float second = (0.45f * b1.square(fb) + 0.6f * b2.sine(fb * 2)) * hit(tb, 0.002f, 0.22f);
        s[i] = soft(first + second) * 0.5f;
    }
    return finishOneShot(std::move(s), 0.2f, 0.4f, 0.8f, 0.15f);
}

// Button click: a tiny wooden tick with a bright edge.
std::vector<float> buttonClick(int length) {
    std::vector<float> s(length);
    Noise n(8);
    Osc tock, tick;
    Biquad edge;
    edge.set(Biquad::bandpass, 3500, 1.4f);
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
        float t = static_cast<float>(i) / rate;
        float x = 0.8f * tock.sine(900 - 300 * std::min(1.0f, t / 0.01f)) * hit(t, 0.0005f, 0.008f);
        x += 0.35f * tick.sine(2600) * hit(t, 0.0003f, 0.003f);
        x += 0.6f * edge(n.white()) * hit(t, 0.0002f, 0.002f);
        s[i] = x;
    }
    return finishOneShot(std::move(s), 0.0f, 0.3f, 0.7f, 0.02f);
}

// Clock tick of the match's last seconds: a dry woodblock knock with a metallic ping on top, short
// enough that ten of them a second apart never blur, bright enough to cut through a fight.
std::vector<float> clockTick(int length) {
    std::vector<float> s(length);
    Noise n(12);
    Osc knock, ping, ping2;
    Biquad body;
    body.set(Biquad::bandpass, 1900, 2.5f);
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
        float t = static_cast<float>(i) / rate;
        float x = 0.7f * knock.sine(1250 - 250 * std::min(1.0f, t / 0.015f)) * hit(t, 0.0008f, 0.018f);
        x += 0.3f * (ping.sine(3150) + 0.5f * ping2.sine(4730)) * hit(t, 0.0005f, 0.035f);
        x += 0.45f * body(n.white()) * hit(t, 0.0003f, 0.004f);
        s[i] = x;
    }
    return finishOneShot(std::move(s), 0.0f, 0.3f, 0.75f, 0.02f);
}

// Flame: a breathy roar whose brightness swells and falls, with pops of burning fuel.
std::vector<float> flame(int len) {
    const int over = frames(0.3);
    std::vector<float> a(len + over);
    Noise n(9);
    Biquad roar, roar2, hiss, pop;
    roar2.set(Biquad::lowpass, 700, 0.7f);
    hiss.set(Biquad::bandpass, 2200, 0.8f);
    pop.set(Biquad::bandpass, 1400, 3.0f);
    Osc l1, l2, l3;
    float popEnv = 0;
    for (int i = 0; i < len + over; ++i) {
        float swell = 0.5f + 0.2f * l1.sine(0.8f) + 0.15f * l2.sine(1.7f) + 0.1f * l3.sine(3.1f);
        if (i % 16 == 0) roar.set(Biquad::lowpass, 350 + 500 * swell, 0.9f);
        float x = roar2(roar(n.brown())) * 3.0f * (0.7f + 0.5f * swell);
        x += 0.35f * hiss(n.white()) * swell;
        if (n.uniform() < 0.0008f) popEnv = 0.5f + 0.5f * n.uniform();
        popEnv *= 0.996f;
        x += 0.9f * pop(n.white()) * popEnv;
        a[i] = x;
    }
    removeDc(a, 1);
    auto out = foldLoop(a, len, over, true);
    normalize(out, 0.8f);
    return out;
}

// Force field: two beating low tones, a fifth above, a slow shimmer of high partials and a
// gentle tremolo. Every frequency repeats a whole number of times in the 2 s loop.
std::vector<float> forceFieldHum(int len) {
    const int over = frames(0.25);
    std::vector<float> a(len + over);
    Noise n(10);
    Osc o1, o2, o3, o4, s1, s2, trem, drift;
    Biquad air;
    air.set(Biquad::bandpass, 5000, 2.0f);
    for (int i = 0; i < len + over; ++i) {
        float tr = 0.8f + 0.2f * trem.sine(6.0f);
        float sh = 0.5f + 0.5f * drift.sine(0.5f);
        float x = 0.5f * o1.sine(110) + 0.5f * o2.sine(111) + 0.3f * o3.triangle(165) + 0.15f * o4.saw(220.5f) * 0.5f;
        x += (0.12f * s1.sine(1320) + 0.08f * s2.sine(1983)) * sh;
        x += 0.06f * air(n.white()) * sh;
        a[i] = x * tr;
    }
    removeDc(a, 1);
    auto out = foldLoop(a, len, over, false);
    normalize(out, 0.75f);
    return out;
}

// --- the menu music ---

// A bright loop at 120 beats a minute in C major: eight bars of C, G, Am, F with a plucked bass,
// a soft pad, a lead melody with an echo, and kick, snare and hats. The tail past the loop's end
// is added back onto its start, so the echoes and room of the end sound over the beginning.
class Song {
public:
    static constexpr float bpm = 120;
    static constexpr float beat = 60.0f / bpm;
    static constexpr int bars = 8;
    static constexpr float loopSeconds = bars * 4 * beat;
    static constexpr float tailSeconds = 4;  // the room and echo are 60 dB down by then

    // A stereo loop of `loop` frames (the song is written for `loopSeconds`).
    std::vector<float> render(int loop) {
        // Everything here is linear, so one pass with its tail added back onto the start sounds
        // exactly as the loop does when it comes round (the echoes and room of the end carry on).
        const int total = loop + frames(tailSeconds);
        dryL_.assign(total, 0);
        dryR_.assign(total, 0);
        sendL_.assign(total, 0);
        sendR_.assign(total, 0);
        for (int bar = 0; bar < bars; ++bar) writeBar(0, bar);
        writeMelody(0);
        echo(0.75f * beat, 0.32f);
        Reverb rv(0.8f, 0.35f);
        std::vector<float> out(static_cast<std::size_t>(loop) * 2, 0.0f);
        for (int i = 0; i < total; ++i) {
            float wl, wr;
            rv.process(sendL_[i], sendR_[i], wl, wr);
            int j = i % loop;
            out[j * 2] += dryL_[i] + sendL_[i] * 0.3f + wl * 0.9f;
            out[j * 2 + 1] += dryR_[i] + sendR_[i] * 0.3f + wr * 0.9f;
        }
        removeDcLoop(out, 2);
        normalize(out, 0.7f);
        return out;
    }

private:
    std::vector<float> dryL_, dryR_, sendL_, sendR_;
    std::uint32_t seed_ = 100;

    // Adds a mono voice into the dry and reverb buses with a pan in -1 ... 1.
    template <class Voice>
    void add(float at, float seconds, float pan, float level, float send, Voice&& voice) {
        int i0 = frames(at), n = frames(seconds);
        float gl = std::cos((pan + 1) * pi / 4) * level, gr = std::sin((pan + 1) * pi / 4) * level;
        for (int k = 0; k < n && i0 + k < static_cast<int>(dryL_.size()); ++k) {
            float x = voice(static_cast<float>(k) / rate);
            dryL_[i0 + k] += x * gl;
            dryR_[i0 + k] += x * gr;
            sendL_[i0 + k] += x * gl * send;
            sendR_[i0 + k] += x * gr * send;
        }
    }

    void kick(float at) {
        Osc o;
        Noise n(seed_++);
        add(at, 0.45f, 0, 0.9f, 0.05f, [=](float t) mutable {
            float f = 46 + 120 * std::exp(-t / 0.028f);
            return o.sine(f) * hit(t, 0.001f, 0.16f) + 0.25f * n.white() * hit(t, 0.0002f, 0.002f);
        });
    }
    void snare(float at, float level) {
        Osc o;
        Noise n(seed_++);
        Biquad bp, hp;
        bp.set(Biquad::bandpass, 2000, 0.7f);
        hp.set(Biquad::highpass, 600, 0.7f);
        add(at, 0.35f, 0.05f, level, 0.35f, [=](float t) mutable {
            return 0.5f * o.sine(190 - 20 * std::min(1.0f, t / 0.05f)) * hit(t, 0.001f, 0.05f) +
                   1.2f * hp(bp(n.white())) * hit(t, 0.001f, 0.1f);
        });
    }
    void hat(float at, bool open, float level) {
        Noise n(seed_++);
        Biquad hp, hp2;
        hp.set(Biquad::highpass, 7000, 0.7f);
        hp2.set(Biquad::highpass, 6000, 0.7f);
        add(at, open ? 0.4f : 0.08f, 0.35f, level, 0.15f, [=](float t) mutable {
            return hp2(hp(n.white())) * hit(t, 0.0005f, open ? 0.12f : 0.018f);
        });
    }
    void bass(float at, float seconds, float note) {
        Osc saw, sub;
        Biquad lp;
        float hz = midiToHz(note);
        add(at, seconds + 0.08f, 0, 0.42f, 0.02f, [=](float t) mutable {
            if (static_cast<int>(t * rate) % 16 == 0) lp.set(Biquad::lowpass, 220 + 1300 * std::exp(-t / 0.09f), 1.1f);
            float env = hit(t, 0.003f, 0.6f) * (1 - smoothstep(seconds, seconds + 0.06f, t));
            return (lp(saw.saw(hz)) + 0.6f * sub.sine(hz)) * env;
        });
    }
    void pad(float at, float seconds, std::span<const float> notes) {
        for (float note : notes) {
            for (int d = -1; d <= 1; ++d) {
                Osc o;
                Noise n(seed_++);
                o.phase = n.uniform();
                Biquad lp;
                lp.set(Biquad::lowpass, 1400, 0.7f);
                float hz = midiToHz(note) * std::pow(2.0f, d * 7.0f / 1200.0f);
                float pan = 0.5f * d;
                add(at, seconds + 0.5f, pan, 0.05f, 0.5f, [=](float t) mutable {
                    float env = smoothstep(0, 0.12f, t) * (1 - smoothstep(seconds, seconds + 0.45f, t));
                    return lp(o.saw(hz)) * env;
                });
            }
        }
    }
    void lead(float at, float seconds, float note) {
        Osc tri, sq, vib;
        Biquad lp;
        lp.set(Biquad::lowpass, 2600, 0.8f);
        float hz = midiToHz(note);
        add(at, seconds + 0.25f, -0.15f, 0.2f, 0.55f, [=](float t) mutable {
            float v = 1 + 0.004f * smoothstep(0.15f, 0.4f, t) * vib.sine(5.2f);
            float env = hit(t, 0.008f, 0.9f) * (0.6f + 0.4f * decay(t, 0.15f)) * (1 - smoothstep(seconds, seconds + 0.2f, t));
            return lp(0.8f * tri.triangle(hz * v) + 0.25f * sq.square(hz * v)) * env;
        });
    }

    void writeBar(float start, int bar) {
        // Chord roots C, G, A, F; bass an octave and a half below the pad.
        static constexpr float roots[4] = {36, 43, 45, 41};
        static constexpr float chords[4][3] = {{60, 64, 67}, {59, 62, 67}, {57, 60, 64}, {57, 60, 65}};
        float t0 = start + bar * 4 * beat;
        float r = roots[bar % 4];
        pad(t0, 4 * beat, chords[bar % 4]);
        struct Step {
            float at, len, offset;
        };
        static constexpr Step line[] = {{0, 0.75f, 0}, {1, 0.45f, 0}, {1.5f, 0.45f, 12}, {2, 0.75f, 0}, {3, 0.45f, 0}, {3.5f, 0.45f, 7}};
        for (const auto& s : line) bass(t0 + s.at * beat, s.len * beat, r + s.offset);
        kick(t0);
        kick(t0 + 2 * beat);
        if (bar % 2 == 1) kick(t0 + 2.5f * beat);
        snare(t0 + 1 * beat, 0.45f);
        snare(t0 + 3 * beat, 0.45f);
        if (bar == bars - 1) {  // a small fill into the top of the loop
            snare(t0 + 3.5f * beat, 0.3f);
            snare(t0 + 3.75f * beat, 0.35f);
        }
        for (int e = 0; e < 8; ++e) {
            bool open = e == 7 && bar % 2 == 1;
            hat(t0 + e * 0.5f * beat, open, e % 2 ? 0.16f : 0.1f);
        }
    }

    void writeMelody(float start) {
        struct Note {
            float at, len, midi;
        };
        static constexpr Note melody[] = {
            {0, 1, 76},    {1, 1, 79},    {2, 0.5f, 81},  {2.5f, 0.5f, 79}, {3, 1, 76},
            {4, 1, 74},    {5, 1, 79},    {6, 1.5f, 74},  {7.5f, 0.5f, 76},
            {8, 1, 72},    {9, 0.5f, 76}, {9.5f, 1.5f, 81}, {11, 1, 79},
            {12, 1, 81},   {13, 0.5f, 79}, {13.5f, 0.5f, 77}, {14, 1, 76}, {15, 1, 74},
            {16, 0.5f, 76}, {16.5f, 0.5f, 79}, {17, 1.5f, 84}, {18.5f, 0.5f, 83}, {19, 1, 79},
            {20, 1, 83},   {21, 0.5f, 81}, {21.5f, 1.5f, 79}, {23, 1, 74},
            {24, 1, 76},   {25, 1, 81},   {26, 1, 84},    {27, 0.5f, 83}, {27.5f, 0.5f, 81},
            {28, 1.5f, 81}, {29.5f, 0.5f, 79}, {30, 0.5f, 77}, {30.5f, 0.5f, 76}, {31, 1, 74},
        };
        for (const auto& n : melody) lead(start + n.at * beat, n.len * beat * 0.95f, n.midi);
    }

    // A ping-pong echo on the send buses (the lead's and snare's space).
    void echo(float delaySeconds, float feedback) {
        int d = frames(delaySeconds);
        for (std::size_t i = d; i < sendL_.size(); ++i) {
            float l = sendL_[i - d], r = sendR_[i - d];
            sendL_[i] += r * feedback;
            sendR_[i] += l * feedback;
        }
    }
};

std::vector<float> menuMusic(int frames) { return Song().render(frames); }

// Lengths are designer-set: one-shots are long enough for their tails, loops repeat at these.
constexpr engine::ClipRecipe recipes[] = {
    {"Sounds/EngineHum", 2.0, 1, true, &engineHum},
    {"Sounds/SawWhine", 1.5, 1, true, &sawWhine},
    {"Sounds/Gunshot", 0.9, 1, false, &gunshot},
    {"Sounds/Cannon", 1.6, 1, false, &cannon},
    {"Sounds/MortarThump", 1.2, 1, false, &mortarThump},
    {"Sounds/Explosion", 3.0, 1, false, &explosion},
    {"Sounds/MetalHit", 1.2, 1, false, &metalHit},
    {"Sounds/Coin", 0.75, 1, false, &coin},
    {"Sounds/ButtonClick", 0.07, 1, false, &buttonClick},
    {"Sounds/ClockTick", 0.16, 1, false, &clockTick},
    {"Sounds/Flame", 2.5, 1, true, &flame},
    {"Sounds/ForceFieldHum", 2.0, 1, true, &forceFieldHum},
    {"Music/MenuLoop", Song::loopSeconds, 2, true, &menuMusic},
};

}  // namespace

std::span<const engine::ClipRecipe> soundRecipes() { return recipes; }

void registerSounds(engine::Engine& engine) {
    engine::registerClips(engine.resources(), recipes);
    // A device that will play them gets them made in the background now, so that the first shot
    // or explosion is heard from its onset. Silent runs make none.
    auto* audio = engine.subsystem<engine::Audio>();
    if (!audio || !audio->hasDevice()) return;
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    for (const auto& r : recipes) clips.push_back(engine.resources().find<engine::AudioClip>(r.path));
    audio->prepareInBackground(std::move(clips));
}

}  // namespace gearbrawl::content
