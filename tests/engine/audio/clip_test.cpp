// Clips made from recipes: exact lengths before synthesis, one synthesis per process, none for a
// run that plays nothing aloud, and the mix picking a voice up once its clip exists.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/log.h"

namespace gearbrawl::engine {
namespace {

// A steady level, so the mix is easy to read. The store keys on the path as well, so every test
// names its own recipes and sees them synthesized afresh.
std::vector<float> level(int frames) { return std::vector<float>(static_cast<std::size_t>(frames), 0.25f); }
std::vector<float> stereoLevel(int frames) { return std::vector<float>(static_cast<std::size_t>(frames) * 2, 0.25f); }
// Slow enough that several first uses overlap.
std::vector<float> slowLevel(int frames) {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    return level(frames);
}
// Each sample tells where in the clip it is.
std::vector<float> ramp(int frames) {
    std::vector<float> s(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) s[i] = static_cast<float>(i) / frames;
    return s;
}
std::vector<float> halfTooShort(int frames) { return level(frames / 2); }
std::vector<float> twiceTooLong(int frames) { return level(frames * 2); }

TEST(ClipRecipes, LengthIsExactBeforeAnythingIsSynthesizedAndStaysSo) {
    struct Row {
        const char* name;
        ClipRecipe recipe;
        int frames;
    };
    const Row rows[] = {
        {"a tenth of a second", {"Test/Length/Tenth", 0.1, 1, false, &level}, 4410},
        {"a stereo loop counts frames, not samples", {"Test/Length/Stereo", 16.0, 2, true, &stereoLevel}, 705600},
        {"a length between frames rounds to the nearest", {"Test/Length/Odd", 0.07, 1, false, &level}, 3087},
        {"a length given in float seconds", {"Test/Length/Float", 0.9f, 1, false, &level}, 39690},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const int before = clipsSynthesized();
        auto clip = AudioClip::fromRecipe(r.recipe);
        EXPECT_EQ(clip->frames(), r.frames);
        EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(r.frames) / Audio::outputRate);
        EXPECT_FALSE(clip->isMade());
        EXPECT_EQ(clipsSynthesized(), before) << "knowing the length synthesized the clip";

        EXPECT_EQ(clip->samples().size(), static_cast<std::size_t>(r.frames) * r.recipe.channels);
        EXPECT_EQ(clip->frames(), r.frames);
        EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(r.frames) / Audio::outputRate);
        EXPECT_EQ(clipsSynthesized(), before + 1);
    }
}

TEST(ClipRecipes, AreSynthesizedOncePerProcessHoweverManyEnginesUseThem) {
    const ClipRecipe recipes[] = {{"Test/Once/Shared", 0.2, 1, false, &level}};
    const int before = clipsSynthesized();
    const float* first = nullptr;
    for (int round = 0; round < 3; ++round) {
        Engine e;
        registerClips(e.resources(), recipes);
        auto clip = e.resources().find<AudioClip>("Test/Once/Shared");
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name, "Test/Once/Shared");
        const float* data = clip->samples().data();
        if (!first) first = data;
        EXPECT_EQ(data, first) << "engine " << round << " has samples of its own";
    }
    EXPECT_EQ(clipsSynthesized(), before + 1);
}

TEST(ClipRecipes, FirstUsesOnSeveralThreadsAtOnceShareOneSynthesis) {
    const ClipRecipe recipe{"Test/Once/Threads", 0.2, 1, false, &slowLevel};
    auto clip = AudioClip::fromRecipe(recipe);
    const int before = clipsSynthesized();
    std::vector<const float*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            if (i % 2) clip->prepare();  // half start it on the worker, half make it themselves
            seen[i] = clip->samples().data();
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(clipsSynthesized(), before + 1);
    for (const float* p : seen) EXPECT_EQ(p, seen[0]);
    EXPECT_EQ(clip->samples().size(), 8820u);
}

TEST(ClipRecipes, AMakeOfTheWrongSizeIsCutOrPaddedToTheAnnouncedLength) {
    const ClipRecipe rows[] = {{"Test/Wrong/Short", 0.1, 1, false, &halfTooShort},
                               {"Test/Wrong/Long", 0.1, 1, false, &twiceTooLong}};
    for (const ClipRecipe& r : rows) {
        SCOPED_TRACE(std::string(r.path));
        log::Capture logs;
        auto clip = AudioClip::fromRecipe(r);
        auto samples = clip->samples();
        EXPECT_EQ(samples.size(), 4410u);
        EXPECT_FLOAT_EQ(clip->length(), 0.1f);
        EXPECT_TRUE(logs.contains("cut or padded", LogLevel::error));
        EXPECT_FLOAT_EQ(samples.front(), 0.25f);
    }
}

TEST(ClipRecipes, AnInvalidRecipeGivesASilentEmptyClipAndSaysWhy) {
    struct Row {
        const char* name;
        ClipRecipe recipe;
        const char* says;
    };
    const Row rows[] = {
        {"no synthesis", {"Test/Bad/NoMake", 1.0, 1, false, nullptr}, "no synthesis"},
        {"three channels", {"Test/Bad/Channels", 1.0, 3, false, &level}, "3 channels"},
        {"no length", {"Test/Bad/Zero", 0.0, 1, false, &level}, "length"},
        {"a negative length", {"Test/Bad/Negative", -2.0, 1, false, &level}, "length"},
        {"a length that is not a number", {"Test/Bad/NaN", std::nan(""), 1, false, &level}, "length"},
        {"an hour-long clip", {"Test/Bad/Huge", 3600.0, 1, false, &level}, "length"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        log::Capture logs;
        const int before = clipsSynthesized();
        auto clip = AudioClip::fromRecipe(r.recipe);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name, r.recipe.path);
        EXPECT_EQ(clip->frames(), 0);
        EXPECT_EQ(clip->length(), 0.0f);
        EXPECT_TRUE(clip->samples().empty());
        EXPECT_TRUE(logs.contains(r.says, LogLevel::error));
        EXPECT_EQ(clipsSynthesized(), before);
    }
}

