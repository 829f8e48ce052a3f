// The game's own garage scene with a fresh setup object, driven through its controls as the
// players drive it: the slot selectors, the entries, the sell and close buttons.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/names.h"
#include "common/widgets.h"
#include "content/garage_catalogue.h"
#include "content/garage_hands.h"
#include "content/garage_scene.h"
#include "content/garage_tuning.h"
#include "content/menu.h"
#include "content/sounds.h"
#include "engine/audio/audio.h"
#include "engine/console/runner.h"
#include "engine/core/log.h"
#include "engine/ui/ui.h"
#include "garage/Coins.h"
#include "garage/EquiptWeapon.h"
#include "garage/SlotPanelOpener.h"
#include "garage/WeaponController.h"
#include "match/GameSetup.h"

namespace gearbrawl::tests {

// Presses the controls of a loaded garage scene and reads the results back from the scene's
// components. The constructor prepares resources, makes the setup object, loads the scene and
// steps it; after that open, buy, sell and close each become a press, while purse, recorded and
// saved report what the press changed. Objects are looked up again on each call, so the scene must
// be loaded before any of them is used. Players count from 0 here but from 1 in garageHands, hence
// the p + 1. Its member names match those of ShopRig, which lets the purse walk run on either.
struct RealGarage {
    engine::HeadlessRunner run;
    // Refers into run, so run has to stay declared above it: members are initialised in
    // declaration order.
    engine::Engine& e = run.engine();
    std::vector<content::GarageEntry> catalogue = content::garageCatalogue();
    int startingMoney = content::tuning::garage::startingMoney;
    GameSetup* setup = nullptr;

    RealGarage() {
        engine::log::setPrinting(false);
        engine::installAudio(e, true);
        content::registerSounds(e);
        content::registerMenuResources(e);
        // The load below asks for scene index 0, so this must remain the first scene added.
        e.addScene("Garage", content::buildGarage);
        // Made before the load and read through setup afterwards, so the object has to outlive the
        // scene change.
        engine::GameObject& o = e.scene().createObject(std::string(names::gameSetup));
        setup = &o.addComponent<GameSetup>();
        // EXPECT and not ASSERT, because the ASSERT macros return from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(e.loadSceneNow(0));
        run.step(2);
    }

    engine::GameObject& robot(int p) { return *content::garageHands::robotOf(e.scene(), p + 1); }
    SlotPanelOpener& opener(int p) { return *robot(p).getComponentInChildren<SlotPanelOpener>(); }
    // A null object counts as a press that was not made, so callers may pass a failed lookup
    // straight in. The reason for a refusal is dropped.
    bool press(engine::GameObject* o) {
        std::string why;
        return o && content::garageHands::press(e, *o, why);
    }

    // A player opens a slot: the open panel is closed first, as its selectors hide behind it.
    void open(int p, int slot) {
        close(p);
        // The result is ignored, so a selector that cannot be pressed shows only in panelOpen.
        press(robot(p).findChild(std::string(names::slotSelectors[static_cast<std::size_t>(slot)]) +
                                 "/Button"));
    }
    void close(int p) { press(content::garageHands::closeButton(e.scene(), p + 1)); }
    // Both players have entries with the same names, so an entry must match the robot as well as
    // the name. The result speaks of the press, not of whether the purchase was accepted.
    bool buy(int p, std::size_t entryIndex) {
        for (EquiptWeapon* w : e.scene().findAllOfType<EquiptWeapon>())
            if (w->robo.get() == &robot(p) && w->name == catalogue[entryIndex].name)
                return press(&w->object());
        return false;
    }
    bool sell(int p) { return press(opener(p).sellButton.get()); }
    void step(int frames) { run.step(frames); }

    bool panelOpen(int p) { return opener(p).panel.get()->activeSelf(); }
    engine::GameObject& purseObject(int p) {
        return *content::garageHands::cameraOf(e.scene(), p + 1)->findChild("Canvas/Coins");
    }
    int purse(int p) { return purseObject(p).getComponent<Coins>()->currentMoney; }
    engine::GameObject& slotObject(int p, int slot) {
        return *robot(p).findChild(names::slots[static_cast<std::size_t>(slot)]);
    }
    int recorded(int p, int slot) {
        return slotObject(p, slot).getComponent<WeaponController>()->lastWeaponPrice;
    }
    engine::ObjectRef saved(int p, int slot) {
        // The order has to follow names::slots, as slot indexes both: p = 1 with slot = 2 gives
        // player2Top.
        std::array<engine::ObjectRef*, 4> one{&setup->player1Front, &setup->player1Back, &setup->player1Top,
                                              &setup->player1Utility};
        std::array<engine::ObjectRef*, 4> two{&setup->player2Front, &setup->player2Back, &setup->player2Top,
                                              &setup->player2Utility};
        return *(p == 0 ? one : two)[static_cast<std::size_t>(slot)];
    }
    engine::GameObject* templateOf(std::size_t entryIndex) {
        return e.resources().findTemplate(catalogue[entryIndex].templatePath);
    }
};

}  // namespace gearbrawl::tests
