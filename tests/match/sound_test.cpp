// The arena's sounds in a headless match: they keep time by their clips' lengths, and nothing is
// synthesized, since no device hears them.
#include <gtest/gtest.h>

#include "match/arena_fixture.h"

namespace gearbrawl {
namespace {

using testing::Arena;
using testing::framesPerSecond;

TEST_F(Arena, AHeadlessDeathSoundsForTheExplosionsLengthWithoutSynthesizingAnything) {
    const int before = engine::clipsSynthesized();
    startMatch();
    auto* rules = get(names::gamemodeControl).getComponent<engine::AudioSource>();
    ASSERT_NE(rules, nullptr);
    ASSERT_TRUE(match().explode);
    ASSERT_FLOAT_EQ(match().explode->length(), 3.0f);
    destroy(1);
    EXPECT_TRUE(rules->isPlaying());
    runner.step(3 * framesPerSecond - 1);
    EXPECT_TRUE(rules->isPlaying()) << "ended before the explosion's 3 s";
    runner.step(1);
    EXPECT_FALSE(rules->isPlaying()) << "still sounding after the explosion's 3 s";
    EXPECT_EQ(engine::clipsSynthesized(), before);
    EXPECT_FALSE(match().explode->isMade());
}

}  // namespace
}  // namespace gearbrawl
