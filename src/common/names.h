// Scene-object names the game's behaviours find each other by.
#pragma once
#include <array>
#include <string_view>

namespace gearbrawl::names {

inline constexpr std::string_view robot1 = "Robot (Player 1)";
inline constexpr std::string_view robot2 = "Robot (Player 2)";
inline constexpr std::string_view body = "body";
inline constexpr std::string_view cameraParent = "cameraParent";
inline constexpr std::string_view gamemodeControl = "Gamemode Control";
inline constexpr std::string_view respawnPoints = "RespawnPoints";
inline constexpr std::string_view controls = "MobileSingleStickControl";
inline constexpr std::string_view healthbar1 = "Healthbar (Player 1)";
inline constexpr std::string_view healthbar2 = "Healthbar (Player 2)";
inline constexpr std::string_view healthbarFill = "Health";
inline constexpr std::string_view gameSetup = "GameSetup";
inline constexpr std::string_view menuInterface = "UI";
inline constexpr std::string_view menuScene = "Menu";

// Scene indices: arenas sit at 3 ... 6 and nothing else may.
inline constexpr int firstArenaScene = 3;
inline constexpr int lastArenaScene = 6;
inline constexpr bool isArenaScene(int index) { return index >= firstArenaScene && index <= lastArenaScene; }

// Weapon slots: the slot child of the robot root, in mounting order front, back, top, utility.
inline constexpr std::array<std::string_view, 4> slots = {"Equipt", "BackEquipt", "TopEquipt", "UtilityEquipt"};
// The garage robot's slot selectors, in the same order.
inline constexpr std::array<std::string_view, 4> slotSelectors = {"Front Weapon Select", "Back Weapon Select",
                                                                  "Top Weapon Select", "Utility Weapon Select"};
inline constexpr std::array<std::string_view, 4> fireButtons1 = {
    "Front Shoot Button (Player 1)", "Back Shoot Button (Player 1)", "Top Shoot Button (Player 1)",
    "Utility Shoot Button (Player 1)"};
inline constexpr std::array<std::string_view, 4> fireButtons2 = {
    "Front Shoot Button (Player 2)", "Back Shoot Button (Player 2)", "Top Shoot Button (Player 2)",
    "Utility Shoot Button (Player 2)"};

}  // namespace gearbrawl::names
