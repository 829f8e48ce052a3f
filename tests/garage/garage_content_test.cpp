// The garage as built for the game: its content rules checked on the real scene, and the weapons
// a player buys there through the presses, resting on the hull in every slot they are offered for.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/names.h"
#include "content/garage_catalogue.h"
#include "content/garage_tuning.h"
#include "content/scenes.h"
#include "content/tuning.h"
#include "engine/audio/audio.h"
#include "engine/console/runner.h"
#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"
#include "garage/Coins.h"
#include "garage/EquiptWeapon.h"
#include "garage/LocationControl.h"
#include "garage/MenuScroll.h"
#include "garage/OpenSelection.h"
#include "garage/OpenSelection2.h"
#include "match/GameSetup.h"

namespace gearbrawl::garage_content_tests {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vec3;

// Loads the registered Garage scene in a headless engine and checks the prices, flags, layout and
// placement it comes up with. Every test gets a fresh garage from the fixture, reads the shop
// through the buttons that list() returns, each carrying an EquiptWeapon and a LocationControl,
// and works the scene through press(). The order front, back, top, utility is shared by this
// array, the flag arrays built in the tests, names::slots and the catalogue's fits, so one index
// must mean the same slot in all of them.
constexpr std::array<const char*, 4> selectorNames = {"Front Weapon Select", "Back Weapon Select",
                                                      "Top Weapon Select", "Utility Weapon Select"};

class GarageContent : public ::testing::Test {
protected:
    // Declared before the engine reference, because members are initialised in declaration order
    // and e refers into the runner.
    engine::HeadlessRunner runner;
    engine::Engine& e = runner.engine();