// Each test gets recipes of its own (named after it), since the store keeps what it made for the
// rest of the process.
struct RecipeAudio : ::testing::Test {
    Engine e;
    Audio& audio = installAudio(e, true);
    const std::string prefix =
        std::string("Test/") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
    const std::string paths[3] = {prefix + "Long", prefix + "Shot", prefix + "Ramp"};

    void SetUp() override {
        const ClipRecipe recipes[] = {{paths[0], 0.5, 1, false, &level},
                                      {paths[1], 0.3, 1, false, &level},
                                      {paths[2], 0.5, 1, false, &ramp}};
        registerClips(e.resources(), recipes);
    }

    // "Long" (0.5 s), "Shot" (0.3 s) or "Ramp" (0.5 s).
    std::shared_ptr<AudioClip> clip(std::string_view name) { return e.resources().find<AudioClip>(prefix + std::string(name)); }
    AudioSource& source(std::string_view name) {
        auto& s = e.scene().createObject("Speaker").addComponent<AudioSource>();
        s.clip = clip(name);
        return s;
    }
};

using SilentRun = RecipeAudio;

// Headless runs play their sounds to nobody: sources keep time by the recipe's length alone.
TEST_F(SilentRun, PlaysClipsForTheirExactLengthWithoutSynthesizingThem) {
    ASSERT_FALSE(audio.hasDevice());
    const int before = clipsSynthesized();
    AudioSource& music = source("Long");
    AudioSource& shots = source("Long");
    music.play();
    shots.playOneShot(clip("Shot"));
    e.stepFrames(14);  // 0.28 s
    EXPECT_TRUE(shots.isPlaying());
    e.stepFrames(1);  // 0.3 s: the one-shot's end
    EXPECT_FALSE(shots.isPlaying());
    e.stepFrames(9);  // 0.48 s
    EXPECT_TRUE(music.isPlaying());
    e.stepFrames(1);  // 0.5 s
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(clipsSynthesized(), before);
    EXPECT_FALSE(clip("Long")->isMade());
    EXPECT_FALSE(clip("Shot")->isMade());
}

using MixedRun = RecipeAudio;

TEST_F(MixedRun, AVoiceJoinsTheMixAtTheGamesPlayheadOnceItsClipIsSynthesized) {
    AudioSource& s = source("Ramp");
    s.play();
    e.stepFrames(1);
    std::vector<float> out(512 * 2);
    audio.mix(out);  // the first buffer finds no samples yet and asks for them
    for (float x : out) ASSERT_EQ(x, 0.0f);
    for (int i = 0; i < 400 && !s.clip->isMade(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(s.clip->isMade()) << "the mix never asked for the samples";
    e.stepFrames(10);   // the game has published the playhead at 0.2 s by now
    audio.mix(out);
    const float at = 0.2f / 0.5f;  // the ramp's value 0.2 s into its 0.5 s
    EXPECT_NEAR(out[0], at, 1e-3f);
    EXPECT_NEAR(out[1], at, 1e-3f);
    EXPECT_NEAR(out[200], at + 100.0f / 22050, 1e-3f);
}

using Preparing = RecipeAudio;

TEST_F(Preparing, InTheBackgroundMakesEachClipOnceAndAPlayAfterMakesNoMore) {
    const int before = clipsSynthesized();
    audio.prepareInBackground({clip("Long"), clip("Shot"), clip("Long"), nullptr});
    for (int i = 0; i < 400 && !(clip("Long")->isMade() && clip("Shot")->isMade()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(clip("Long")->isMade());
    EXPECT_TRUE(clip("Shot")->isMade());
    EXPECT_FALSE(clip("Ramp")->isMade());
    source("Long").play();
    e.stepFrames(1);
    EXPECT_EQ(clipsSynthesized(), before + 2);
}

using DeviceRun = RecipeAudio;

TEST_F(DeviceRun, AFirstPlayAloudSynthesizesTheClipOnceAndOpeningTheDeviceNothing) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // a real device that plays into nothing
    ASSERT_TRUE(audio.openDevice());
    const int before = clipsSynthesized();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the device mixes a few buffers
    EXPECT_EQ(clipsSynthesized(), before);
    EXPECT_FALSE(clip("Long")->isMade());

    AudioSource& s = source("Long");
    s.play();  // no frame has run yet: only the play itself can have started the worker
    for (int i = 0; i < 400 && !s.clip->isMade(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(s.clip->isMade());
    EXPECT_EQ(clipsSynthesized(), before + 1);
    source("Long").play();
    s.play();
    e.stepFrames(3);
    EXPECT_EQ(clipsSynthesized(), before + 1);
    EXPECT_FALSE(clip("Shot")->isMade());
}

}  // namespace
}  // namespace gearbrawl::engine
