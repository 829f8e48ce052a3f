// A small garage for the purse and the purchase: per player a garage camera with its canvas (the
// purse, the coin burst, the ready button), a selection panel with one entry per catalogue
// weapon, the notice and the sell button, and a garage robot with its four slots. The real
// weapon templates are registered, so what is mounted is what the arena would mount.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/names.h"
#include "common/tags.h"
#include "common/widgets.h"
#include "content/garage_catalogue.h"
#include "content/garage_tuning.h"
#include "content/sounds.h"
#include "content/weapons.h"
#include "engine/anim/animation.h"
#include "engine/console/runner.h"
#include "engine/core/log.h"
#include "engine/particles/particles.h"
#include "engine/ui/ui.h"
#include "garage/Coins.h"
#include "garage/EquiptInfo.h"
#include "garage/EquiptWeapon.h"
#include "garage/MoneyWarning.h"
#include "garage/PlayCoinEffect.h"
#include "garage/RotateCamera.h"
#include "garage/SellWeapon.h"
#include "garage/StatBox.h"
#include "garage/ToggleUIComponents.h"
#include "garage/WeaponController.h"
#include "match/GameSetup.h"

namespace gearbrawl::tests {

namespace ui = engine::ui;
using engine::GameObject;

// Builds by hand the objects that a purchase and a sale touch, and wires them with the references
// the game components expect. A purchase starts with open, which notes the slot on the robot and
// shows the panel; buy then presses an entry, whose button calls its EquiptWeapon through the
// interface system. The outcome is read back from the purse, the slot's WeaponController and the
// GameSetup. The scene owns the objects, and the rig keeps plain pointers to them for as long as
// the engine runs.
struct ShopRig {
    engine::HeadlessRunner run;
    engine::Engine& e = run.engine();
    std::vector<content::GarageEntry> catalogue = content::garageCatalogue();
    // The constructor's purse argument replaces this value, so a test can begin with fewer or more
    // coins.
    int startingMoney = content::tuning::garage::startingMoney;
    GameSetup* setup = nullptr;

    // One player's objects, filled in by build. The arrays slots, selectors and statBoxes share
    // one slot index, so element 2 of each belongs to the same slot.
    struct Player {
        std::string tag;
        GameObject* cam = nullptr;
        GameObject* robot = nullptr;
        GameObject* panel = nullptr;
        GameObject* notice = nullptr;
        GameObject* sell = nullptr;
        GameObject* burst = nullptr;
        std::array<GameObject*, 4> slots{};
        std::array<GameObject*, 4> selectors{};
        std::vector<GameObject*> entries;  // in catalogue order
        std::array<StatBox*, 4> statBoxes{};
        Coins* coins = nullptr;
        RotateCamera* turn = nullptr;
        ToggleUIComponents* toggle = nullptr;
    };
    std::array<Player, 2> players;
    // One arm serves the entries of both players.
    GameObject* arm = nullptr;

    // The purse amount goes to both players alike. The default frame of 0.02 s makes 50 frames a
    // second.
    explicit ShopRig(int purse = content::tuning::garage::startingMoney, double frameSeconds = 0.02)
        : run(frameSeconds), startingMoney(purse) {
        engine::log::setPrinting(false);
        content::registerSounds(e);
        // Has to come before build, because entry looks up each weapon template at once and keeps
        // the result.
        content::registerWeaponTemplates(e);
        ui::ensureEventSystem(e.scene());
        GameObject& setupObject = e.scene().createObject(std::string(names::gameSetup));
        setup = &setupObject.addComponent<GameSetup>();
        arm = &e.scene().createObject("Builder Arm");
        auto& clip = arm->addComponent<engine::Animation>();
        // The arm stays still until something plays the clip, so movement in a test is not left
        // over from construction.
        clip.playAutomatically = false;
        clip.clip = std::make_shared<engine::AnimationClip>();
        clip.clip->name = "Build";
        // The angle rises evenly from 0 at time 0 to 30 at time 1, so at 0.5 it is 15.
        clip.clip->add("", "euler.x", engine::AnimationCurve::linear({{0, 0}, {1, 30}}));
        for (int p = 0; p < 2; ++p) build(p);
        // The first frame runs only after both players are wired, so components start with their
        // references and starting money already set.
        run.step(1);
    }

    GameObject& make(const std::string& name, GameObject* parent) {
        return e.scene().createObject(name, parent);
    }

