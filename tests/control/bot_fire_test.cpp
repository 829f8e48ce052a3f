// The bot's fire rule in the real arena: which of its fire buttons it presses for where the
// opponent is, no press beyond its range or without an opponent, and its pace between presses.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "control/BotDriver.h"
#include "control/BotHint.h"
#include "match/arena_fixture.h"

namespace gearbrawl {
namespace {

using testing::framesPerSecond;

class BotFire : public testing::Arena {
protected:
    BotDriver* bot = nullptr;

    // Player 1's four slots carry test weapons; `reload` < 0 leaves their buttons unlocked.
    void startWithBot(float reload) {
        for (auto slot : names::slots) buy(1, slot, weapon("P1 " + std::string(slot), reload));
        startMatch();
        bot = &e.scene().createObject("Bots").addComponent<BotDriver>();
        bot->driveP1 = true;
    }
    // Player 1 at the origin facing +z; the opponent at `distance` and `degrees` (+ to the right).
    void stage(float distance, float degrees) {
        const float a = degrees * engine::degToRad;
        for (int p : {1, 2}) {
            engine::GameObject& r = *robot(p);
            engine::Vec3 at = p == 1 ? engine::Vec3{} : engine::Vec3{std::sin(a), 0, std::cos(a)} * distance;
            r.setPositionAndRotation({at.x, r.position().y, at.z}, engine::Quat{});
            auto& body = *r.getComponent<engine::Rigidbody>();
            body.velocity = body.angularVelocity = {};
        }
    }
    std::array<int, 4> shots() {
        std::array<int, 4> n{};
        for (std::size_t i = 0; i < 4; ++i) n[i] = mounted(1, names::slots[i])->shots;
        return n;
    }
};

TEST_F(BotFire, PressesTheButtonsWhoseWeaponsFaceTheOpponentWithinRange) {
    startWithBot(-1);
    const float cone = bot->fireCone, range = bot->fireRange;
    struct Case {
        const char* where;
        float distance, degrees;
        std::array<int, 4> presses;  // front, back, top, utility
    } cases[] = {
        {"ahead, close", 5, 0, {1, 0, 1, 1}},
        {"ahead", 10, 0, {1, 0, 1, 0}},
        {"inside the front cone", 10, cone - 5, {1, 0, 1, 0}},
        {"outside the front cone", 10, -(cone + 5), {0, 0, 1, 0}},
        {"to the side", 10, 90, {0, 0, 1, 0}},
        {"behind", 10, 180, {0, 1, 1, 0}},
        {"inside the back cone", 10, 180 - cone + 5, {0, 1, 1, 0}},
        {"outside the back cone", 10, 180 - cone - 10, {0, 0, 1, 0}},
        {"behind, close", 4, 180, {0, 1, 1, 1}},
        {"just within range", range - 0.5f, 0, {1, 0, 1, 0}},
        {"beyond range", range + 0.5f, 0, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        runner.step(framesPerSecond / 2);  // past the last case's pace
        stage(c.distance, c.degrees);
        auto before = shots();
        runner.step(1);
        auto after = shots();
        for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(after[i] - before[i], c.presses[i]) << names::slots[i];
    }
}

// Each mounted weapon says how it is used; the bot presses its slot only when it can hit or help.
TEST_F(BotFire, PressesASlotOnlyWhenItsWeaponCanHitOrHelp) {
    struct Hint {
        const char* use;
        float range, minRange, cone;
    };
    // front: a gun; back: a dropper (the back slot faces backwards); top: a mortar; utility: a boost.
    const Hint hints[4] = {{"aimed", 12, 0, 20}, {"behind", 8, 0, 40}, {"lobbed", 16, 6, 45}, {"boost", 15, 0, 15}};
    for (std::size_t i = 0; i < 4; ++i) {
        engine::GameObject& t = weapon("P1 " + std::string(names::slots[i]), -1);
        auto& h = t.addComponent<BotHint>();
        h.use = hints[i].use;
        h.range = hints[i].range;
        h.minRange = hints[i].minRange;
        h.cone = hints[i].cone;
        buy(1, names::slots[i], t);
    }
    startMatch();
    bot = &e.scene().createObject("Bots").addComponent<BotDriver>();
    bot->driveP1 = true;
    struct Case {
        const char* where;
        float distance, degrees;
        std::array<int, 4> presses;  // gun, dropper, mortar, boost
    } cases[] = {
        {"close ahead: gun only, too close to lob", 4, 0, {1, 0, 0, 0}},
        {"ahead in lob range", 10, 0, {1, 0, 1, 0}},
        {"ahead beyond the gun, open roof to boost over", 20, 0, {0, 0, 0, 1}},
        {"off the gun's cone, in the mortar's", 10, 30, {0, 0, 1, 0}},
        {"a chaser behind", 6, 180, {0, 1, 0, 0}},
        {"behind beyond the dropper's reach", 11, 180, {0, 0, 0, 0}},
        {"to the side", 6, 90, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        for (int f = 0; f < framesPerSecond / 2; ++f) {  // to the side, where nothing is pressed, past the pace
            stage(6, 90);
            runner.step(1);
        }
        stage(c.distance, c.degrees);
        auto before = shots();
        runner.step(1);
        auto after = shots();
        for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(after[i] - before[i], c.presses[i]) << names::slots[i];
    }
}

TEST_F(BotFire, PressesAtMostOncePerQuarterSecond) {
    startWithBot(-1);
    std::vector<int> pressFrames;
    for (int f = 1; f <= 2 * framesPerSecond; ++f) {
        stage(8, 0);
        int before = shots()[2];
        runner.step(1);
        if (shots()[2] > before) pressFrames.push_back(f);
    }
    ASSERT_EQ(pressFrames.size(), 8u) << "at frames 1, 14, 27, ...";
    for (std::size_t i = 1; i < pressFrames.size(); ++i)
        EXPECT_EQ(pressFrames[i] - pressFrames[i - 1], 13) << "the first frame later than a quarter second";
}

TEST_F(BotFire, ALockedButtonWaitsForItsReload) {
    startWithBot(1);
    int presses = 0;
    for (int f = 1; f <= 2 * framesPerSecond; ++f) {
        stage(8, 0);
        int before = shots()[2];
        runner.step(1);
        presses += shots()[2] - before;
    }
    EXPECT_EQ(presses, 2) << "at the first frame and at the first pace after the one-second lock";
}

TEST_F(BotFire, WithoutAnOpponentNothingIsPressed) {
    startWithBot(-1);
    stage(5, 0);
    destroy(2);
    runner.step(1);
    ASSERT_EQ(robot(2), nullptr);
    auto before = shots();
    runner.step(framesPerSecond);
    EXPECT_EQ(shots(), before);
}

// Empty slots' buttons come back with the robot after a respawn; the bot presses only armed ones.
TEST_F(BotFire, AfterARespawnOnlyArmedSlotsArePressed) {
    buy(1, names::slots[0], weapon("P1 front", -1));
    startMatch();
    bot = &e.scene().createObject("Bots").addComponent<BotDriver>();
    bot->driveP1 = true;
    destroy(1);
    runner.step(6 * framesPerSecond);
    ASSERT_NE(robot(1), nullptr);
    engine::log::Capture log;
    int before = mounted(1, names::slots[0])->shots;
    for (int f = 0; f < framesPerSecond; ++f) {
        stage(5, 0);
        runner.step(1);
    }
    EXPECT_GT(mounted(1, names::slots[0])->shots, before);
    EXPECT_EQ(log.count(engine::LogLevel::error), 0) << "an empty slot was pressed";
}

}  // namespace
}  // namespace gearbrawl
