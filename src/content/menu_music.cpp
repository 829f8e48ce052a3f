// The track the start button changes to: faster and darker than the menu theme, a driving bass
// under a pulsing arpeggio, for the way from the menu to the arena. Written with the engine's
// synthesizer and registered from here, apart from the game's other sounds.
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/menu.h"
#include "engine/audio/synth.h"
#include "engine/core/engine.h"

namespace gearbrawl::content {

namespace {

using namespace engine::synth;

// Writes notes as samples into a dry stereo pair and a mono send, which render then mixes with
// echo and reverb into one loop. The voices all go through add, which places them by start time,
// pan and level.
class DriveSong {
public:
    static constexpr float bpm = 132;
    static constexpr float beat = 60.0f / bpm;
    static constexpr int bars = 8;
    // 32 beats of 60 / 132 s each, about 14.55 s.
    static constexpr float loopSeconds = bars * 4 * beat;
    static constexpr float tailSeconds = 3;

    // `loop` counts frames; the result holds twice as many floats, left and right interleaved. The
    // buffers must have their size before writeBar runs, since add drops what falls past their
    // end.
    std::vector<float> render(int loop) {
        const int total = loop + frames(tailSeconds);
        dryL_.assign(total, 0);
        dryR_.assign(total, 0);
        send_.assign(total, 0);
        for (int bar = 0; bar < bars; ++bar) writeBar(bar);
        Reverb room(0.55f, 0.45f);
        std::vector<float> out(static_cast<std::size_t>(loop) * 2, 0.0f);
        // The echo of the arpeggio, dotted eighths, ping-ponged.
        const int d = frames(0.75f * beat);
        std::vector<float> echoL(total, 0), echoR(total, 0);
        for (int i = 0; i < total; ++i) {
            // Only the left line takes the send, and each line feeds the other `d` frames later: a
            // pluck repeats on the right at 0.38, then on the left at 0.38 * 0.38 = 0.14. Frames
            // must run upwards, as both lines read what this loop wrote earlier.
            float inL = send_[i] + (i >= d ? echoR[i - d] * 0.38f : 0);
            float inR = i >= d ? echoL[i - d] * 0.38f : 0;
            echoL[i] = inL;
            echoR[i] = inR;
            float wl, wr;
            room.process(send_[i] * 0.6f + echoL[i] * 0.3f, send_[i] * 0.6f + echoR[i] * 0.3f, wl, wr);
            // Folds the tail onto the start: frame loop + 5 adds to frame 5, so notes ringing over
            // the end carry on when the track comes round.
            int j = i % loop;
            out[j * 2] += dryL_[i] + echoL[i] * 0.22f + wl * 0.7f;
            out[j * 2 + 1] += dryR_[i] + echoR[i] * 0.22f + wr * 0.7f;
        }
        removeDcLoop(out, 2);
        normalize(out, 0.7f);
        return out;
    }

private:
    std::vector<float> dryL_, dryR_, send_;
    // Each clap and hat takes the next seed, so hits differ from one another while a new DriveSong
    // repeats the same sequence.
    std::uint32_t seed_ = 400;

    template <class Voice>
    void add(float at, float seconds, float pan, float level, float send, Voice&& voice) {
        int i0 = frames(at), n = frames(seconds);
        // Equal-power pan from -1 (left) to 1 (right): at 0 both gains are 0.707 of `level`. The
        // send ignores pan.
        float gl = std::cos((pan + 1) * pi / 4) * level, gr = std::sin((pan + 1) * pi / 4) * level;
        for (int k = 0; k < n && i0 + k < static_cast<int>(dryL_.size()); ++k) {
            // Voices keep oscillator phase and filter state between calls, so they must be called
            // once per frame, in order.
            float x = voice(static_cast<float>(k) / rate);
            dryL_[i0 + k] += x * gl;
            dryR_[i0 + k] += x * gr;
            send_[i0 + k] += x * level * send;
        }
    }

