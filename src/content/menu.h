// The start menu scene, its interface object "UI" (which the quick start builds too), and the
// resources the menus share: the fade's clips and controllers, the music list.
#pragma once
#include <memory>

#include "engine/anim/animation.h"
#include "engine/core/scene.h"

namespace gearbrawl::content {

// Scene 0, "Menu": the interface, the menu's dressing, its camera and music.
void buildMenu(engine::Scene& scene);

// Starts drawing the menu's biggest pictures on workers, for a game that opens at the menu: they
// are drawn while the window and the sound device open, and the menu's build waits for each one
// it uses.
void startMenuPictures(engine::Engine& engine);

// The persistent "UI": menu, options, credits and pause panels, the dimming layer, "FadeImage",
// "cog", the music and the flow behaviours. `inMainMenu` false: the menu panel starts hidden and
// the back key pauses at once (the quick start goes straight to an arena).
engine::GameObject& buildMenuInterface(engine::Scene& scene, bool inMainMenu);

// Registers the fade clips and controllers and the menu's sounds (once per engine).
void registerMenuResources(engine::Engine& engine);
// The start track (the menu theme is the game's own "Music/MenuLoop").
void registerMenuSounds(engine::Engine& engine);
// The colour fade's clip (its length is Lc), as the loading screens read it.
std::shared_ptr<engine::AnimationClip> colourFadeClip(engine::Engine& engine);

}  // namespace gearbrawl::content
