// The computer's three levels in the real arena: each lands more on a dummy than the level below,
// hard beats a robot that only drives at it, and easy loses to one that plays middling.
#include <gtest/gtest.h>

#include <array>

#include "content/computer.h"
#include "content/garage_catalogue.h"
#include "content/garage_tuning.h"
#include "content/weapons.h"
#include "control/BotDriver.h"
#include "match/arena_fixture.h"

namespace gearbrawl {
namespace {

using testing::framesPerSecond;

class BotLevel : public testing::Arena {
protected:
    struct Outcome {
        float damage = 0;  // hit points the computer took off the opponent, over its respawns
        int kills = 0, deaths = 0;
    };

    // Buys what the computer would buy from a full purse for a player.
    void arm(int player) {
        const auto catalogue = content::garageCatalogue();
        for (const auto& p : content::computer::shoppingPlan(content::tuning::garage::startingMoney, e.random())) {
            const content::GarageEntry* g = content::findGarageEntry(catalogue, p.weapon);
            buy(player, names::slots[static_cast<std::size_t>(p.slot)], *e.resources().findTemplate(g->templatePath));
        }
    }

    enum class Opponent { dummy, rammer, person };
    // The computer as Player 2, armed from a full purse, at `level`, against Player 1: a dummy
    // that stands where it spawned, an unarmed bot that drives straight at it with the sharpest
    // habits, or an armed bot that plays with the habits of `person`.
    Outcome play(playMode::Level level, unsigned seed, float seconds, Opponent against,
                 playMode::Level person = playMode::Level::hard) {
        content::registerWeaponTemplates(e);
        e.random().seed(seed);
        arm(2);
        if (against == Opponent::person) arm(1);
        startMatch();
        auto& computer = e.scene().createObject("Computer").addComponent<BotDriver>();
        computer.driveP2 = true;
        content::computer::playAt(computer, level);
        auto& rammer = e.scene().createObject("Rammer").addComponent<BotDriver>();
        rammer.driveP1 = against != Opponent::dummy;
        content::computer::playAt(rammer, person);
        Outcome out;
        float last = health(1).health;
        for (int f = 0; f < static_cast<int>(seconds * framesPerSecond); ++f) {
            runner.step(1);
            if (!robot(1)) continue;
            float now = health(1).health;
            if (now < last) out.damage += last - now;
            last = now;
        }
        out.kills = match().player2Score;
        out.deaths = match().player1Score;
        // Both drivers stay across loads: gone before the next level's match.
        e.scene().destroy(computer.object());
        e.scene().destroy(rammer.object());
        runner.step(1);
        return out;
    }
};

TEST_F(BotLevel, EachLevelLandsAFifthMoreOnADummyThanTheLevelBelow) {
    std::array<float, 3> damage{};
    for (playMode::Level level : {playMode::Level::easy, playMode::Level::normal, playMode::Level::hard}) {
        SCOPED_TRACE(std::string(playMode::nameOf(level)));
        for (unsigned seed = 1; seed <= 10; ++seed)  // ten matches: a level is a habit, not one lucky shot
            damage[static_cast<std::size_t>(level)] += play(level, seed, 20, Opponent::dummy).damage;
    }
    // A fifth more at least: equal habits differ by less than a tenth over these ten matches.
    EXPECT_GT(damage[1], 1.2f * damage[0]) << "easy " << damage[0] << ", normal " << damage[1];
    EXPECT_GT(damage[2], 1.2f * damage[1]) << "normal " << damage[1] << ", hard " << damage[2];
}

TEST_F(BotLevel, HardBeatsARobotThatOnlyDrivesAtIt) {
    int kills = 0, deaths = 0;
    for (unsigned seed = 1; seed <= 10; ++seed) {
        Outcome o = play(playMode::Level::hard, seed, 30, Opponent::rammer);
        kills += o.kills;
        deaths += o.deaths;
    }
    EXPECT_GT(kills, deaths) << "the computer at hard killed " << kills << " times and died " << deaths;
    EXPECT_GE(kills, 3);
}

// A person who plays about as well as the middle level, armed as well as the computer: easy loses
// to them over ten matches.
TEST_F(BotLevel, EasyLosesToAnArmedOpponentWhoPlaysOnlyMiddling) {
    int kills = 0, deaths = 0;
    for (unsigned seed = 1; seed <= 10; ++seed) {
        Outcome o = play(playMode::Level::easy, seed, 30, Opponent::person, playMode::Level::normal);
        kills += o.kills;
        deaths += o.deaths;
    }
    EXPECT_GT(deaths, kills) << "the computer at easy killed " << kills << " times and died " << deaths;
}

}  // namespace
}  // namespace gearbrawl
