// A script shops in the garage through the console, pressing what a player presses.
#include <gtest/gtest.h>

#include "garage/real_garage.h"

namespace gearbrawl::tests {
namespace {

// Feeds one garage a run of console lines and compares every reply word for word, then checks the
// saved weapons against the resource templates by pointer. Each row starts from the purses and
// slots the earlier rows left, so rows can't be reordered or dropped alone.
TEST(GarageConsole, AScriptBuysSellsAndReadsThePurses) {
    RealGarage g;
    content::garageHands::installConsoleCommands(g.e);
    struct Line {
        const char* command;
        const char* answer;
    } lines[] = {
        {"purse", "ok player 1: 450, player 2: 450"},
        {"buy 1 front Saw Gun", "ok bought; player 1: 320, player 2: 450"},
        {"buy 1 back \"Flame Thrower\"", "ok bought; player 1: 100, player 2: 450"},
        {"buy 1 top Top Saw", "ok refused, not enough coins; player 1: 100, player 2: 450"},
        {"sell 1 front", "ok sold; player 1: 230, player 2: 450"},
        {"sell 1 front", "error: nothing to sell in the front slot"},
        {"buy 2 utility Spike Gun", "error: \"Spike Gun\" is not offered for the utility slot"},
        {"buy 2 utility Boost", "ok bought; player 1: 230, player 2: 340"},
        {"buy 3 front Boost", "error: usage: buy <1|2> <front|back|top|utility> <weapon name>"},
        {"get \"Camera (Player 2)/Canvas/Coins\" Coins.currentMoney", "ok 340"},
    };
    // Saw Gun costs 130 (450 to 320) and Flame Thrower 220 (320 to 100); selling the gun gives the
    // full 130 back, hence 230.
    for (const Line& l : lines) EXPECT_EQ(g.run.command(l.command), l.answer) << l.command;
    EXPECT_EQ(g.saved(0, 1).get(), g.e.resources().findTemplate("Weapons/FlameThrower"));
    // Slot 0 is the front, emptied by the sale.
    EXPECT_FALSE(g.saved(0, 0));
    EXPECT_EQ(g.saved(1, 3).get(), g.e.resources().findTemplate("Weapons/Boost"));
}

}  // namespace
}  // namespace gearbrawl::tests
