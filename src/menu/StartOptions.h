// The start menu's start button and what follows it: banner, music change, colour fade, and the
// load of the first scene behind the held fade with the loading indicator. Fades the music down
// when an arena has loaded.
#pragma once
#include <memory>

#include "engine/anim/animation.h"
#include "engine/core/behaviour.h"
#include "menu/PlayMusic.h"
#include "menu/ShowPanels.h"

namespace gearbrawl {

class StartOptions final : public engine::Behaviour {
public:
    int sceneToStart = 1;
    bool changeScenes = true;
    bool changeMusicOnStart = false;
    int musicToChangeTo = 0;
    bool inMainMenu = true;  // the pause ignores the back key while it holds
    engine::Ref<engine::Animator> animColorFade;  // the fade overlay (trigger "fade")
    engine::Ref<engine::Animator> animMenuAlpha;  // the menu panel's transparency (trigger "fade")
    std::shared_ptr<engine::AnimationClip> fadeColorAnimationClip;  // its length Lc times the colour fade
    std::shared_ptr<engine::AnimationClip> fadeAlphaAnimationClip;  // its length La times the menu fade
    engine::Ref<PlayMusic> playMusic;
    float fastFadeIn = 0.01f;
    engine::Ref<ShowPanels> showPanels;
    engine::ObjectRef cog;  // the loading indicator of the start load

    void awake() override;
    void onSceneLoaded(int sceneIndex) override;

    void StartButtonClicked();  // two people
    void OnePlayerClicked();    // one person against the computer
    void LoadDelayed();
    void HideDelayed();
    void PlayNewMusic();
    void StartGameInScene();

    GB_FIELDS(StartOptions, sceneToStart, changeScenes, changeMusicOnStart, musicToChangeTo, inMainMenu,
              animColorFade, animMenuAlpha, fadeColorAnimationClip, fadeAlphaAnimationClip, playMusic, fastFadeIn,
              showPanels, cog, StartButtonClicked, OnePlayerClicked, LoadDelayed, HideDelayed, PlayNewMusic, StartGameInScene);

private:
    float colourFadeSeconds() const;  // Lc
    float alphaFadeSeconds() const;   // La
    engine::Routine Loader();
    void giveUpTheLoad();
    void begin(bool solo);
    bool started_ = false;  // the start sequence runs once per menu interface
};

}  // namespace gearbrawl
