// The purchase: when it is allowed, and what it leaves behind for the match.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "garage/StatBar.h"
#include "garage/shop_rig.h"

namespace gearbrawl::tests {
namespace {

// Figures set on the entries directly, so the boundary sits where each row wants it.
TEST(Purchase, AllowedExactlyWhenPurseAndRefundCoverThePrice) {
    struct Case {
        const char* shows;
        int purse;   // before the purchase
        int refund;  // price paid for the weapon in the slot; 0: the slot is empty
        int price;
        bool allowed;
    } cases[] = {
        {"an empty slot, the purse exactly the price", 100, 0, 100, true},
        {"an empty slot, one coin short", 99, 0, 100, false},
        {"an empty slot, ten short", 90, 0, 100, false},
        {"an empty slot, one over", 101, 0, 100, true},
        {"the refund makes up the shortfall", 30, 80, 100, true},
        {"purse and refund exactly the price", 20, 80, 100, true},
        {"purse and refund one coin short", 19, 80, 100, false},
        {"an empty purse, the same price again", 0, 100, 100, true},
        {"an empty purse, a cheaper weapon", 0, 100, 40, true},
        {"an empty purse, a dearer one", 0, 100, 101, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        ShopRig rig(1000);
        auto& p = rig.player(0);
        const std::size_t first = rig.indexOf("Cannon"), second = rig.indexOf("EMP Cannon");
        auto* old = p.entries[first]->getComponent<EquiptWeapon>();
        auto* chosen = p.entries[second]->getComponent<EquiptWeapon>();
        chosen->price = c.price;
        if (c.refund > 0) {
            old->price = c.refund;
            rig.open(0, 0);
            ASSERT_TRUE(rig.buy(0, first));
            rig.run.step(1);
        }
        p.coins->SubtractMoney(rig.purse(0) - c.purse);
        rig.open(0, 0);
        ASSERT_TRUE(rig.buy(0, second));
        int after = c.allowed ? c.purse + c.refund - c.price : c.purse;
        EXPECT_EQ(rig.purse(0), after);
        EXPECT_EQ(widgets::text(p.coins->object()), std::to_string(after));
        EXPECT_EQ(rig.recorded(0, 0), c.allowed ? c.price : c.refund);
        EXPECT_EQ(p.notice->activeSelf(), !c.allowed);
        EXPECT_EQ(p.panel->activeSelf(), !c.allowed);
        rig.run.step(1);
        ASSERT_EQ(p.slots[0]->childCount(), c.allowed || c.refund > 0 ? 1 : 0);
        if (p.slots[0]->childCount() == 1) {
            EXPECT_EQ(p.slots[0]->child(0)->name(),
                      std::string(c.allowed ? "EMP Cannon" : "Cannon") + " (copy)");
        }
        EXPECT_EQ(rig.saved(0, 0).get(), c.allowed      ? rig.templateOf(second)
                                         : c.refund > 0 ? rig.templateOf(first)
                                                        : nullptr);
    }
}

// What a purchase leaves: the copy where the match mounts it, silent, the choice stored as the
// template; the burst, the arm, the stat box, the panel, the camera and the interface.
TEST(Purchase, LeavesTheSlotAsTheMatchWillUseIt) {
    ShopRig rig(100000);
    for (int who = 0; who < 2; ++who) {
        auto& p = rig.player(who);
        for (std::size_t i = 0; i < rig.catalogue.size(); ++i) {
            const content::GarageEntry& c = rig.catalogue[i];
            for (int slot = 0; slot < 4; ++slot) {
                if (!c.slots[static_cast<std::size_t>(slot)]) continue;
                SCOPED_TRACE(std::string(c.name) + " in " +
                             std::string(names::slots[static_cast<std::size_t>(slot)]) + " of player " +
                             std::to_string(who + 1));
                auto& box = *p.statBoxes[static_cast<std::size_t>(slot)];
                rig.arm->getComponent<engine::Animation>()->stop();
                p.burst->getComponent<engine::ParticleSystem>()->stopAndClear();
                rig.open(who, slot);
                ASSERT_TRUE(rig.buy(who, i));
                rig.run.step(1);
                GameObject& spot = *p.slots[static_cast<std::size_t>(slot)];
                ASSERT_EQ(spot.childCount(), 1);
                GameObject& copy = *spot.child(0);
                GameObject& t = *rig.templateOf(i);
                EXPECT_EQ(copy.name(), t.name() + " (copy)");
                EXPECT_LT(engine::distance(copy.localPosition(), t.localPosition()), 1e-5f);
                EXPECT_GT(std::abs(engine::dot(copy.localRotation(), t.localRotation())), 1 - 1e-5f);
                if (auto* audio = copy.getComponent<engine::AudioSource>()) {
                    EXPECT_FALSE(audio->enabled());
                }
                EXPECT_EQ(rig.saved(who, slot).get(), &t);
                auto* burst = p.burst->getComponent<engine::ParticleSystem>();
                EXPECT_EQ(burst->maxParticles, c.price);
                EXPECT_TRUE(burst->isPlaying());
                EXPECT_TRUE(rig.arm->getComponent<engine::Animation>()->isPlaying());
                EXPECT_FALSE(p.panel->activeSelf());
                EXPECT_FALSE(p.toggle->toggle);
                rig.run.step(10);  // a turn takes at most ten physics steps
                EXPECT_NEAR(p.cam->eulerAngles().y, 90, 1e-3);
                GameObject& shown = *box.object().findChild("Button");
                EXPECT_FALSE(shown.findChild("EmptyText")->activeSelf());
                EXPECT_EQ(widgets::text(*shown.findChild("WeaponNameText")), c.name);
                EXPECT_EQ(widgets::text(*shown.findChild("Price")), "price: " + std::to_string(c.price));
                EXPECT_FLOAT_EQ(shown.findChild("DamageBackground/StatBar")->localScale().x,
                                statBar::remainder(c.damage));
                EXPECT_FLOAT_EQ(shown.findChild("FireRateBackground/StatBar")->localScale().x,
                                statBar::remainder(c.rateOfFire));
            }
        }
    }
    // A refusal changes none of it.
    {
        ShopRig poor(50);
        auto& p = poor.player(1);
        poor.open(1, 2);
        std::size_t hammer = poor.indexOf("Hammer");
        ASSERT_TRUE(poor.buy(1, hammer));
        poor.run.step(1);
        EXPECT_EQ(poor.purse(1), 50);
        EXPECT_EQ(p.slots[2]->childCount(), 0);
        EXPECT_EQ(poor.saved(1, 2).get(), nullptr);
        EXPECT_EQ(p.burst->getComponent<engine::ParticleSystem>()->isPlaying(), false);
        EXPECT_FALSE(poor.arm->getComponent<engine::Animation>()->isPlaying());
        EXPECT_TRUE(p.panel->activeSelf());
        EXPECT_TRUE(p.notice->activeSelf());
        EXPECT_TRUE(p.toggle->toggle);
        EXPECT_NEAR(p.turn->rotation.eulerAngles().y, 180, 1e-3);
        EXPECT_TRUE(p.statBoxes[2]->object().findChild("Button/EmptyText")->activeSelf());
        EXPECT_FALSE(p.statBoxes[2]->box);
    }
}

// The bays' display copies are silenced by switching their sources off; their reloads and loops
// then ask nothing of those sources, so no purchase complains about playing on a disabled one.
TEST(Purchase, TheSilentDisplayCopiesNeverAskTheirSourcesToPlay) {
    ShopRig rig(100000);
    engine::log::Capture log;
    for (int who = 0; who < 2; ++who)
        for (std::size_t i = 0; i < rig.catalogue.size(); ++i)
            for (int slot = 0; slot < 4; ++slot) {
                if (!rig.catalogue[i].slots[static_cast<std::size_t>(slot)]) continue;
                rig.open(who, slot);
                ASSERT_TRUE(rig.buy(who, i)) << rig.catalogue[i].name;
                rig.run.step(150);  // past every reload
            }
    for (const auto& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::warning) << line.text;
}

// Without an open slot, or with a slot that keeps no price, nothing moves.
TEST(Purchase, WithoutAnOpenSlotNothingMoves) {
    ShopRig rig;
    auto& p = rig.player(0);
    p.panel->setActive(true);
    ASSERT_TRUE(rig.buy(0, rig.indexOf("Saw Gun")));
    ASSERT_TRUE(rig.sell(0));
    GameObject& bare = rig.e.scene().createObject("Bare Slot", p.robot);
    p.robot->getComponent<EquiptInfo>()->equiptSpot = engine::ObjectRef(bare);
    ASSERT_TRUE(rig.buy(0, rig.indexOf("Saw Gun")));
    ASSERT_TRUE(rig.sell(0));
    rig.run.step(1);
    EXPECT_EQ(rig.purse(0), rig.startingMoney);
    EXPECT_EQ(bare.childCount(), 0);
    EXPECT_EQ(rig.saved(0, 0).get(), nullptr);
    EXPECT_FALSE(p.turn->shouldRotate);
    EXPECT_FALSE(p.notice->activeSelf());
}


// Purchases for one slot within one frame, and sales repeated in one opening: the slot ends with
// the last copy bought, or empty, and every coin is accounted for.
TEST(Purchase, RepeatsInOneFrameLeaveTheLastCopyAndRepeatedSalesRefundOnce) {
    ShopRig rig;
    auto& p = rig.player(0);
    for (const char* w : {"Saw Gun", "Spike Gun", "Cannon"}) {
        rig.open(0, 0);
        ASSERT_TRUE(rig.buy(0, rig.indexOf(w)));
    }
    EXPECT_EQ(mountedCopies(*p.slots[0]), 1);
    rig.run.step(1);
    ASSERT_EQ(p.slots[0]->childCount(), 1);
    EXPECT_EQ(p.slots[0]->child(0)->name(), "Cannon (copy)");
    EXPECT_EQ(rig.purse(0), rig.startingMoney - 180);
    EXPECT_EQ(rig.recorded(0, 0), 180);

    rig.open(0, 0);
    ASSERT_TRUE(rig.sell(0));
    ASSERT_TRUE(rig.sell(0));  // the sell button stays: the second sale finds nothing
    EXPECT_TRUE(p.panel->activeSelf());
    rig.run.step(1);
    ASSERT_TRUE(rig.sell(0));
    rig.run.step(1);
    EXPECT_EQ(p.slots[0]->childCount(), 0);
    EXPECT_EQ(rig.purse(0), rig.startingMoney);
    EXPECT_EQ(rig.recorded(0, 0), 0);
    EXPECT_FALSE(rig.saved(0, 0));
}

}  // namespace
}  // namespace gearbrawl::tests
