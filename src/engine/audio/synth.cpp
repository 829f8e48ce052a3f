// The synthesizer's finishing steps (offset removal, fades, loop folding, normalizing) and WAV output.
#include "engine/audio/synth.h"

#include "engine/platform/files.h"

namespace gearbrawl::engine::synth {

// Samples are interleaved, so each pass starts at its channel's index and steps by `channels`,
// with its own filter state starting from zero. Each output is the change in input plus most of
// the previous output, so a constant level dies away. `x1` has to take the input before `s[i]` is
// overwritten.
void removeDc(std::vector<float>& s, int channels) {
    for (int c = 0; c < channels; ++c) {
        float r = 1.0f - twoPi * 15.0f / rate, x1 = 0, y1 = 0;
        for (std::size_t i = c; i < s.size(); i += channels) {
            float y = s[i] - x1 + r * y1;
            x1 = s[i];
            y1 = y;
            s[i] = y;
        }
    }
}

void removeDcLoop(std::vector<float>& s, int channels) {
    for (int c = 0; c < channels; ++c) {
        double sum = 0;
        std::size_t count = 0;
        // Summing in double keeps small samples from being lost against a large running total.
        // `count` stays 0 for an empty buffer, which then skips the division.
        for (std::size_t i = c; i < s.size(); i += channels, ++count) sum += s[i];
        float mean = count ? static_cast<float>(sum / count) : 0.0f;
        for (std::size_t i = c; i < s.size(); i += channels) s[i] -= mean;
    }
}

void normalize(std::vector<float>& s, float peak) {
    float m = 0;
    for (float x : s) m = std::max(m, std::abs(x));
    // A silent or nearly silent buffer stays as it is instead of being divided by almost zero.
    // Otherwise the largest magnitude lands on `peak`: with m = 0.4 and peak = 0.8 every sample
    // doubles.
    if (m > 1e-9f)
        for (float& x : s) x *= peak / m;
}

void fadeEnds(std::vector<float>& s, float seconds) {
    int n = static_cast<int>(s.size());
    // Both ramps are limited to the buffer, so on a very short sound they overlap and multiply. An
    // empty buffer runs neither loop and never divides by zero.
    int in = std::min(n, frames(0.001));
    for (int i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / in;
    int out = std::min(n, frames(seconds));
    for (int i = 0; i < out; ++i) {
        float t = static_cast<float>(i) / out;
        // Counts back from the last sample, which gets t = 0 and so exact silence. The curve is
        // squared: halfway through the fade the gain is 0.25.
        s[n - 1 - i] *= t * t;
    }
}

std::vector<float> foldLoop(const std::vector<float>& a, int length, int overlap, bool equalPower) {
    // `length` is clamped first because the room left for `overlap` depends on it; together they
    // keep a[length + i] in range. With 1000 frames, length 900 and overlap 200, the overlap
    // becomes 100.
    length = std::clamp(length, 0, static_cast<int>(a.size()));
    overlap = std::clamp(overlap, 0, static_cast<int>(a.size()) - length);
    std::vector<float> out(a.begin(), a.begin() + length);
    // At i = 0 the output is a[length], the sample that followed a[length - 1] in the render, so
    // the jump from end to start is continuous. The weights then move over to the sound's own
    // beginning.
    for (int i = 0; i < overlap && i < length; ++i) {
        float t = static_cast<float>(i) / overlap;
        float wNew = equalPower ? std::sin(t * pi / 2) : t;
        float wOld = equalPower ? std::cos(t * pi / 2) : 1 - t;
        out[i] = a[i] * wNew + a[length + i] * wOld;
    }
    return out;
}

std::vector<float> finishOneShot(std::vector<float> dry, float wet, float room, float peak, float fadeOut) {
    if (wet > 0) {
        Reverb rv(room, 0.3f);
        for (float& x : dry) {
            float l, r;
            rv.process(x, x, l, r);
            x = x + wet * l;
        }
    }
    // The order matters: the filter would disturb ends already faded to zero, and both it and the
    // fades change the peak, so normalizing comes last. Scaling leaves the silent ends at zero.
    removeDc(dry, 1);
    fadeEnds(dry, fadeOut);
    normalize(dry, peak);
    return dry;
}

bool writeWav(const AudioClip& clip, const std::string& path) {
    // For a clip made from a recipe this can run the synthesis on the calling thread, or wait for
    // one under way.
    std::span<const float> samples = clip.samples();
    std::vector<std::uint8_t> bytes;
    bytes.reserve(44 + samples.size() * 2);
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(t[i]));
    };
    std::uint32_t data = static_cast<std::uint32_t>(samples.size() * 2);
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes, hence 36 plus
    // the data.
    u32(36 + data);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(clip.channels()));
    u32(static_cast<std::uint32_t>(clip.sampleRate()));
    u32(static_cast<std::uint32_t>(clip.sampleRate() * clip.channels() * 2));
    u16(static_cast<std::uint16_t>(clip.channels() * 2));
    u16(16);
    tag("data");
    u32(data);
    // Clamping first keeps the scaled value within -32767 to 32767, so the narrowing to 16 bits
    // cannot wrap.
    for (float x : samples) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767))));
    return files::writeFileAtomic(path, bytes);
}

}  // namespace gearbrawl::engine::synth
