// Location keys name a robot, its slot child, the owner tag and the button to lock.
#include "control/ShootButtons.h"

#include <array>

#include "common/names.h"
#include "common/tags.h"
#include "control/ButtonVisibility.h"
#include "control/ReloadTime.h"
#include "control/ShootWeapon.h"
#include "engine/core/scene.h"

namespace gearbrawl {

namespace {
struct LocationKey {
    std::string_view key, robot, slot, tag, button;
};
// Slot and button indices must agree within a row: "Player2Top" pairs slots[2] with
// fireButtons2[2], so the button that locks belongs to the slot that fires.
constexpr std::array<LocationKey, 8> locationKeys{{
    {"PlayerFront", names::robot1, names::slots[0], tags::player1, names::fireButtons1[0]},
    {"PlayerBack", names::robot1, names::slots[1], tags::player1, names::fireButtons1[1]},
    {"PlayerTop", names::robot1, names::slots[2], tags::player1, names::fireButtons1[2]},
    {"PlayerUtility", names::robot1, names::slots[3], tags::player1, names::fireButtons1[3]},
    {"Player2Front", names::robot2, names::slots[0], tags::player2, names::fireButtons2[0]},
    {"Player2Back", names::robot2, names::slots[1], tags::player2, names::fireButtons2[1]},
    {"Player2Top", names::robot2, names::slots[2], tags::player2, names::fireButtons2[2]},
    {"Player2Utility", names::robot2, names::slots[3], tags::player2, names::fireButtons2[3]},
}};
}  // namespace

// Looks the location up in the table, fires that slot's weapon, then locks its button for the
// mounted weapon's reload time. A location with no matching row does nothing.
void ShootButtons::AttemptShot(std::string_view location) {
    const LocationKey* entry = nullptr;
    for (const auto& k : locationKeys)
        if (k.key == location) entry = &k;
    if (!entry) return;

    engine::GameObject* robot = scene().find(entry->robot);
    engine::GameObject* slot = robot ? robot->findChild(entry->slot) : nullptr;
    if (!slot) return;  // the robot is waiting to respawn
    if (auto* weapon = slot->getComponent<ShootWeapon>()) weapon->AttemptShot(entry->tag);

    engine::GameObject* button = scene().find(entry->button);
    // The reload time is read from the slot's first child, the mounted weapon, whereas ShootWeapon
    // sits on the slot itself.
    engine::GameObject* mounted = slot->child(0);
    if (!mounted) return;  // nothing mounted: the button is not locked
    auto* reload = mounted->getComponent<ReloadTime>();
    auto* lock = button ? button->getComponent<ButtonVisibility>() : nullptr;
    // Another press before the deadline starts a new full wait. Without a ReloadTime or a
    // ButtonVisibility the shot still goes out, but the button stays as it was.
    if (reload && lock) lock->setNotClickable(reload->GetReloadTime());
}

}  // namespace gearbrawl
