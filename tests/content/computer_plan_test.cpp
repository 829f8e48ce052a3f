// The computer's shopping plan: what it buys from a purse, and that it keeps within it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/computer.h"
#include "content/garage_catalogue.h"
#include "content/garage_tuning.h"

namespace gearbrawl::content {
namespace {

// Runs the computer's shopping plan with seeded random numbers and audits the result against the
// garage catalogue. Two of the purses come from the catalogue's lowest price, so those edge cases
// follow the prices when they change. Each purchase is checked for a known weapon, a permitted
// slot, the listed price and an unused slot, and then the total is held against the purse. A
// second test flattens plans into text to compare seeds.
int cheapest() {
    // Starts at 1,073,741,824, which fits an int, so any lower price replaces it.
    int low = 1 << 30;
    for (const GarageEntry& g : garageCatalogue()) low = std::min(low, g.price);
    return low;
}

TEST(ComputerPlan, KeepsWithinItsPurseOneSlotEachFrontFirstAndEveryItemFitsItsSlot) {
    const auto catalogue = garageCatalogue();
    struct Case {
        const char* what;
        int purse;
    } cases[] = {
        {"nothing", 0},
        {"less than the cheapest", cheapest() - 1},
        {"just the cheapest", cheapest()},
        {"the garage's starting purse", tuning::garage::startingMoney},
        {"a fortune", 100000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (unsigned long long seed : {1ull, 2ull, 3ull, 4ull, 5ull}) {
            engine::Random random;
            random.seed(seed);
            auto plan = computer::shoppingPlan(c.purse, random);
            int spent = 0;
            std::set<int> slots;
            for (const auto& p : plan) {
                const GarageEntry* g = findGarageEntry(catalogue, p.weapon);
                ASSERT_NE(g, nullptr) << p.weapon;
                EXPECT_TRUE(g->slots[static_cast<std::size_t>(p.slot)]) << p.weapon << " in slot " << p.slot;
                EXPECT_EQ(p.price, g->price);
                spent += g->price;
                // A set's insert reports false in its second member when the value is already
                // present, which exposes a slot used twice.
                EXPECT_TRUE(slots.insert(p.slot).second) << "slot " << p.slot << " bought twice";
            }
            EXPECT_LE(spent, c.purse);
            // Holds in both directions: if the cheapest item costs 100, a purse of 99 must give an
            // empty plan and a purse of 100 must not.
            EXPECT_EQ(plan.empty(), c.purse < cheapest());
            // Any launcher is within a full purse, and a launcher goes in front.
            if (c.purse >= tuning::garage::startingMoney) {
                // Stops here on an empty plan, because front() needs an element.
                ASSERT_FALSE(plan.empty());
                EXPECT_EQ(plan.front().slot, 0) << "the first weapon goes in front";
            }
            if (c.purse >= 100000) {
                // As no slot repeats, four purchases also mean four different slots.
                EXPECT_EQ(plan.size(), 4u) << "one weapon of each family";
            }
        }
    }
}

TEST(ComputerPlan, TheSameSeedGivesTheSamePlanAndOthersVary) {
    auto planFor = [](unsigned long long seed) {
        engine::Random random;
        random.seed(seed);
        // Slot and weapon are joined in plan order, so the same purchases in another order count
        // as a different plan.
        std::string out;
        for (const auto& p : computer::shoppingPlan(100000, random)) out += std::to_string(p.slot) + p.weapon + ";";
        return out;
    };
    // Each call seeds its own generator, so no random state carries over from one plan to the
    // next.
    EXPECT_EQ(planFor(11), planFor(11));
    std::set<std::string> plans;
    for (unsigned long long seed = 0; seed < 12; ++seed) plans.insert(planFor(seed));
    // The set drops repeats, so some of the twelve seeds may agree as long as two plans differ.
    EXPECT_GT(plans.size(), 1u);
}

}  // namespace
}  // namespace gearbrawl::content
