// The synthesizer's parts: band-limited oscillators, filters, envelopes, noise, a small reverb and
// the finishing steps. Content writes its sound recipes with them (there are no recorded sounds).
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/math.h"

namespace gearbrawl::engine::synth {

// Everything is made at the output rate, so clips play without resampling.
inline constexpr int rate = Audio::outputRate;
inline constexpr float pi = std::numbers::pi_v<float>;
inline constexpr float twoPi = 2 * pi;

inline int frames(double seconds) { return static_cast<int>(std::lround(seconds * rate)); }
inline float midiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// --- sources ---

// Small deterministic noise source; every sound seeds its own, so each sound is repeatable.
struct Noise {
    std::uint32_t state;
    explicit Noise(std::uint32_t seed) : state(seed * 2654435761u + 1u) {}
    float white() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
    float brownState = 0;
    float brown() {
        brownState = (brownState + 0.02f * white()) / 1.02f;
        return brownState * 3.5f;
    }
    float uniform() { return 0.5f * (white() + 1.0f); }
};

// PolyBLEP correction that removes most of the aliasing of a naive saw or square.
inline float blep(double t, double dt) {
    if (t < dt) {
        double x = t / dt;
        return static_cast<float>(x + x - x * x - 1.0);
    }
    if (t > 1.0 - dt) {
        double x = (t - 1.0) / dt;
        return static_cast<float>(x * x + x + x + 1.0);
    }
    return 0;
}

struct Osc {
    double phase = 0;
    float saw(float hz) {
        double dt = hz / rate;
        float v = static_cast<float>(2.0 * phase - 1.0) - blep(phase, dt);
        advance(dt);
        return v;
    }
    float square(float hz) {
        double dt = hz / rate;
        float v = phase < 0.5 ? 1.0f : -1.0f;
        v += blep(phase, dt);
        v -= blep(std::fmod(phase + 0.5, 1.0), dt);
        advance(dt);
        return v;
    }
    float triangle(float hz) {
        float v = static_cast<float>(4.0 * std::abs(phase - 0.5) - 1.0);
        advance(hz / rate);
        return v;
    }
    float sine(float hz) {
        float v = std::sin(static_cast<float>(phase) * twoPi);
        advance(hz / rate);
        return v;
    }
    void advance(double dt) {
        phase += dt;
        phase -= std::floor(phase);
    }
};

// --- filters ---

// Biquad filter (the usual cookbook shapes), transposed direct form II.
struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
    enum Kind { lowpass, highpass, bandpass };
    void set(Kind kind, float hz, float q) {
        hz = std::clamp(hz, 10.0f, rate * 0.45f);
        float w = twoPi * hz / rate, c = std::cos(w), s = std::sin(w), alpha = s / (2 * q);
        float a0 = 1 + alpha;
        switch (kind) {
            case lowpass: b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2; break;
            case highpass: b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2; break;
            case bandpass: b0 = alpha, b1 = 0, b2 = -alpha; break;
        }
        a1 = -2 * c;
        a2 = 1 - alpha;
        b0 /= a0, b1 /= a0, b2 /= a0, a1 /= a0, a2 /= a0;
    }
    float operator()(float x) {
        float y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

struct OnePole {
    float a = 0, y = 0;
    void lowpass(float hz) { a = std::exp(-twoPi * hz / rate); }
    float operator()(float x) { return y = (1 - a) * x + a * y; }
};

// Freeverb-style room: parallel damped combs into series all-passes, a little wider on the right.
class Reverb {
public:
    Reverb(float room, float damp) {
        static constexpr int combs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        static constexpr int allpasses[4] = {556, 441, 341, 225};
        for (int side = 0; side < 2; ++side) {
            for (int c : combs) comb_[side].push_back({std::vector<float>(c + side * 23, 0.0f)});
            for (int a : allpasses) all_[side].push_back({std::vector<float>(a + side * 23, 0.0f)});
        }
        feedback_ = 0.7f + 0.28f * room;
        damp_ = damp;
    }
    // Wet output only, for a stereo pair of inputs.
    void process(float inL, float inR, float& outL, float& outR) {
        float in[2] = {(inL + inR) * 0.015f, (inL + inR) * 0.015f};
        float out[2] = {0, 0};
        for (int side = 0; side < 2; ++side) {
            for (auto& c : comb_[side]) {
                float y = c.buf[c.pos];
                c.store = y * (1 - damp_) + c.store * damp_;
                c.buf[c.pos] = in[side] + c.store * feedback_;
                if (++c.pos == c.buf.size()) c.pos = 0;
                out[side] += y;
            }
            for (auto& a : all_[side]) {
                float b = a.buf[a.pos];
                float y = b - out[side];
                a.buf[a.pos] = out[side] + b * 0.5f;
                if (++a.pos == a.buf.size()) a.pos = 0;
                out[side] = y;
            }
        }
        outL = out[0];
        outR = out[1];
    }

private:
    struct Line {
        std::vector<float> buf;
        std::size_t pos = 0;
        float store = 0;
    };
    std::vector<Line> comb_[2], all_[2];
    float feedback_, damp_;
};

// --- envelopes and shaping ---

inline float decay(float t, float tau) { return t < 0 ? 0 : std::exp(-t / tau); }
// Attack ramp then exponential decay; zero before `t` = 0.
inline float hit(float t, float attack, float tau) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}
inline float smoothstep(float e0, float e1, float x) {
    float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// --- finishing ---

// One-pole high-pass at about 15 Hz on each channel.
void removeDc(std::vector<float>& s, int channels);
// Removes the mean of each channel (a loop has no start for a filter to settle from).
void removeDcLoop(std::vector<float>& s, int channels);
void normalize(std::vector<float>& s, float peak);
// Fades the last `seconds` of a one-shot to exact silence (and the first millisecond in).
void fadeEnds(std::vector<float>& s, float seconds);
// Folds the overhang of a render of `length + overlap` frames onto its start, so that the end
// runs on into the beginning without a seam. Equal-power for noisy sounds, linear for tones.
std::vector<float> foldLoop(const std::vector<float>& a, int length, int overlap, bool equalPower);
// A mono one-shot through a reverb with `wet` mix, finished (no offset, clean ends) and
// normalized to `peak`; its length stays as it came.
std::vector<float> finishOneShot(std::vector<float> dry, float wet, float room, float peak, float fadeOut = 0.05f);

// Writes a clip as a 16-bit PCM WAV file (for checking sounds by ear or by numbers).
bool writeWav(const AudioClip& clip, const std::string& path);

}  // namespace gearbrawl::engine::synth
