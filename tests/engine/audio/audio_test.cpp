// Audio: mixer snapshots and exposed parameters, clip lengths headless, sources and the mix itself.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/audio/audio.h"
#include "engine/core/log.h"

namespace gearbrawl::engine {
namespace {

// A clip of a steady 440 Hz sine, so levels in the mix are easy to read.
std::shared_ptr<AudioClip> tone(float seconds, float amplitude = 0.5f) {
    // One mono channel at 44100 samples a second. A full-scale source gives an RMS of amplitude /
    // sqrt(2), so the default 0.5 measures about 0.354.
    constexpr int rate = 44100;
    std::vector<float> samples;
    int n = static_cast<int>(seconds * rate);
    for (int i = 0; i < n; ++i) samples.push_back(amplitude * std::sin(2 * std::numbers::pi_v<float> * 440.0f * i / rate));
    return std::make_shared<AudioClip>("Test/Tone", std::move(samples), 1, rate);
}

// Holds sums of squares while mixLevels runs and root mean squares once it returns.
struct Channels {
    double left = 0, right = 0;
};
// RMS of each channel over `frames` frames of the mix.
Channels mixLevels(Audio& audio, int frames = 4410) {
    // The mix is interleaved stereo, left sample first, so a buffer needs two floats a frame. The
    // default 4410 frames are 0.1 s, exactly 44 cycles of the 440 Hz tone, which keeps the RMS
    // independent of the phase the buffer starts at.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    audio.mix(out);  // the first buffer ramps gains in; measure the second
    audio.mix(out);
    Channels c;
    for (int i = 0; i < frames; ++i) {
        c.left += out[i * 2] * out[i * 2];
        c.right += out[i * 2 + 1] * out[i * 2 + 1];
    }
    c.left = std::sqrt(c.left / frames);
    c.right = std::sqrt(c.right / frames);
    return c;
}

// Member order matters: audio and mixer are references reached through e, so the engine has to be
// declared, and thus built, before them.
struct AudioFixture : ::testing::Test {
    Engine e;
    Audio& audio = Audio::of(e);
    AudioMixer& mixer = audio.mixer();

