// Designer-set values of the start menu, the loading screens, the music and the adverts.
#pragma once
#include "engine/core/math.h"

namespace gearbrawl::content::menuTuning {

// The colour fade (Lc) and the menu's transparency fade (La): a start takes about a second, the
// load sitting in the middle of the colour fade, with the screen fully covered.
inline constexpr float colourFadeSeconds = 1.0f;
inline constexpr float alphaFadeSeconds = 0.5f;
// The fade-in of a new scene ("done"): quicker than the fade out, the players are waiting.
inline constexpr float fadeInSeconds = 0.45f;
inline constexpr engine::Color fadeColour = engine::Color::rgb(9, 11, 18);

// Music: the menu theme first, then the track the start button changes to.
inline constexpr int menuThemePosition = 0;
inline constexpr int startTrackPosition = 1;
// The mixer's music level in each snapshot: silent while a match is on, full otherwise.
inline constexpr float musicUpDb = 0;
inline constexpr float musicDownDb = -80;
// The volume sliders feed the mixer in decibels, silence to full.
inline constexpr float volumeSliderMinDb = -80;
inline constexpr float volumeSliderMaxDb = 0;

// The advertising service's unit identifiers; test mode stays off in the shipped game.
inline constexpr const char* bannerUnitId = "gearbrawl-house-banner";
inline constexpr const char* videoUnitId = "gearbrawl-house-interstitial";
inline constexpr bool testingAds = false;

// The look shared by the menu's panels.
inline constexpr engine::Color accent = engine::Color::rgb(246, 138, 34);       // the start button, titles
inline constexpr engine::Color accentDeep = engine::Color::rgb(196, 88, 18);
inline constexpr engine::Color panelColour = engine::Color::rgb(16, 19, 28, 236);
inline constexpr engine::Color buttonColour = engine::Color::rgb(38, 44, 60, 235);
inline constexpr engine::Color textColour = engine::Color::rgb(236, 240, 248);
inline constexpr engine::Color mutedText = engine::Color::rgb(150, 160, 182);
inline constexpr engine::Color tintColour = engine::Color::rgb(4, 5, 9, 170);

}  // namespace gearbrawl::content::menuTuning
