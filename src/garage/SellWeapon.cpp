// The sale refunds what the slot cost and empties it for the match; the panel stays open.
#include "garage/SellWeapon.h"

#include <string>

#include "common/names.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "garage/Coins.h"
#include "garage/EquiptInfo.h"
#include "garage/StatBox.h"
#include "garage/WeaponController.h"
#include "match/GameSetup.h"

namespace gearbrawl {

// Sell takes the open slot from the robot's EquiptInfo, pays its cost back through addMoney, then
// clears the slot's cost, its saved weapon, its mounted copy and its stat box. With no open slot
// it returns before changing any of these.
void SellWeapon::addMoney(int money) {
    engine::GameObject* cam = myCam.get();
    engine::GameObject* purse = cam ? cam->findChild("Canvas/Coins") : nullptr;
    if (auto* c = purse ? purse->getComponent<Coins>() : nullptr) c->AddMoney(money);
}

void SellWeapon::Sell() {
    auto* info = robo.get() ? robo.get()->getComponent<EquiptInfo>() : nullptr;
    equiptspot = info ? info->equiptSpot : engine::ObjectRef();
    engine::GameObject* spot = equiptspot.get();
    auto* slot = spot ? spot->getComponent<WeaponController>() : nullptr;
    if (!slot) {
        engine::log::warning("SellWeapon: no open slot with a WeaponController");
        return;
    }
    // The cost has to be read before the next line sets it to 0, or the refund would be lost.
    addMoney(slot->PreviousCost());
    slot->setLastCost(0);
    // Saving an empty reference under the slot's parent tag and name clears the choice made by the
    // purchase.
    if (engine::GameObject* setup = scene().find(names::gameSetup))
        if (auto* s = setup->getComponent<GameSetup>())
            s->saveWeapon({}, spot->parent() ? spot->parent()->tag() : std::string(), spot->name());
    // A second sale finds nothing left to remove.
    if (engine::GameObject* copy = firstMountedCopy(*spot)) scene().destroy(*copy);
    // A non-null slot was reached through info, so info needs no test here.
    if (engine::GameObject* box = info->statBox.get())
        if (auto* stat = box->getComponent<StatBox>()) stat->reset();
}

}  // namespace gearbrawl
