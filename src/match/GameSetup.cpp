// Loadout bookkeeping and mounting weapon copies on the robots' slot children.
#include "match/GameSetup.h"

#include "common/names.h"
#include "common/tags.h"
#include "common/widgets.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace gearbrawl {

// The choices are made in the menu scenes and used in the arena, so the object has to outlive the
// load between them. Deathmatch::GameOver destroys it when the match ends.
void GameSetup::awake() { object().keepAcrossSceneLoads(); }

// The pointers lead to this object's own fields, so writing through them changes the loadout. The
// order must match names::slots and the fire button lists, which are indexed alongside it. Any
// player number other than 1 selects player 2.
std::array<engine::ObjectRef*, 4> GameSetup::slotsOf(int player) {
    if (player == 1) return {&player1Front, &player1Back, &player1Top, &player1Utility};
    return {&player2Front, &player2Back, &player2Top, &player2Utility};
}

// A tag of neither player is ignored, and a location that matches no slot name changes nothing. An
// empty weapon clears the slot, which onSceneLoaded later reads as unarmed.
void GameSetup::saveWeapon(engine::ObjectRef weapon, std::string_view tag, std::string_view location) {
    int player = tag == tags::player1 ? 1 : tag == tags::player2 ? 2 : 0;
    if (player == 0) return;
    auto slots = slotsOf(player);
    for (std::size_t i = 0; i < names::slots.size(); ++i)
        if (names::slots[i] == location) *slots[i] = weapon;
}

// The slot is checked before the template is copied, so a missing slot leaves no loose weapon in
// the scene.
void GameSetup::mount(engine::GameObject& weaponTemplate, engine::GameObject& robot, std::string_view slot) {
    engine::GameObject* slotChild = robot.findChild(slot);
    if (!slotChild) {
        engine::log::warning(robot.name() + " has no slot \"" + std::string(slot) + "\"; " + weaponTemplate.name() +
                             " is not mounted");
        return;
    }
    // The template's stored pose is its mounting offset under the slot child.
    engine::GameObject& copy = scene().instantiate(weaponTemplate);
    copy.setParent(slotChild, false);
}

// Adds copies without removing what is already mounted, so a robot should come here with empty
// slots. Fire buttons are left alone, unlike in onSceneLoaded.
void GameSetup::equipt(int player, engine::GameObject& robot) {
    auto slots = slotsOf(player);
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (engine::GameObject* t = slots[i]->get()) mount(*t, robot, names::slots[i]);
}

void GameSetup::equiptPlayer1(engine::ObjectRef player) {
    if (engine::GameObject* robot = player.get()) equipt(1, *robot);
}

void GameSetup::equiptPlayer2(engine::ObjectRef player) {
    if (engine::GameObject* robot = player.get()) equipt(2, *robot);
}

void GameSetup::onSceneLoaded(int sceneIndex) {
    if (!names::isArenaScene(sceneIndex)) return;
    playerOne = scene().find(names::robot1);
    playerTwo = scene().find(names::robot2);
    for (int player : {1, 2}) {
        engine::GameObject* robot = (player == 1 ? playerOne : playerTwo).get();
        // The loop goes on without a robot, so the buttons of its empty slots are still hidden and
        // locked.
        if (!robot) engine::log::warning("the arena has no " + std::string(player == 1 ? names::robot1 : names::robot2));
        auto slots = slotsOf(player);
        const auto& buttons = player == 1 ? names::fireButtons1 : names::fireButtons2;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (engine::GameObject* t = slots[i]->get()) {
                if (robot) mount(*t, *robot, names::slots[i]);
                continue;
            }
            // An empty slot's fire button is hidden and locked before anything takes its first frame.
            if (engine::GameObject* button = scene().find(buttons[i])) {
                // Hiding the image also keeps the button out of ButtonArray's lists, which take
                // only controls visible at its start. A respawn that shows those lists therefore
                // does not bring it back.
                widgets::setImageOn(*button, false);
                widgets::setInteractable(*button, false);
            }
        }
    }
}

}  // namespace gearbrawl