    // Scenes have to be registered before one can be loaded by name, and the object holding the
    // chosen map is in place before the garage loads. A failed load is fatal here, so the test
    // body does not run on a missing scene.
    void SetUp() override {
        engine::log::setPrinting(false);
        engine::rendererOf(e);
        engine::installAudio(e, true);
        content::registerScenes(e);
        e.scene().createObject(std::string(names::gameSetup)).addComponent<GameSetup>().setMap("Rooftop Rumble");
        ASSERT_TRUE(e.loadSceneNow("Garage"));
        runner.step(2);
    }
    GameObject& robot(int p) { return *e.scene().find(p == 1 ? names::robot1 : names::robot2); }
    GameObject& camera(int p) { return *e.scene().find(p == 1 ? "Camera (Player 1)" : "Camera (Player 2)"); }
    // The two players' menus are different component types, so both are cast to their shared base
    // to read one button list. The result keeps the panel's own order, which the tests use to pair
    // the players' entries by index.
    std::vector<ui::Button*> list(int p) {
        GameObject* controller = e.scene().find("EquiptController");
        PanelEntries* l = p == 1 ? static_cast<PanelEntries*>(controller->getComponent<MenuScroll1>())
                                 : static_cast<PanelEntries*>(controller->getComponent<MenuScroll2>());
        std::vector<ui::Button*> out;
        for (const auto& b : l->button) out.push_back(b.get());
        return out;
    }
    // Presses by scene path and then runs one frame. The reply must start with "ok"; a failed
    // assertion leaves only this helper, so the calling test carries on after it.
    void press(const std::string& path) {
        std::string reply = runner.press(path);
        ASSERT_EQ(reply.rfind("ok", 0), 0u) << reply;
        runner.step(1);
    }
    std::string selectorButton(int p, std::size_t slot) {
        return robot(p).path() + "/" + selectorNames[slot] + "/Button";
    }
    Coins& purse(int p) { return *camera(p).findChild("Canvas/Coins")->getComponent<Coins>(); }
};

TEST_F(GarageContent, EachCameraRestsAt90AndFacesItsPanelAt180InsideItsOwnWalledBay) {
    for (int p : {1, 2}) {
        SCOPED_TRACE(p);
        EXPECT_NEAR(camera(p).eulerAngles().y, 90, 1e-3);
        press(selectorButton(p, 0));
        // One frame has already run inside press(); these twelve more must be enough for the
        // quarter turn from 90 to 180 to finish within a thousandth of a degree.
        runner.step(12);
        EXPECT_NEAR(camera(p).eulerAngles().y, 180, 1e-3);
        // The camera stands in its own room, whose walls lie between it and the other bay.
        GameObject& room = *robot(p).parent();
        GameObject& other = *robot(3 - p).parent();
        // Positions are taken into the room's own axes, so the same wall comparisons hold for both
        // bays wherever the rooms stand in the world.
        Vec3 local = room.inverseTransformPoint(camera(p).position());
        Vec3 wallBack = room.findChild("Camera Wall")->localPosition();
        Vec3 wallFront = room.findChild("Back Wall")->localPosition();
        Vec3 wallSide = room.findChild("Door Wall")->localPosition();
        EXPECT_GT(local.x, wallBack.x);
        EXPECT_LT(local.x, wallFront.x);
        EXPECT_LT(std::abs(local.z), wallSide.z);
        Vec3 otherLocal = room.inverseTransformPoint(other.position());
        // Lying beyond a wall on one axis is enough to be outside, hence the "or" here against the
        // three separate checks for the camera.
        EXPECT_TRUE(otherLocal.x < wallBack.x || otherLocal.x > wallFront.x || std::abs(otherLocal.z) > wallSide.z);
        press(camera(p).path() + "/Canvas/Selection Panel/CloseButton");
        runner.step(12);
        EXPECT_NEAR(camera(p).eulerAngles().y, 90, 1e-3);
    }
}

// Entries are paired by index, so the two lists must agree in order as well as in content. The
// size checks are fatal because the loop indexes both lists with one counter.
TEST_F(GarageContent, TheListsMirrorEachOtherAndEachEntryIsItsOwnPlayers) {
    auto l1 = list(1), l2 = list(2);
    ASSERT_EQ(l1.size(), content::garageCatalogue().size());
    ASSERT_EQ(l1.size(), l2.size());
    for (std::size_t i = 0; i < l1.size(); ++i) {
        auto& a = *l1[i]->object().getComponent<EquiptWeapon>();
        auto& b = *l2[i]->object().getComponent<EquiptWeapon>();
        SCOPED_TRACE(a.name);
        EXPECT_EQ(a.name, b.name);
        // Compares addresses: both players' entries must refer to the same template object, not to
        // equal copies.
        EXPECT_EQ(a.weapon.get(), b.weapon.get());
        // The extra parentheses keep the preprocessor from splitting the braced lists at their
        // commas into more macro arguments.
        EXPECT_EQ((std::array{a.price, a.damage, a.rateOfFire}), (std::array{b.price, b.damage, b.rateOfFire}));
        // The figures are the catalogue's, which derives them from the weapons' tuning.
        auto catalogue = content::garageCatalogue();
        const content::GarageEntry* c = content::findGarageEntry(catalogue, a.name);
        ASSERT_TRUE(c);
        EXPECT_EQ((std::array{a.price, a.damage, a.rateOfFire}), (std::array{c->price, c->damage, c->rateOfFire}));
        auto* fa = l1[i]->object().getComponent<LocationControl>();
        auto* fb = l2[i]->object().getComponent<LocationControl>();
        EXPECT_EQ((std::array{fa->front, fa->back, fa->top, fa->utility}),
                  (std::array{fb->front, fb->back, fb->top, fb->utility}));
        for (int p : {1, 2}) {
            auto& w = *(p == 1 ? l1 : l2)[i]->object().getComponent<EquiptWeapon>();
            EXPECT_EQ(w.robo.get(), &robot(p));
            EXPECT_EQ(w.myCam.get(), &camera(p));
            // The entry stands on its own player's panel.
            EXPECT_TRUE(w.object().isChildOf(*camera(p).findChild("Canvas/Selection Panel")));
            // A registry template, so it outlives the garage.
            ASSERT_TRUE(w.weapon.get());
            EXPECT_TRUE(w.weapon.get()->isTemplate());
        }
    }
}

// The check runs one way: a flagged slot must be one the template fits, while a slot that fits may
// stay unflagged. Counting the flags per slot then makes sure that no selector opens on an empty
// list.
TEST_F(GarageContent, EntriesAreFlaggedOnlyForTheSlotsTheirTemplateFitsAndEverySlotOffersOne) {
    std::array<int, 4> offered{};
    for (ui::Button* b : list(1)) {
        auto& w = *b->object().getComponent<EquiptWeapon>();
        auto* flags = b->object().getComponent<LocationControl>();
        std::array<bool, 4> f{flags->front, flags->back, flags->top, flags->utility};
        const auto& catalogue = content::weaponCatalogue();
        // An entry is matched by its template's path or, failing that, by its shown name.
        auto it = std::find_if(catalogue.begin(), catalogue.end(),
                               [&](const content::WeaponEntry& c) { return c.path == w.weapon.get()->name() || c.name == w.name; });
        ASSERT_NE(it, catalogue.end()) << w.name;
        for (std::size_t s = 0; s < 4; ++s) {
            EXPECT_TRUE(!f[s] || it->fits[s]) << w.name << " in slot " << s;
            offered[s] += f[s] ? 1 : 0;
        }
    }
    for (std::size_t s = 0; s < 4; ++s) EXPECT_GT(offered[s], 0) << selectorNames[s];
}

// The cheapest total of one weapon in each of `slots` (distinct slots), from the entries' prices.
int cheapest(const std::vector<std::pair<int, std::array<bool, 4>>>& offers, std::vector<int> slots, bool dearest) {
    // Starts on the losing side, so the first complete choice replaces it. With no possible choice
    // it is returned as it is: -1 for the dearest, 1 << 30 for the cheapest.
    int best = dearest ? -1 : 1 << 30;
    // Tries every unused offer for slots[k], then recurses to the next slot; a std::function is
    // used so that the lambda can call itself. With a 100 offer for the front only and a 120 offer
    // for front and back, slots {0, 1} give 100 + 120 = 220; the branch that puts the 120 offer in
    // front finds nothing for the back and adds no result.
    std::function<void(std::size_t, int, std::vector<bool>&)> pick = [&](std::size_t k, int sum, std::vector<bool>& used) {
        if (k == slots.size()) {
            best = dearest ? std::max(best, sum) : std::min(best, sum);
            return;
        }
        for (std::size_t i = 0; i < offers.size(); ++i)
            if (!used[i] && offers[i].second[static_cast<std::size_t>(slots[k])]) {
                used[i] = true;
                pick(k + 1, sum + offers[i].first, used);
                // Released again so that the next branch may use this offer in another slot.
                used[i] = false;
            }
    };
    std::vector<bool> used(offers.size(), false);
    pick(0, 0, used);
    return best;
}

// Three bounds pin the economy: the dearest weapons for any two slots are affordable, the cheapest
// set for at least one choice of three slots is affordable, and even the cheapest set for all four
// is not. Changing a price, a slot flag or the starting money can break any of them.
TEST_F(GarageContent, PricesAreLowHundredsAndThePursePaysForTwoSomeThreeNeverFour) {
    std::vector<std::pair<int, std::array<bool, 4>>> offers;
    for (ui::Button* b : list(1)) {
        auto& w = *b->object().getComponent<EquiptWeapon>();
        auto* f = b->object().getComponent<LocationControl>();
        EXPECT_GE(w.price, 100) << w.name;
        EXPECT_LT(w.price, 400) << w.name;
        offers.push_back({w.price, {f->front, f->back, f->top, f->utility}});
    }
    const int money = content::tuning::garage::startingMoney;
    EXPECT_EQ(purse(1).currentMoney, money);
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) EXPECT_LE(cheapest(offers, {a, b}, true), money) << a << " " << b;
    int bestThree = 1 << 30;
    // Leaves out one slot at a time, giving the four possible triples; only the best of them has
    // to fit the purse.
    for (int skip = 0; skip < 4; ++skip) {
        std::vector<int> three;
        for (int s = 0; s < 4; ++s)
            if (s != skip) three.push_back(s);
        bestThree = std::min(bestThree, cheapest(offers, three, false));
    }
    EXPECT_LE(bestThree, money);
    EXPECT_GT(cheapest(offers, {0, 1, 2, 3}, false), money);
}

