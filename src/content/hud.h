// The match screen: per-player cameras' viewports, health bars, kill counts, the time bar, the
// on-screen controls, respawn cameras and the end screen.
#pragma once
#include "engine/core/scene.h"
#include "engine/input/devices.h"
#include "engine/render/camera.h"
#include "match/MatchClock.h"

namespace gearbrawl::content {

// Normalized viewport of a player's half and whether it is drawn turned.
engine::Rect playerViewport(int player);
bool playerHalfTurned(int player, engine::ScreenLayout layout);
// A player's view in a match: in a one-player match Player 1's fills the screen and the
// computer's robot has no view (nor controls) of its own.
engine::Rect matchViewport(int player, bool solo);
inline bool hasOwnView(int player, bool solo) { return !solo || player == 1; }

struct MatchHud {
    engine::GameObject* timeBar = nullptr;
    MatchClock* clock = nullptr;  // its match is set by the arena
    engine::GameObject* killCount1 = nullptr;
    engine::GameObject* killCount2 = nullptr;
    engine::GameObject* respawnCamera1 = nullptr;
    engine::GameObject* respawnCamera2 = nullptr;
    engine::GameObject* endScreen = nullptr;
};

// Builds the HUD for an arena (for one player against the computer when the play mode says so). `overview` is where the respawn cameras look from and at.
MatchHud buildMatchHud(engine::Scene& scene, engine::ScreenLayout layout, engine::Vec3 overviewFrom,
                       engine::Vec3 overviewAt);

}  // namespace gearbrawl::content