    // The order matters: the camera and robot must exist before the entries and the sell button,
    // which store references to both, and the canvas before the purse and panel that hang under
    // it.
    void build(int p) {
        Player& pl = players[static_cast<std::size_t>(p)];
        std::string who = p == 0 ? " (Player 1)" : " (Player 2)";
        pl.tag = std::string(p == 0 ? tags::player1 : tags::player2);
        pl.cam = &make("Camera" + who, nullptr);
        pl.cam->setEulerAngles({0, 90, 0});
        pl.turn = &pl.cam->addComponent<RotateCamera>();
        pl.toggle = &pl.cam->addComponent<ToggleUIComponents>();
        GameObject& canvas = make("Canvas", pl.cam);
        canvas.addComponent<ui::Canvas>();
        GameObject& purse = make("Coins", &canvas);
        purse.addComponent<ui::Text>();
        pl.coins = &purse.addComponent<Coins>();
        pl.coins->startingMoney = startingMoney;
        GameObject& coinImage = make("coin image", &canvas);
        coinImage.addComponent<PlayCoinEffect>();
        pl.burst = &make("Coin Burst", &coinImage);
        auto& burst = pl.burst->addComponent<engine::ParticleSystem>();
        burst.playOnAwake = false;
        // The particle system already exists when playOnAwake is cleared, so stop also ends a
        // burst that adding it may have begun.
        burst.stop();

        pl.robot = &make("Garage Robot" + who, nullptr);
        // The two robots differ by this tag, the same kind of value GameSetup::saveWeapon takes to
        // choose whose weapon is stored.
        pl.robot->setTag(pl.tag);
        pl.robot->addComponent<EquiptInfo>();
        for (std::size_t s = 0; s < 4; ++s) {
            pl.slots[s] = &make(std::string(names::slots[s]), pl.robot);
            // The slots are spread along z so that no two coincide: slot 0 sits at 0 and slot 3 at
            // 0.6.
            pl.slots[s]->setLocalPosition({0, 0.6f, 0.2f * static_cast<float>(s)});
            pl.slots[s]->addComponent<WeaponController>();
            pl.selectors[s] = &make("Selector " + std::to_string(s), pl.robot);
            pl.statBoxes[s] = &pl.selectors[s]->addComponent<StatBox>();
            GameObject& button = make("Button", pl.selectors[s]);
            for (const char* t : {"EmptyText", "WeaponNameText", "Price"})
                make(t, &button).addComponent<ui::Text>();
            for (const char* bg : {"FireRateBackground", "DamageBackground"})
                make("StatBar", &make(bg, &button));
        }

        pl.panel = &make("Panel" + who, &canvas);
        GameObject& content = make("Content", pl.panel);
        // Entries are appended in catalogue order, so entries[i] offers catalogue[i]; buy relies
        // on this when it indexes with a catalogue position.
        for (const content::GarageEntry& c : catalogue) pl.entries.push_back(&entry(pl, content, c));
        pl.notice = &make("NotEnoughMoney", pl.panel);
        pl.notice->addComponent<ui::Text>().text = "Not enough coins";
        pl.notice->addComponent<MoneyWarning>().displayTime = content::tuning::garage::displayTime;
        // The notice is hidden by its own flag, so showing the panel does not bring it up as well.
        pl.notice->setActive(false);
        pl.sell = &make("Sell Button", pl.panel);
        pl.sell->addComponent<ui::Image>();
        auto& sell = pl.sell->addComponent<SellWeapon>();
        sell.robo = engine::ObjectRef(pl.robot);
        sell.myCam = engine::ObjectRef(pl.cam);
        // The target is given by component and method name as text, so renaming SellWeapon or Sell
        // must be repeated here; the compiler will not notice a mismatch.
        pl.sell->addComponent<ui::Button>().onClick.push_back(
            {engine::ObjectRef(pl.sell), "SellWeapon", "Sell", {}});
        // Hidden last, so the garage begins with no slot open and a press on an entry is not
        // delivered until open has run.
        pl.panel->setActive(false);
    }

