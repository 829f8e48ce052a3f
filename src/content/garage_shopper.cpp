// Each item of the loadout is bought along the same presses a player makes; an item that cannot
// be bought (unknown weapon, wrong slot) is skipped with a warning, a refused one is closed.
#include "content/garage_shopper.h"

#include "content/garage_hands.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "garage/EquiptWeapon.h"

namespace gearbrawl::content {

// A scene in which player 1 has no robot is left alone; otherwise the count restarts at zero
// before the routine makes its first press.
void GarageShopper::onSceneLoaded(int) {
    if (!garageHands::robotOf(scene(), 1)) return;
    bought = 0;
    startRoutine(shop());
}

engine::Routine GarageShopper::shop() {
    co_await engine::waitSeconds(firstPressAfter);
    for (const std::string& item : loadout) {
        // For "2:top=Saw" the colon is at 1 and the equals sign at 5, so the slot text is the 3
        // characters "top" and the weapon "Saw". An equals sign before the colon, or either one
        // missing, leaves the slot empty and the item is skipped below.
        auto colon = item.find(':'), eq = item.find('=');
        auto slot = colon != std::string::npos && eq != std::string::npos && eq > colon
                        ? garageHands::slotIndex(item.substr(colon + 1, eq - colon - 1))
                        : std::nullopt;
        int player = item.starts_with("1:") ? 1 : item.starts_with("2:") ? 2 : 0;
        if (!slot || player == 0) {
            engine::log::warning("garage shopper: ignoring \"" + item + "\": expected P:SLOT=NAME");
            continue;
        }
        std::string weapon = item.substr(eq + 1), why;
        bool pressedEntry = false;
        // The next control is looked up afresh after every press and pause, so no pointer is kept
        // across a wait. Pressing an entry ends the item; any other control only leads on towards
        // it.
        for (;;) {
            engine::GameObject* control = garageHands::nextPressToBuy(scene(), player, *slot, weapon, why);
            if (!control) {
                engine::log::warning("garage shopper: cannot buy \"" + item + "\": " + why);
                break;
            }
            bool entry = control->getComponent<EquiptWeapon>() != nullptr;
            if (!garageHands::press(engine(), *control, why)) {
                engine::log::warning("garage shopper: a press for \"" + item + "\" failed: " + why);
                break;
            }
            co_await engine::waitSeconds(pressEvery);
            if (entry) {
                pressedEntry = true;
                break;
            }
        }
        // Refused, or left half way: the panel is closed again.
        if (engine::GameObject* close = garageHands::closeButton(scene(), player)) {
            garageHands::press(engine(), *close, why);
            co_await engine::waitSeconds(pressEvery);
        } else if (pressedEntry) {
            // Counts only when an entry was pressed and, after the pause, no close button is
            // found: an open panel means the purchase did not go through.
            ++bought;
        }
    }
    if (!readyUp) co_return;
    // A player without a ready button is passed over, though the pause still runs.
    for (int player : {1, 2}) {
        if (engine::GameObject* ready = garageHands::readyButton(scene(), player)) {
            std::string why;
            if (!garageHands::press(engine(), *ready, why))
                engine::log::warning("garage shopper: ready: " + why);
        }
        co_await engine::waitSeconds(pressEvery);
    }
}

}  // namespace gearbrawl::content
