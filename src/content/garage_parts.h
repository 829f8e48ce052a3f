// The pieces the garage scene is built from, shared by its files: a player's bay in the workshop
// and its interface on the player's half of the screen.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "content/weapons.h"
#include "engine/core/scene.h"
#include "engine/input/devices.h"

namespace gearbrawl::content::garage {

// Where the two bays stand: side by side, walled off, so each camera sees its own bay only.
inline constexpr float baySpacing = 30;
inline engine::Vec3 bayOrigin(int player) { return {player == 1 ? 0.0f : -baySpacing, 0, 0}; }

// A garage camera's rest (facing the robot) and panel (facing the weapon wall) headings, in world degrees.
inline constexpr float restHeading = 90;
inline constexpr float panelHeading = 180;

// One weapon on offer: what an entry shows and sells.
struct Offer {
    std::string name;
    std::string templatePath;
    int damage = 0, rateOfFire = 0, price = 0;
    SlotFits slots{};
};

// What one player's bay holds, for the interface and the trade to refer to.
struct Bay {
    int player = 1;
    engine::GameObject* robot = nullptr;     // "Robot (Player N)", with the slot children and selectors
    engine::GameObject* camera = nullptr;    // "Camera (Player N)"
    engine::GameObject* canvas = nullptr;    // the camera's child "Canvas"
    engine::GameObject* arm = nullptr;       // the builder arm, its default clip the mounting
    engine::GameObject* holder = nullptr;    // the showroom stand "Holder"
    engine::GameObject* panel = nullptr;     // the selection panel
    engine::GameObject* entries = nullptr;   // the panel's content object: the entries' parent
    engine::GameObject* sellButton = nullptr;
    engine::GameObject* notEnoughMoney = nullptr;
    engine::GameObject* coins = nullptr;     // "Coins" under the canvas
    engine::GameObject* coinImage = nullptr; // "coin image" under the canvas
    engine::GameObject* readyButton = nullptr;
    std::array<engine::GameObject*, 4> selectors{};  // front, back, top, utility
    std::vector<engine::GameObject*> entryList;      // in the panel's list order
};

// The workshop room, the robot on its pad, the builder arm and the showroom stand.
void buildBayRoom(engine::Scene& scene, Bay& bay, const std::vector<std::string>& showroom);
// The camera with its canvas (purse, coin burst, ready button), the robot's four slot selectors
// and the selection panel with one entry per offer, in list order.
void buildBayInterface(engine::Scene& scene, Bay& bay, engine::ScreenLayout layout, const std::vector<Offer>& offers);

}  // namespace gearbrawl::content::garage