    // Makes one purchasable weapon for one player. The price is copied from the catalogue, and the
    // purse walk later compares the price recorded in the slot with that same catalogue entry.
    GameObject& entry(Player& pl, GameObject& content, const content::GarageEntry& c) {
        GameObject& o = make("Entry " + std::string(c.name), &content);
        o.addComponent<ui::Image>();
        for (const char* bg : {"DamageBackground", "FireRateBackground"}) make("StatBar", &make(bg, &o));
        make("Price", &o).addComponent<ui::Text>();
        auto& w = o.addComponent<EquiptWeapon>();
        w.weapon = engine::ObjectRef(e.resources().findTemplate(c.templatePath));
        w.robo = engine::ObjectRef(pl.robot);
        w.myCam = engine::ObjectRef(pl.cam);
        w.price = c.price;
        w.damage = c.damage;
        w.rateOfFire = c.rateOfFire;
        w.name = std::string(c.name);
        w.BuilderArm = engine::ObjectRef(arm);
        o.addComponent<ui::Button>().onClick.push_back({engine::ObjectRef(o), "EquiptWeapon", "Equipt", {}});
        return o;
    }

    Player& player(int p) { return players[static_cast<std::size_t>(p)]; }

    // What the slot selector's press does for the purchase: the interface switched, the robot's
    // open slot and its stat box, the camera turning, the panel shown.
    void open(int p, int slot) {
        Player& pl = player(p);
        pl.toggle->ToggleUI();
        auto* info = pl.robot->getComponent<EquiptInfo>();
        // Entries hold no slot of their own, so the choice of slot travels through the robot's
        // EquiptInfo. The spot and the stat box must come from the same index, or the weapon and
        // its figures would belong to different slots.
        info->equiptSpot = engine::ObjectRef(pl.slots[static_cast<std::size_t>(slot)]);
        info->statBox = engine::ObjectRef(pl.selectors[static_cast<std::size_t>(slot)]);
        pl.turn->RotateCam();
        pl.panel->setActive(true);
    }
    // The close button's part: the panel hidden, the camera and the interface back.
    void close(int p) {
        Player& pl = player(p);
        // An accepted purchase has already closed the panel. Returning here keeps the camera and
        // the interface from being switched back a second time.
        if (!pl.panel->activeSelf()) return;
        pl.panel->setActive(false);
        pl.turn->RotateCamBack();
        pl.toggle->ToggleUI();
    }

    // A person's press; false when it could not be made (hidden, not interactable).
    bool press(GameObject& o) { return ui::uiSystemOf(e).press(o).delivered; }
    // True means the press arrived, not that the weapon was bought: a purchase refused for lack of
    // coins is delivered too. Compare panelOpen before and after to tell them apart, as an
    // accepted purchase closes the panel.
    bool buy(int p, std::size_t entryIndex) { return press(*player(p).entries[entryIndex]); }
    bool sell(int p) { return press(*player(p).sell); }

    int purse(int p) { return player(p).coins->currentMoney; }
    bool panelOpen(int p) { return player(p).panel->activeSelf(); }
    GameObject& purseObject(int p) { return player(p).coins->object(); }
    GameObject& slotObject(int p, int slot) { return *player(p).slots[static_cast<std::size_t>(slot)]; }
    void step(int frames) { run.step(frames); }
    // The coins tied up in a slot, which must be 0 when it is empty, since purse and four slots
    // always have to add up to startingMoney. Starting with 100, a weapon for 30 leaves 70 in the
    // purse and 30 here; selling it must give 100 and 0.
    int recorded(int p, int slot) {
        return player(p)
            .slots[static_cast<std::size_t>(slot)]
            ->getComponent<WeaponController>()
            ->lastWeaponPrice;
    }
    // Returns a copy of the stored reference, so call it again after another purchase or sale.
    engine::ObjectRef saved(int p, int slot) {
        std::array<engine::ObjectRef*, 4> one{&setup->player1Front, &setup->player1Back, &setup->player1Top,
                                              &setup->player1Utility};
        std::array<engine::ObjectRef*, 4> two{&setup->player2Front, &setup->player2Back, &setup->player2Top,
                                              &setup->player2Utility};
        return *(p == 0 ? one : two)[static_cast<std::size_t>(slot)];
    }
    // The purse walk compares this pointer with the one in saved, so the setup must hold the
    // template itself and not the copy mounted on the robot.
    engine::GameObject* templateOf(std::size_t entryIndex) {
        return e.resources().findTemplate(catalogue[entryIndex].templatePath);
    }
    // An unknown name marks the test as failed but still returns 0, so the test carries on with
    // the first entry and later failures may only follow from this one.
    std::size_t indexOf(std::string_view name) {
        for (std::size_t i = 0; i < catalogue.size(); ++i)
            if (catalogue[i].name == name) return i;
        ADD_FAILURE() << "no entry " << name;
        return 0;
    }
};

}  // namespace gearbrawl::tests
