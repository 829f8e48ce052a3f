// The game's sounds: registered with their lengths and not made until played aloud; once made,
// exactly that long, clean, and seamless where they loop.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "content/scenes.h"
#include "content/sounds.h"
#include "engine/audio/audio.h"

namespace gearbrawl::content {
namespace {

using engine::AudioClip;

TEST(GameSounds, TheSceneTableRegistersEveryRecipeAtItsLengthWithoutSynthesizingAny) {
    engine::Engine e;
    engine::installAudio(e, true);
    const int before = engine::clipsSynthesized();
    registerScenes(e);
    ASSERT_FALSE(soundRecipes().empty());
    for (const auto& r : soundRecipes()) {
        SCOPED_TRACE(std::string(r.path));
        auto c = e.resources().find<AudioClip>(r.path);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->name, r.path);
        EXPECT_GT(c->length(), 0.05f);
        EXPECT_EQ(c->frames(), r.frames());
        EXPECT_EQ(c->channels(), r.channels);
        EXPECT_FLOAT_EQ(c->length(), static_cast<float>(c->frames()) / c->sampleRate());
    }
    EXPECT_FLOAT_EQ(e.resources().find<AudioClip>("Sounds/Explosion")->length(), 3.0f);
    EXPECT_FLOAT_EQ(e.resources().find<AudioClip>("Music/MenuLoop")->length(), 16.0f);
    EXPECT_TRUE(e.resources().find<engine::AudioMixer>("Audio/Mixer"));
    EXPECT_EQ(engine::clipsSynthesized(), before);
}

TEST(GameSounds, WithADeviceOpenEverySoundIsMadeInTheBackgroundOnce) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // a real device that plays into nothing
    engine::Engine e;
    ASSERT_TRUE(engine::Audio::of(e).openDevice());
    const int before = engine::clipsSynthesized();
    registerSounds(e);
    auto allMade = [&] {
        for (const auto& r : soundRecipes())
            if (!e.resources().find<AudioClip>(r.path)->isMade()) return false;
        return true;
    };
    for (int i = 0; i < 2000 && !allMade(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(allMade());
    EXPECT_EQ(engine::clipsSynthesized(), before + static_cast<int>(soundRecipes().size()));
}

// Each recipe's raw output, straight from its synthesis (the clip store would hide a wrong size).
const std::vector<std::vector<float>>& madeSounds() {
    static const std::vector<std::vector<float>> made = [] {
        std::vector<std::vector<float>> all;
        for (const auto& r : soundRecipes()) all.push_back(r.make(r.frames()));
        return all;
    }();
    return made;
}

TEST(SynthesizedSounds, LastExactlyAsLongAsTheirRecipeSays) {
    for (std::size_t i = 0; i < soundRecipes().size(); ++i) {
        const auto& r = soundRecipes()[i];
        EXPECT_EQ(madeSounds()[i].size(), static_cast<std::size_t>(r.frames()) * r.channels) << r.path;
    }
}

// No clipping, no offset, not silent, clean ends and seamless loops.
TEST(SynthesizedSounds, AreCleanAndLoopWithoutASeam) {
    for (std::size_t i = 0; i < soundRecipes().size(); ++i) {
        const auto& r = soundRecipes()[i];
        SCOPED_TRACE(std::string(r.path));
        const std::vector<float>& s = madeSounds()[i];
        const int ch = r.channels, n = static_cast<int>(s.size()) / ch;
        ASSERT_GT(n, 1);
        double peak = 0, sum = 0, sq = 0, maxStep = 0;
        for (float x : s) {
            peak = std::max(peak, double(std::abs(x)));
            sum += x;
            sq += double(x) * x;
        }
        for (int f = 1; f < n; ++f)
            for (int k = 0; k < ch; ++k) maxStep = std::max(maxStep, double(std::abs(s[f * ch + k] - s[(f - 1) * ch + k])));
        EXPECT_LT(peak, 0.95);
        EXPECT_LT(std::abs(sum / s.size()), 0.002);
        EXPECT_GT(std::sqrt(sq / s.size()), 0.03);
        for (int k = 0; k < ch; ++k) {
            float first = s[k], last = s[(n - 1) * ch + k];
            if (r.loops) {
                // Wrapping from the last sample to the first is no bigger a step than any inside.
                EXPECT_LE(std::abs(first - last), maxStep);
            } else {
                EXPECT_LT(std::abs(first), 1e-3);
                EXPECT_LT(std::abs(last), 1e-3);
            }
        }
    }
}

}  // namespace
}  // namespace gearbrawl::content
