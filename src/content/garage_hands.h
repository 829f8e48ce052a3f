// A player's hands in the garage, for the computer and for scripts: which control to press next
// to buy a weapon for a slot, to sell it, to close the panel or to get ready, found the way a
// player finds them on the screen. Every press goes through the interface as a person's does.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/engine.h"

namespace gearbrawl::content::garageHands {

// Player 1's or 2's garage robot and camera; nullptr outside the garage.
engine::GameObject* robotOf(engine::Scene& scene, int player);
engine::GameObject* cameraOf(engine::Scene& scene, int player);
// "front", "back", "top", "utility" or a slot child's name ("Equipt" ...) to 0 ... 3.
std::optional<int> slotIndex(std::string_view word);
// The purse as it stands; nullopt outside the garage.
std::optional<int> purse(engine::Scene& scene, int player);

// The control to press next on the way to buying `weapon` (its shown name or template path) for
// `slot`: the slot selector while that slot's panel is not open, an arrow while the entry is out
// of view, then the entry. nullptr, with the reason, when the way is closed.
engine::GameObject* nextPressToBuy(engine::Scene& scene, int player, int slot, std::string_view weapon,
                                   std::string& why);
// The slot selector while that slot's panel is not open, then the sell button (nullptr when
// the slot holds nothing to sell).
engine::GameObject* nextPressToSell(engine::Scene& scene, int player, int slot, std::string& why);
// The open panel's close button; nullptr when no panel is open.
engine::GameObject* closeButton(engine::Scene& scene, int player);
engine::GameObject* readyButton(engine::Scene& scene, int player);

// A person's press on the control; false, with the reason, when it cannot be pressed.
bool press(engine::Engine& engine, engine::GameObject& control, std::string& why);

// What a player does, pressing and letting `nextFrame` pass between presses as a hand would:
// buys, sells (and closes the panel after). False, with the reason, when it could not be done;
// a refused purchase is done, its panel left open with the notice.
bool buy(engine::Engine& engine, int player, int slot, std::string_view weapon, std::string& why,
         const std::function<void()>& nextFrame);
bool sell(engine::Engine& engine, int player, int slot, std::string& why,
          const std::function<void()>& nextFrame);

// The console's garage commands: buy, sell, purse.
void installConsoleCommands(engine::Engine& engine);

}  // namespace gearbrawl::content::garageHands
