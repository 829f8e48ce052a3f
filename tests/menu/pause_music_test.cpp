// The back-key pause, and the music: the menu's restart, the start button's change of track, the
// replayer and the volume sliders' values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow_rig.h"
#include "menu/MusicReplayer.h"
#include "menu/Pause.h"
#include "menu/PlayMusic.h"
#include "menu/SetAudioLevels.h"

namespace gearbrawl::tests {
namespace {

// Notes when its object is switched on or off, into a shared list.
class Witness final : public engine::Behaviour {
public:
    std::string label;
    std::vector<std::string>* seen = nullptr;
    void onEnable() override {
        if (seen) seen->push_back(label + " on");
    }
    void onDisable() override {
        if (seen) seen->push_back(label + " off");
    }
};

void backKey(FlowRig& t) {
    t.run.input().holdKey("escape", 1);
    t.run.step(2);
}

TEST(Pause, BackKeyInTheMainMenuDoesNothing) {
    FlowRig t;
    t.startAtTheMenu();
    backKey(t);
    auto& pause = *t.ui().getComponent<Pause>();
    EXPECT_FALSE(pause.isPaused);
    EXPECT_EQ(t.e.clock().timeScale(), 1.0f);
    EXPECT_EQ(t.e.scene().find("UI/PausePanel"), nullptr);
    EXPECT_EQ(t.e.scene().find("UI/OptionsTint"), nullptr);
}

TEST(Pause, TogglesTimeScaleAndBothPanels) {
    FlowRig t;
    t.startAtTheMenu();
    t.start().inMainMenu = false;  // as after the start button
    std::vector<std::string> seen;
    for (const char* name : {"PausePanel", "OptionsTint"}) {
        auto& w = t.ui().findChild(name)->addComponent<Witness>();
        w.label = name;
        w.seen = &seen;
    }
    backKey(t);
    auto& pause = *t.ui().getComponent<Pause>();
    EXPECT_TRUE(pause.isPaused);
    EXPECT_EQ(t.e.clock().timeScale(), 0.0f);
    EXPECT_NE(t.e.scene().find("UI/PausePanel"), nullptr);
    EXPECT_NE(t.e.scene().find("UI/OptionsTint"), nullptr);
    double stood = t.e.clock().time();
    t.run.step(20);
    EXPECT_EQ(t.e.clock().time(), stood) << "game time stands still";
    backKey(t);
    EXPECT_FALSE(pause.isPaused);
    EXPECT_EQ(t.e.clock().timeScale(), 1.0f);
    EXPECT_EQ(t.e.scene().find("UI/PausePanel"), nullptr);
    EXPECT_EQ(t.e.scene().find("UI/OptionsTint"), nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"PausePanel on", "OptionsTint on", "PausePanel off", "OptionsTint off"}));
}

engine::AudioSource& musicOf(FlowRig& t) { return *t.ui().getComponent<engine::AudioSource>(); }

TEST(PlayMusic, MenuLoadRestartsAPlayingClip) {
    FlowRig t;
    t.startAtTheMenu();
    engine::AudioSource& music = musicOf(t);
    ASSERT_TRUE(music.isPlaying());
    EXPECT_TRUE(t.log.contains("Started"));
    t.run.runSeconds(2);
    EXPECT_NEAR(music.time(), 2.0f, 0.05f);
    // Back to the menu with the interface still there (its object survives): the clip starts over.
    ASSERT_TRUE(t.e.loadSceneNow(0));
    EXPECT_TRUE(music.isPlaying());
    EXPECT_NEAR(music.time(), 0.0f, 1e-6f);
    EXPECT_EQ(t.e.subsystem<engine::Audio>()->mixer().currentSnapshot(), "Music Up");
    // Other scenes leave the music alone.
    t.run.runSeconds(1);
    ASSERT_TRUE(t.e.loadSceneNow(2));
    EXPECT_NEAR(music.time(), 1.0f, 0.05f);
}