    void kick(float at) {
        Osc o;
        add(at, 0.4f, 0, 1.0f, 0.02f, [=](float t) mutable {
            // The pitch drops from 182 Hz towards 42 Hz, with about 94 Hz left after 22 ms; that
            // fall makes the thump.
            float f = 42 + 140 * std::exp(-t / 0.022f);
            return std::tanh(1.6f * o.sine(f) * hit(t, 0.001f, 0.14f));
        });
    }
    void clap(float at) {
        Noise n(seed_++);
        Biquad bp;
        bp.set(Biquad::bandpass, 1400, 0.9f);
        add(at, 0.3f, -0.1f, 0.55f, 0.4f, [=](float t) mutable {
            // Three quick slaps and a tail, as hands do.
            float env = hit(t, 0.001f, 0.006f) + hit(t - 0.011f, 0.001f, 0.006f) + hit(t - 0.022f, 0.001f, 0.09f);
            return bp(n.white()) * env * 1.6f;
        });
    }
    void hat(float at, float level) {
        Noise n(seed_++);
        Biquad hp;
        hp.set(Biquad::highpass, 8000, 0.7f);
        add(at, 0.06f, 0.35f, level, 0.05f, [=](float t) mutable { return hp(n.white()) * hit(t, 0.0005f, 0.018f); });
    }
    void bass(float at, float len, float midi) {
        Osc a, b;
        Biquad lp;
        float hz = midiToHz(midi);
        add(at, len, 0, 0.42f, 0, [=](float t) mutable {
            lp.set(Biquad::lowpass, 260 + 1400 * std::exp(-t / 0.06f), 1.4f);
            float x = 0.6f * a.saw(hz) + 0.4f * b.square(hz * 0.5f);
            return lp(x) * hit(t, 0.003f, 0.5f) * smoothstep(len, len - 0.02f, t);
        });
    }
    void pluck(float at, float midi, float pan) {
        Osc a, b;
        Biquad lp;
        float hz = midiToHz(midi);
        add(at, 0.35f, pan, 0.2f, 0.8f, [=](float t) mutable {
            lp.set(Biquad::lowpass, 900 + 4000 * std::exp(-t / 0.05f), 0.9f);
            return lp(0.5f * a.square(hz) + 0.5f * b.saw(hz * 1.003f)) * hit(t, 0.002f, 0.11f);
        });
    }
    void pad(float at, float len, float midi) {
        Osc a, b, c;
        Biquad lp;
        lp.set(Biquad::lowpass, 1600, 0.7f);
        float hz = midiToHz(midi);
        add(at, len + 0.3f, 0, 0.07f, 0.9f, [=](float t) mutable {
            // Fades out from len - 0.2 to len + 0.3, overlapping the 0.4 s fade-in of the next
            // bar's chord.
            float env = smoothstep(0, 0.4f, t) * smoothstep(len + 0.3f, len - 0.2f, t);
            return lp(a.saw(hz) + b.saw(hz * 1.006f) + c.saw(hz * 0.497f)) * env;
        });
    }

    void writeBar(int bar) {
        // A minor: Am, F, C, G, twice; the second half lifts the arpeggio an octave.
        static constexpr float roots[4] = {45, 41, 48, 43};
        static constexpr float chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}};
        int c = bar % 4;
        float t0 = bar * 4 * beat;
        for (int b = 0; b < 4; ++b) kick(t0 + b * beat);
        clap(t0 + 1 * beat);
        clap(t0 + 3 * beat);
        for (int s = 0; s < 16; ++s) hat(t0 + s * beat / 4, s % 4 == 2 ? 0.22f : 0.1f);
        // Off-beat bass eighths push against the kick.
        for (int e = 0; e < 8; ++e) bass(t0 + e * beat / 2, beat / 2 * 0.9f, roots[c] + (e == 7 ? 12 : 0));
        float lift = bar >= 4 ? 12 : 0;
        for (int s = 0; s < 16; ++s) {
            // A six-step figure, the chord and then the chord an octave up: bar 0 plays 57, 60,
            // 64, 69, 72, 76. Sixteen steps cut the third pass after four notes, and each bar
            // starts afresh.
            float note = chords[c][s % 3] + (s % 6 >= 3 ? 12 : 0) + lift;
            pluck(t0 + s * beat / 4, note, s % 2 ? 0.4f : -0.4f);
        }
        for (float n : chords[c]) pad(t0, 4 * beat, n);
    }
};

std::vector<float> startTrack(int frames) { return DriveSong().render(frames); }

// render folds at the frame count it is given while the bars follow `bpm`, so the length must stay
// DriveSong::loopSeconds, or the seam leaves the beat.
constexpr engine::ClipRecipe menuRecipes[] = {
    {"Music/StartTrack", DriveSong::loopSeconds, 2, true, &startTrack},
};

}  // namespace

// The recipes are registered even without an audio device, so the paths are known either way; only
// the preparing ahead is skipped. Registration must come first, as the loop below looks the clips
// up by path.
void registerMenuSounds(engine::Engine& engine) {
    engine::registerClips(engine.resources(), menuRecipes);
    auto* audio = engine.subsystem<engine::Audio>();
    if (!audio || !audio->hasDevice()) return;
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    for (const auto& r : menuRecipes) clips.push_back(engine.resources().find<engine::AudioClip>(r.path));
    audio->prepareInBackground(std::move(clips));
}

}  // namespace gearbrawl::content
