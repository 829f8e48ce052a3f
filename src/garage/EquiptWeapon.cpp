// The purchase, step by step in the order the players see it: the camera turns back, the copy is
// mounted, the old weapon refunded, the arm builds, the stat box fills, the coins are paid.
#include "garage/EquiptWeapon.h"

#include <string>

#include "common/names.h"
#include "common/widgets.h"
#include "engine/anim/animation.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "garage/Coins.h"
#include "garage/EquiptInfo.h"
#include "garage/MoneyWarning.h"
#include "garage/PlayCoinEffect.h"
#include "garage/RotateCamera.h"
#include "garage/StatBar.h"
#include "garage/StatBox.h"
#include "garage/ToggleUIComponents.h"
#include "garage/WeaponController.h"
#include "match/GameSetup.h"

namespace gearbrawl {

namespace {

// A press runs Equipt, which reads the open slot from the EquiptInfo on robo, where opening the
// panel put it. CheckMoney then weighs the purse plus the slot's refund against the price, and a
// refusal ends the purchase before anything is mounted or paid. After that the copy is mounted,
// the coins move, and the template is saved with GameSetup. The objects found by findParts are
// shared by these steps, so it has to run before them.
void setBar(engine::GameObject& entry, std::string_view background, int figure) {
    if (engine::GameObject* b = entry.findChild(background)) statBar::show(*b, figure);
}

// A dead reference and a missing component both give null, so callers need a single test.
template <class T>
T* on(const engine::ObjectRef& o) {
    return o.get() ? o.get()->getComponent<T>() : nullptr;
}

engine::GameObject* canvasChild(const engine::ObjectRef& cam, std::string_view name) {
    engine::GameObject* c = cam.get();
    return c ? c->findChild("Canvas/" + std::string(name)) : nullptr;
}

// The slot whose panel is open, when it can take a purchase or a sale.
WeaponController* openSlot(const engine::ObjectRef& robo, engine::GameObject*& spot) {
    // The slot is reached through the spot, so a non-null result guarantees a non-null spot, which
    // Equipt relies on when it dereferences it.
    auto* info = robo.get() ? robo.get()->getComponent<EquiptInfo>() : nullptr;
    spot = info ? info->equiptSpot.get() : nullptr;
    return spot ? spot->getComponent<WeaponController>() : nullptr;
}

}  // namespace

void EquiptWeapon::start() {
    findParts();
}

// Runs from start, or from Equipt if a press comes first; a second run merely looks the same
// objects up again.
void EquiptWeapon::findParts() {
    found_ = true;
    gameSetup = engine::ObjectRef(scene().find(names::gameSetup));
    setBar(object(), "DamageBackground", damage);
    setBar(object(), "FireRateBackground", rateOfFire);
    if (engine::GameObject* p = object().findChild("Price"))
        widgets::setText(*p, "Price: " + std::to_string(price));
    coins = engine::ObjectRef(canvasChild(myCam, "Coins"));
    coinImage = engine::ObjectRef(canvasChild(myCam, "coin image"));
    // Must come before the notice, which is looked up under the panel.
    panel = engine::ObjectRef(object().ancestor(2));
    notEnoughMoney = engine::ObjectRef(panel.get() ? panel.get()->findChild("NotEnoughMoney") : nullptr);
}

// The refund counts as money in hand: with 50 coins, a mounted weapon that cost 100 and a price of
// 150, the sum is exactly 150 and the purchase passes. A missing purse or slot counts as 0.
bool EquiptWeapon::CheckMoney() {
    engine::GameObject* purse = canvasChild(myCam, "Coins");
    auto* c = purse ? purse->getComponent<Coins>() : nullptr;
    int m = c ? c->currentMoney : 0;
    engine::GameObject* spot = nullptr;
    WeaponController* slot = openSlot(robo, spot);
    int q = slot ? slot->PreviousCost() : 0;
    if (m + q >= price) return true;
    if (engine::GameObject* notice = notEnoughMoney.get()) {
        notice->setActive(true);
        // MoneyWarning takes the notice down again after its display time.
        if (auto* warning = notice->getComponent<MoneyWarning>()) warning->show();
    }
    return false;
}

void EquiptWeapon::AddMoney(int amount) {
    if (auto* c = coins.get() ? coins.get()->getComponent<Coins>() : nullptr) c->AddMoney(amount);
}

void EquiptWeapon::SubtractMoney() {
    if (auto* c = coins.get() ? coins.get()->getComponent<Coins>() : nullptr) c->SubtractMoney(price);
}

// Fills the box of the slot whose panel is open; without one nothing is written and the purchase
// still goes on.
void EquiptWeapon::SetStatBox() {
    auto* info = robo.get() ? robo.get()->getComponent<EquiptInfo>() : nullptr;
    StatBox* box = info ? on<StatBox>(info->statBox) : nullptr;
    if (!box) return;
    box->RemoveEmptyText();
    box->SetName(name);
    box->SetDamageBar(damage);
    box->SetFireRateBar(rateOfFire);
    box->SetCost(price);
}

void EquiptWeapon::Equipt() {
    // A press in the frame the entry first shows comes before its first frame.
    if (!found_) findParts();
    engine::GameObject* spot = nullptr;
    WeaponController* slot = openSlot(robo, spot);
    engine::GameObject* weaponTemplate = weapon.get();
    // Tested before CheckMoney, so a press that could buy nothing shows no money notice.
    if (!slot || !weaponTemplate) {
        engine::log::warning("EquiptWeapon " + name + ": no open slot with a WeaponController, or no weapon");
        return;
    }
    if (!CheckMoney()) return;
    if (auto* turn = on<RotateCamera>(myCam)) turn->RotateCamBack();

    // The template's stored pose is its mounting offset, kept as the copy's local pose.
    engine::GameObject& copy = scene().instantiate(*weaponTemplate);
    // Set on the copy, so the template handed to saveWeapon below keeps its own setting.
    if (auto* audio = copy.getComponent<engine::AudioSource>()) audio->setEnabled(false);
    copy.setParent(spot, false);

    // The old cost is read before NewWeapon receives the new price. Refunding before paying also
    // keeps the purse from dipping below zero: 50 coins, a refund of 100 and a price of 150 go 50,
    // 150, 0.
    AddMoney(slot->PreviousCost());
    slot->NewWeapon(price);
    if (engine::GameObject* arm = BuilderArm.get())
        if (auto* clip = arm->getComponent<engine::Animation>()) clip->play();
    SetStatBox();
    SubtractMoney();
    if (engine::GameObject* p = panel.get()) p->setActive(false);
    // Saves the template rather than the garage copy, keyed by the tag of the slot's parent and
    // the slot's name.
    if (engine::GameObject* setup = gameSetup.get())
        if (auto* s = setup->getComponent<GameSetup>())
            s->saveWeapon(weapon, spot->parent() ? spot->parent()->tag() : std::string(), spot->name());
    if (engine::GameObject* image = coinImage.get())
        if (auto* effect = image->getComponent<PlayCoinEffect>()) effect->playEffect(price);
    // Answers the ToggleUI call made when the panel opened; a refused purchase returns earlier and
    // leaves the panel's interface up.
    if (auto* toggle = on<ToggleUIComponents>(myCam)) toggle->ToggleUI();
}

}  // namespace gearbrawl
