// The computer's three levels against the same opponent in the real arena: a robot that only
// drives at it. Each level lands more than the one below, and hard wins outright.
#include <gtest/gtest.h>

#include <array>
#include <optional>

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

    // The computer as Player 2, armed from a full purse, at `level`. Player 1 is a bot too: by
    // default unarmed, driven straight at it with the sharpest habits; `person` arms it and
    // gives it those habits instead.
    Outcome play(playMode::Level level, unsigned seed, float seconds,
                 std::optional<playMode::Level> person = std::nullopt) {
        content::registerWeaponTemplates(e);
        e.random().seed(seed);
        arm(2);
        if (person) arm(1);
        startMatch();
        auto& computer = e.scene().createObject("Computer").addComponent<BotDriver>();
        computer.driveP2 = true;
        content::computer::playAt(computer, level);
        auto& rammer = e.scene().createObject("Rammer").addComponent<BotDriver>();
        rammer.driveP1 = true;
        content::computer::playAt(rammer, person.value_or(playMode::Level::hard));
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

TEST_F(BotLevel, EachLevelLandsMoreOnARobotThatOnlyDrivesAtItAndHardWins) {
    std::array<Outcome, 3> outcome;
    for (playMode::Level level : {playMode::Level::easy, playMode::Level::normal, playMode::Level::hard}) {
        SCOPED_TRACE(std::string(playMode::nameOf(level)));
        Outcome& sum = outcome[static_cast<std::size_t>(level)];
        for (unsigned seed = 1; seed <= 10; ++seed) {  // ten matches: a level is a habit, not one lucky shot
            Outcome o = play(level, seed, 30);
            sum.damage += o.damage;
            sum.kills += o.kills;
            sum.deaths += o.deaths;
        }
    }
    const auto& [easy, normal, hard] = outcome;
    EXPECT_LT(easy.damage, normal.damage);
    EXPECT_LT(normal.damage, hard.damage);
    EXPECT_GE(hard.kills, 1);
    EXPECT_GT(hard.kills, hard.deaths);
}

// A person who plays about as well as the middle level, armed as well as the computer: easy loses
// to them over ten matches.
TEST_F(BotLevel, EasyLosesToAnArmedOpponentWhoPlaysOnlyMiddling) {
    int kills = 0, deaths = 0;
    for (unsigned seed = 1; seed <= 10; ++seed) {
        Outcome o = play(playMode::Level::easy, seed, 30, playMode::Level::normal);
        kills += o.kills;
        deaths += o.deaths;
    }
    EXPECT_GT(deaths, kills) << "the computer at easy killed " << kills << " times and died " << deaths;
}

}  // namespace
}  // namespace gearbrawl