TEST_F(GarageContent, EveryStatBarCoversItsBackgroundFromTheRight) {
    int bars = 0;
    for (auto* rect : e.scene().findAllOfType<ui::RectTransform>(true)) {
        if (rect->object().name() != "StatBar") continue;
        ++bars;
        auto* bg = rect->object().parent()->getComponent<ui::RectTransform>();
        // With pivot and anchor on the right edge, a change of width moves only the left edge of
        // the bar.
        EXPECT_EQ(rect->pivot.x, 1) << rect->object().path();
        EXPECT_EQ(rect->anchorMin.x, 1);
        EXPECT_EQ(rect->sizeDelta, bg->sizeDelta) << rect->object().path();
    }
    // Without this the test would pass if no object were named "StatBar".
    EXPECT_GT(bars, 0);
}

// Buys every entry in every slot it is offered for, with the purse topped up for each, and looks at
// where the copy ends up.
TEST_F(GarageContent, EachBoughtCopyRestsOnTheHullInEverySlotItIsOfferedFor) {
    const Vec3 hull = content::tuning::hullSize;
    for (ui::Button* b : list(1)) {
        auto& w = *b->object().getComponent<EquiptWeapon>();
        auto* f = b->object().getComponent<LocationControl>();
        std::array<bool, 4> flags{f->front, f->back, f->top, f->utility};
        for (std::size_t s = 0; s < 4; ++s) {
            if (!flags[s]) continue;
            SCOPED_TRACE(w.name + " in " + selectorNames[s]);
            // Well above the price limit of 400 checked earlier, so no purchase here can fail for
            // lack of coins.
            purse(1).currentMoney = 1000;
            press(selectorButton(1, s));
            // The entry has to be showing for this slot before it is equipped, because the direct
            // call below does not go through the button.
            ASSERT_TRUE(b->object().activeInHierarchy());
            w.Equipt();  // the entry's own press, whichever page of the row it stands on
            runner.step(2);
            GameObject& slot = *robot(1).findChild(std::string(names::slots[s]));
            // Later entries are bought into slots that earlier ones filled, so a single child also
            // shows that the old copy was replaced.
            ASSERT_EQ(slot.childCount(), 1);
            GameObject& copy = *slot.child(0);
            EXPECT_EQ(copy.localPosition(), w.weapon.get()->localPosition());
            // The copy's origin sits on or just above the hull's box, not inside the pad or afloat.
            Vec3 at = robot(1).inverseTransformPoint(copy.position());
            // The display robot's hull centre stands where the arena template's root rides.
            float hullTop = content::tuning::wheelRadius + 0.35f + hull.y * 0.5f;
            // The copy may overhang the hull's half width by 0.5 and its half length by 0.8, and
            // must sit between 0.2 and 0.8 above the hull's top. The hull sizes come from the
            // tuning, so the limits follow a resized hull.
            EXPECT_LT(std::abs(at.x), hull.x * 0.5f + 0.5f);
            EXPECT_LT(std::abs(at.z), hull.z * 0.5f + 0.8f);
            EXPECT_GT(at.y, 0.2f);
            EXPECT_LT(at.y, hullTop + 0.8f);
            // The same wait the camera test gives a turn, so the next selector is pressed with the
            // view at rest.
            runner.step(12);
        }
    }
}

}  // namespace gearbrawl::garage_content_tests