TEST(PlayMusic, BadPositionChangesNothing) {
    FlowRig t;
    t.startAtTheMenu();
    auto& player = *t.ui().getComponent<PlayMusic>();
    engine::AudioSource& music = musicOf(t);
    auto theme = music.clip;
    t.run.runSeconds(1);
    for (int position : {-1, static_cast<int>(player.musicClips.size()), 1'000'000}) {
        t.log.clear();
        float before = music.time();
        player.PlaySelectedMusic(position);
        EXPECT_TRUE(t.log.contains("no music at position", engine::LogLevel::error)) << position;
        EXPECT_EQ(music.clip, theme) << position;
        EXPECT_EQ(music.time(), before) << position << ": nothing restarted";
    }
    music.stop();
    player.PlaySelectedMusic(-1);
    EXPECT_FALSE(music.isPlaying()) << "nothing new starts";
}

TEST(PlayNewMusic, FadesUpBeforeChangingTheClip) {
    FlowRig t;
    t.startAtTheMenu();
    auto& player = *t.ui().getComponent<PlayMusic>();
    auto& mixer = t.e.subsystem<engine::Audio>()->mixer();
    // The start button: the music fades down, and after La the new track comes up at once.
    t.start().StartButtonClicked();
    t.run.step(1);
    EXPECT_EQ(mixer.currentSnapshot(), "Music Down");
    t.run.runSeconds(0.5);
    t.run.step(1);
    EXPECT_EQ(musicOf(t).clip, player.musicClips[1]);
    EXPECT_LT(musicOf(t).time(), 0.1f) << "the new track from its start";
    EXPECT_EQ(mixer.currentSnapshot(), "Music Up");
    EXPECT_FALSE(mixer.inTransition()) << "a 0.01 s fade is over by the next frame";
    EXPECT_NEAR(mixer.snapshotLevelDb(engine::AudioGroup::music), 0.0f, 1e-3f);

    // The order shows in what each step says when it cannot do its part: the fade-up speaks first.
    player.volumeUp.name = "No Such Snapshot";
    t.start().musicToChangeTo = 9;
    t.log.clear();
    t.start().PlayNewMusic();
    ASSERT_EQ(t.log.lines().size(), 2u);
    EXPECT_NE(t.log.lines()[0].text.find("No Such Snapshot"), std::string::npos);
    EXPECT_NE(t.log.lines()[1].text.find("no music at position 9"), std::string::npos);
}

TEST(MusicReplayer, StartsOnlyASilentSource) {
    FlowRig t;
    t.startAtTheMenu();
    engine::AudioSource& music = musicOf(t);
    t.run.runSeconds(1);
    t.log.clear();
    // A playing source is left alone: no restart.
    ASSERT_TRUE(t.e.loadSceneNow(2));
    float at = music.time();
    t.run.runSeconds(0.6);
    EXPECT_TRUE(t.log.contains("kip"));
    EXPECT_FALSE(t.log.contains("PLaying"));
    EXPECT_GT(music.time(), at);
    // A silent one starts once per load.
    music.stop();
    t.log.clear();
    ASSERT_TRUE(t.e.loadSceneNow(3));
    t.run.runSeconds(0.4);
    EXPECT_FALSE(music.isPlaying()) << "half a second first";
    t.run.runSeconds(0.2);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(t.log.contains("PLaying"));
    // Its source gone, it does nothing.
    t.e.scene().destroy(music);
    t.run.step(1);
    t.log.clear();
    ASSERT_TRUE(t.e.loadSceneNow(2));
    t.run.runSeconds(1);
    EXPECT_FALSE(t.log.contains("kip"));
    EXPECT_FALSE(t.log.contains("PLaying"));
}

TEST(SetAudioLevels, PassesValuesRaw) {
    FlowRig t;
    t.startAtTheMenu();
    auto* levels = t.e.scene().findAllNamed("OptionsPanel").front()->getComponent<SetAudioLevels>();
    ASSERT_NE(levels, nullptr);
    auto& mixer = *levels->mainMixer;
    for (float v : {-80.0f, -37.25f, 0.0f, 6.5f, -200.0f}) {
        levels->SetMusicLevel(v);
        levels->SetSfxLevel(v / 2);
        EXPECT_EQ(mixer.getFloat("musicVol"), v);
        EXPECT_EQ(mixer.getFloat("sfxVol"), v / 2);
    }
}

}  // namespace
}  // namespace gearbrawl::tests
