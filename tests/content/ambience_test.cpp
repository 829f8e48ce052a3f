// The arenas' ambient loops: clean, seamless where they wrap, and playing under each match, never
// under the arena choice's previews.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/names.h"
#include "content/arena_sounds.h"
#include "content/scenes.h"
#include "engine/audio/audio.h"
#include "engine/console/runner.h"
#include "engine/render/renderer.h"

namespace gearbrawl::content {
namespace {

// Judges the ambient loops in two ways: as raw samples made straight from each recipe, and as the
// sound source found in a loaded scene. The sample test needs no engine. The scene test loads one
// arena per headless runner, steps a single frame, then inspects the object named "Ambience". The
// arena choice scene must hold no such object.
TEST(ArenaAmbience, LoopsAreCleanAndWrapWithoutASeam) {
    for (const auto& r : ambienceRecipes()) {
        SCOPED_TRACE(std::string(r.path));
        ASSERT_TRUE(r.loops);
        std::vector<float> s = r.make(r.frames());
        // Samples are interleaved, so the buffer holds one value per channel for each frame: 1,000
        // frames of two channels make 2,000 values.
        ASSERT_EQ(s.size(), static_cast<std::size_t>(r.frames()) * r.channels);
        double peak = 0, sum = 0, sq = 0, maxStep = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            ASSERT_TRUE(std::isfinite(s[i]));
            peak = std::max(peak, double(std::abs(s[i])));
            sum += s[i];
            sq += double(s[i]) * s[i];
            if (i > 0) maxStep = std::max(maxStep, double(std::abs(s[i] - s[i - 1])));
        }
        // Three bounds on level: the peak stays short of full scale, the mean sits near zero so
        // the loop carries no constant offset, and the root mean square rules out silence.
        EXPECT_LT(peak, 0.95);
        EXPECT_LT(std::abs(sum / s.size()), 0.002);
        EXPECT_GT(std::sqrt(sq / s.size()), 0.03);
        // On wrapping, the last sample is followed by the first, so that jump may be no larger
        // than the largest found inside the clip. With a largest step of 0.04, ends at 0.01 and
        // -0.02 pass, being 0.03 apart.
        EXPECT_LE(std::abs(s.front() - s.back()), maxStep);
    }
}

TEST(ArenaAmbience, EachNewArenaPlaysItsLoopAndThePreviewsNone) {
    struct Case {
        const char* arena;
        std::string_view clip;
    } cases[] = {{"Oil Slick", ambience::refinery},
                 {"Pyramid Panic", ambience::desertWind},
                 {"Stranded Island", ambience::surf}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arena);
        engine::HeadlessRunner runner;
        engine::rendererOf(runner.engine());
        engine::installAudio(runner.engine(), true);
        registerScenes(runner.engine());
        ASSERT_TRUE(runner.engine().loadSceneNow(c.arena));
        runner.step(1);
        auto* source = runner.scene().find("Ambience")->getComponent<engine::AudioSource>();
        ASSERT_NE(source, nullptr);
        ASSERT_TRUE(source->clip);
        EXPECT_EQ(source->clip->name, c.clip);
        EXPECT_TRUE(source->loop);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(source->spatialBlend, 0);
    }
    // A fresh runner, so nothing from the arenas above can be found here. Audio is not installed
    // because only the object's absence is tested.
    engine::HeadlessRunner runner;
    engine::rendererOf(runner.engine());
    registerScenes(runner.engine());
    ASSERT_TRUE(runner.engine().loadSceneNow("Arena Choice"));
    EXPECT_TRUE(runner.scene().findAllNamed("Ambience").empty());
}

}  // namespace
}  // namespace gearbrawl::content
