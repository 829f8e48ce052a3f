// The launchers' sounds: registered with the weapon templates at their lengths without being
// made, and once made exactly that long, clean, and seamless where they loop.
#include "content/sounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/weapons.h"
#include "content/weapons/launcher_sounds.h"
#include "engine/audio/audio.h"

namespace gearbrawl::content {
namespace {

using weapons::launcherSoundRecipes;

TEST(LauncherSoundRecipes, AreRegisteredWithTheTemplatesAtTheirLengthsWithoutBeingMade) {
    engine::Engine e;
    engine::installAudio(e, true);
    // The counter is not tied to this engine, so the test compares it before and after instead of
    // expecting zero.
    const int before = engine::clipsSynthesized();
    registerSounds(e);
    registerWeaponTemplates(e);
    for (const auto& r : launcherSoundRecipes()) {
        SCOPED_TRACE(std::string(r.path));
        auto c = e.resources().find<engine::AudioClip>(r.path);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->frames(), r.frames());
        EXPECT_FALSE(c->isMade());
    }
    EXPECT_EQ(engine::clipsSynthesized(), before);
}

// The spent missile lingers for its own clip, so its blast must fit inside it.
TEST(LauncherSoundRecipes, TheMissilesOwnClipOutlastsItsBlast) {
    // Both start at zero so that a missing recipe fails: without the blast the first check fails,
    // and without the motor the second does.
    double motor = 0, blast = 0;
    for (const auto& r : launcherSoundRecipes()) {
        if (r.path == "Sounds/MissileMotor") motor = r.seconds;
        if (r.path == "Sounds/MissileBlast") blast = r.seconds;
    }
    EXPECT_GT(blast, 0);
    EXPECT_GE(motor, blast);
}

TEST(LauncherSoundRecipes, AreExactlyAsLongCleanAndLoopWithoutASeam) {
    for (const auto& r : launcherSoundRecipes()) {
        SCOPED_TRACE(std::string(r.path));
        const std::vector<float> s = r.make(r.frames());
        // A frame holds one sample per channel, so 100 frames in two channels make 200 samples.
        ASSERT_EQ(s.size(), static_cast<std::size_t>(r.frames()) * r.channels);
        double peak = 0, sum = 0, sq = 0, maxStep = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            peak = std::max(peak, double(std::abs(s[i])));
            sum += s[i];
            sq += double(s[i]) * s[i];
            if (i > 0) maxStep = std::max(maxStep, double(std::abs(s[i] - s[i - 1])));
        }
        EXPECT_LT(peak, 0.95);
        // The mean is the clip's constant offset from silence, which has to stay close to zero.
        EXPECT_LT(std::abs(sum / s.size()), 0.002);
        // Root mean square measures loudness over the whole clip: a steady sine peaking at 0.05
        // gives about 0.035 and passes, one peaking at 0.04 gives about 0.028 and fails.
        EXPECT_GT(std::sqrt(sq / s.size()), 0.03) << "too quiet to hear over the match";
        if (r.loops) {
            // Looping jumps from the last sample to the first, so that jump may not exceed the
            // largest step already inside the clip.
            EXPECT_LE(std::abs(s.front() - s.back()), maxStep);
        } else {
            // A clip played once has to begin and end almost at silence, or its edges would click.
            EXPECT_LT(std::abs(s.front()), 1e-3);
            EXPECT_LT(std::abs(s.back()), 1e-3);
        }
    }
}

}  // namespace
}  // namespace gearbrawl::content