    // Makes a new object for each call, so several sources can play side by side. The clip may be
    // null for a source that only plays one-shots.
    AudioSource& source(std::shared_ptr<AudioClip> clip, AudioGroup group = AudioGroup::effects) {
        auto& s = e.scene().createObject("Speaker").addComponent<AudioSource>();
        s.clip = std::move(clip);
        s.group = group;
        return s;
    }
};

using MixerSnapshots = AudioFixture;

TEST_F(MixerSnapshots, TransitionMovesGroupLevelsLinearlyInDecibelsOverItsTime) {
    mixer.addSnapshot({"Quiet", 0, -40, -10});
    ASSERT_TRUE(mixer.transitionTo("Quiet", 1.0f));
    struct Mark {
        // Counted from the previous mark, not from the start: the marks fall at 10, 25, 50 and 75
        // frames, or 0.2, 0.5, 1 and 1.5 s. The last one lies past the end of the transition and
        // checks that the levels hold there.
        int frames;
        float music, effects;
    };
    // 0.02 s a frame: 10 frames is a fifth of the way.
    for (Mark m : {Mark{10, -8, -2}, Mark{15, -20, -5}, Mark{25, -40, -10}, Mark{25, -40, -10}}) {
        e.stepFrames(m.frames);
        EXPECT_NEAR(mixer.levelDb(AudioGroup::music), m.music, 1e-3f);
        EXPECT_NEAR(mixer.levelDb(AudioGroup::effects), m.effects, 1e-3f);
    }
    EXPECT_FALSE(mixer.inTransition());
    EXPECT_EQ(mixer.currentSnapshot(), "Quiet");
}

TEST_F(MixerSnapshots, ANewTransitionStartsFromWhereTheLevelsAreNow) {
    mixer.transitionTo("Music Down", 1.0f);  // music 0 -> -24 dB
    e.stepFrames(25);
    ASSERT_NEAR(mixer.levelDb(AudioGroup::music), -12, 1e-3f);
    mixer.transitionTo("Music Up", 0.5f);  // -12 -> 0 over 0.5 s
    e.stepFrames(10);
    // 10 frames are 0.2 s, 40% of the fade: -12 + 0.4 * 12 = -7.2. A fade that began at the old
    // target of -24 would read -14.4 here.
    EXPECT_NEAR(mixer.levelDb(AudioGroup::music), -7.2f, 1e-3f);
    e.stepFrames(15);
    EXPECT_NEAR(mixer.levelDb(AudioGroup::music), 0, 1e-3f);
}

TEST_F(MixerSnapshots, ZeroTimeJumpsAndAnUnknownSnapshotChangesNothing) {
    EXPECT_TRUE(mixer.transitionTo("Music Down", 0));
    // No frame is stepped before this check, so a zero-time transition has to apply inside the
    // call itself.
    EXPECT_FLOAT_EQ(mixer.levelDb(AudioGroup::music), -24);
    log::Capture logs;
    EXPECT_FALSE(mixer.transitionTo("Nope", 1));
    EXPECT_TRUE(logs.contains("Nope", LogLevel::warning));
    EXPECT_FLOAT_EQ(mixer.levelDb(AudioGroup::music), -24);
}

TEST_F(MixerSnapshots, FadesRunOnTheWallClockWhileTheGameIsPaused) {
    e.clock().setTimeScale(0);
    mixer.transitionTo("Music Down", 0.5f);
    // 25 frames still add up to 0.5 s of unscaled time, enough to finish the fade. On scaled time
    // the level would stay at 0.
    e.stepFrames(25);
    EXPECT_NEAR(mixer.levelDb(AudioGroup::music), -24, 1e-3f);
}

using MixerParameters = AudioFixture;

TEST_F(MixerParameters, SlidersAndSnapshotsAddUpAndNeitherUndoesTheOther) {
    // The expected level of a group is the snapshot's level plus the slider's, in decibels: music
    // under "Music Down" with the slider at -10 is -24 - 10 = -34. Effects stay at the slider's
    // -5, since that snapshot leaves them at 0.
    struct Case {
        const char* rule;
        const char* snapshot;
        float musicVol, sfxVol;
        float music, effects;
    };
    const Case cases[] = {
        {"parameters alone set the levels", "Music Up", -10, -5, -10, -5},
        {"a fade-down lowers music below the slider", "Music Down", -10, -5, -34, -5},
        {"values pass unchanged, even past the usual range", "Music Up", 6, -100, 6, -100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        mixer.transitionTo(c.snapshot, 0);
        EXPECT_TRUE(mixer.setFloat("musicVol", c.musicVol));
        EXPECT_TRUE(mixer.setFloat("sfxVol", c.sfxVol));
        // Reads back the slider's own value, not the sum: in the second case it is -10 while the
        // level is -34.
        EXPECT_FLOAT_EQ(mixer.getFloat("musicVol"), c.musicVol);
        EXPECT_FLOAT_EQ(mixer.getFloat("sfxVol"), c.sfxVol);
        EXPECT_FLOAT_EQ(mixer.levelDb(AudioGroup::music), c.music);
        EXPECT_FLOAT_EQ(mixer.levelDb(AudioGroup::effects), c.effects);
    }
    // Relies on the last case leaving sfxVol at -100. The plain decibel formula would give
    // 0.00001, which this comparison rejects, so the gain has to reach true zero.
    EXPECT_FLOAT_EQ(mixer.gain(AudioGroup::effects), 0.0f);  // -100 dB is silence
    log::Capture logs;
    EXPECT_FALSE(mixer.setFloat("masterVol", 0));
    // NaN marks an unknown parameter, because 0 would be a valid level in decibels.
    EXPECT_TRUE(std::isnan(mixer.getFloat("masterVol")));
}

TEST_F(MixerParameters, TheSliderSurvivesAFadeAndTheFadeSurvivesTheSlider) {
    mixer.setFloat("musicVol", -6);
    mixer.transitionTo("Music Down", 1);
    e.stepFrames(50);
    EXPECT_NEAR(mixer.levelDb(AudioGroup::music), -30, 1e-4f);
    mixer.setFloat("musicVol", 0);  // the person moves the slider after the fade
    EXPECT_NEAR(mixer.levelDb(AudioGroup::music), -24, 1e-4f);
    mixer.transitionTo("Music Up", 1);
    e.stepFrames(50);
    EXPECT_FLOAT_EQ(mixer.getFloat("musicVol"), 0);
    EXPECT_NEAR(mixer.levelDb(AudioGroup::music), 0, 1e-4f);
}

TEST_F(MixerParameters, GroupLevelsReachTheMixedSound) {
    auto& music = source(tone(2), AudioGroup::music);
    music.loop = true;
    music.play();
    e.stepFrames(1);
    double full = mixLevels(audio).left;
    // Guards the ratios below, which mean nothing if the reference is near silence. The tone
    // should measure about 0.354.
    ASSERT_GT(full, 0.3);
    mixer.setFloat("musicVol", -20);
    e.stepFrames(1);
    EXPECT_NEAR(mixLevels(audio).left / full, 0.1, 0.01);
    mixer.setFloat("sfxVol", -80);  // the other group does not touch music
    e.stepFrames(1);
    EXPECT_NEAR(mixLevels(audio).left / full, 0.1, 0.01);
    mixer.transitionTo("Music Down", 0);
    e.stepFrames(1);
    // The slider's -20 and the snapshot's -24 add to -44 dB, a ratio of about 0.0063.
    EXPECT_NEAR(mixLevels(audio).left / full, std::pow(10.0, -44 / 20.0), 0.002);
}

using Sources = AudioFixture;

TEST_F(Sources, AClipPlaysForItsLengthAndPlayRestartsIt) {
    auto& s = source(tone(0.5f));
    s.play();
    e.stepFrames(20);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.4f, 1e-4f);
    s.play();  // from the beginning
    EXPECT_EQ(s.time(), 0.0f);
    // 24 frames are 0.48 s, just short of the 0.5 s clip, and the next frame ends it. Without the
    // restart it would have ended after 5.
    e.stepFrames(24);
    EXPECT_TRUE(s.isPlaying());
    e.stepFrames(1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(Sources, TheConsoleReadsWhetherASourcePlaysAndWhere) {
    auto& s = source(tone(2.0f));
    // Calls an operation by name with no arguments and returns the text it writes, so the checks
    // below compare strings.
    auto ask = [&](std::string_view op) {
        std::string out;
        s.type().operation(op)->call(s, {}, FieldContext{&e.scene()}, &out);
        return out;
    };
    EXPECT_EQ(ask("isPlaying"), "false");
    s.play();
    e.stepFrames(25);
    EXPECT_EQ(ask("isPlaying"), "true");
    EXPECT_EQ(ask("time"), "0.5");
}

TEST_F(Sources, StopCutsTheClipAndEveryOneShot) {
    auto& s = source(tone(5));
    // A looping clip and a 3 s one-shot cannot run out in the 0.1 s stepped here, so the silence
    // below can only come from stop().
    s.loop = true;
    s.play();
    s.playOneShot(tone(3));
    e.stepFrames(5);
    EXPECT_TRUE(s.isPlaying());
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    e.stepFrames(1);
    EXPECT_LT(mixLevels(audio).left, 1e-6);
}

TEST_F(Sources, AOneShotCountsAsPlayingUntilItEnds) {
    auto& s = source(nullptr);
    s.playOneShot(tone(0.1f));
    EXPECT_TRUE(s.isPlaying());
    // 0.12 s, one frame past the one-shot's 0.1 s.
    e.stepFrames(6);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(Sources, ADisabledSourceStaysSilentAndSaysWhy) {
    auto& s = source(tone(1));
    s.setEnabled(false);
    log::Capture logs;
    s.play();
    s.playOneShot(tone(1));
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(logs.count(LogLevel::warning), 2);
    s.setEnabled(true);
    s.play();
    EXPECT_TRUE(s.isPlaying());
    s.object().setActive(false);  // switching the object off silences it
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(Sources, PlayOnAwakeStartsWhenTheSourceIsCreated) {
    auto& o = e.scene().createObject("Music");
    {
        // The batch holds back the source's creation until the closing brace, so clip and
        // playOnAwake are already set when it wakes.
        Scene::Batch batch(e.scene());
        auto& s = o.addComponent<AudioSource>();
        s.clip = tone(1);
        s.playOnAwake = true;
    }
    EXPECT_TRUE(o.getComponent<AudioSource>()->isPlaying());
}

TEST_F(Sources, ThreeDSourcesFadeWithDistanceAndPanTowardTheirSide) {
    e.scene().createObject("Ears").addComponent<AudioListener>();
    auto& s = source(tone(2));
    s.loop = true;
    s.spatialBlend = 1;
    s.minDistance = 1;
    s.maxDistance = 100;
    s.object().setPosition({1, 0, 0});
    s.play();
    e.stepFrames(1);
    Channels near = mixLevels(audio);
    EXPECT_GT(near.right, near.left * 3);  // the listener's right is +x
    s.object().setPosition({10, 0, 0});
    e.stepFrames(1);
    Channels far = mixLevels(audio);
    // Both measurements use the right channel with the source on the same side, so panning cancels
    // out and only distance counts: 1 / 10 = 0.1.
    EXPECT_NEAR(far.right / near.right, 0.1, 0.01);  // inverse distance beyond minDistance
    s.object().setPosition({150, 0, 0});
    e.stepFrames(1);
    // Inverse distance alone would still leave 1/150 of the near level; beyond maxDistance the
    // source has to be cut to silence.
    EXPECT_LT(mixLevels(audio).right, 1e-6);
}

std::vector<float> beep(int frames) { return std::vector<float>(static_cast<std::size_t>(frames), 0.25f); }

TEST(Clips, ReadAndWriteAsFieldsByResourcePath) {
    Engine e;
    installAudio(e, true);
    const ClipRecipe recipes[] = {{"Sounds/Coin", 0.1, 1, false, &beep}};
    registerClips(e.resources(), recipes);
    auto& s = e.scene().createObject("S").addComponent<AudioSource>();
    const FieldInfo* f = s.type().field("clip");
    ASSERT_TRUE(f);
    FieldContext ctx{&e.scene()};
    EXPECT_TRUE(f->set(s, "Sounds/Coin", ctx));
    EXPECT_EQ(f->get(s), "Sounds/Coin");
    EXPECT_FALSE(f->set(s, "Sounds/Nothing", ctx));
    // The failed set above must leave the earlier clip in place.
    EXPECT_EQ(s.clip->name, "Sounds/Coin");
    MixerSnapshot snap;
    // The text is the mixer's path, a colon and the snapshot's name. The level check below shows
    // that the parsed snapshot drives this engine's own mixer.
    EXPECT_TRUE(FieldCodec<MixerSnapshot>::parse("Audio/Mixer:Music Down", snap, ctx));
    EXPECT_TRUE(snap.transitionTo(0));
    EXPECT_FLOAT_EQ(Audio::of(e).mixer().levelDb(AudioGroup::music), -24);
}

}  // namespace
}  // namespace gearbrawl::engine
