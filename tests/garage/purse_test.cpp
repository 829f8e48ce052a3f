// The purse never creates or loses a coin: seeded random sequences of what both players can do
// in the garage, with every rule checked after every action and every frame.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "garage/real_garage.h"
#include "garage/shop_rig.h"

namespace gearbrawl::tests {
namespace {

template <class Rig>
struct Walk {
    Rig rig;
    std::mt19937 random;
    std::vector<std::string> done;  // the actions so far, for the report
    // Per player and slot: the entry of the last accepted purchase; none after a sale.
    std::array<std::array<std::optional<std::size_t>, 4>, 2> bought{};
    std::array<int, 2> openSlot{-1, -1};
    std::array<std::optional<std::size_t>, 2> lastEntry{};

    explicit Walk(unsigned seed) : random(seed) {}

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    std::vector<std::size_t> fitting(int slot) const {
        std::vector<std::size_t> out;
        for (std::size_t i = 0; i < rig.catalogue.size(); ++i)
            if (rig.catalogue[i].slots[static_cast<std::size_t>(slot)]) out.push_back(i);
        return out;
    }

    void open(int p, int slot) {
        rig.open(p, slot);
        openSlot[static_cast<std::size_t>(p)] = slot;
        done.push_back("P" + std::to_string(p + 1) + " opens " +
                       std::string(names::slots[static_cast<std::size_t>(slot)]));
    }
    void buy(int p, std::size_t entry) {
        int slot = openSlot[static_cast<std::size_t>(p)];
        bool wasOpen = rig.panelOpen(p);
        rig.buy(p, entry);
        // An accepted purchase closes the panel; a refused one leaves it open.
        bool accepted = wasOpen && !rig.panelOpen(p);
        if (accepted) bought[static_cast<std::size_t>(p)][static_cast<std::size_t>(slot)] = entry;
        lastEntry[static_cast<std::size_t>(p)] = entry;
        done.push_back("P" + std::to_string(p + 1) + " buys " + std::string(rig.catalogue[entry].name) +
                       (accepted ? "" : " (refused)"));
    }
    void sell(int p) {
        if (!rig.sell(p)) return;
        bought[static_cast<std::size_t>(p)][static_cast<std::size_t>(openSlot[static_cast<std::size_t>(p)])]
            .reset();
        done.push_back("P" + std::to_string(p + 1) + " sells");
    }

    // One thing a player does, or frames passing.
    void act() {
        int p = pick(2);
        int slot = openSlot[static_cast<std::size_t>(p)];
        bool open = rig.panelOpen(p);
        switch (pick(7)) {
            case 0:
                this->open(p, pick(4));
                break;
            case 1:
                if (open) {
                    auto f = fitting(slot);
                    buy(p, f[static_cast<std::size_t>(pick(static_cast<int>(f.size())))]);
                }
                break;
            case 2:  // the same entry again
                if (open && lastEntry[static_cast<std::size_t>(p)] &&
                    rig.catalogue[*lastEntry[static_cast<std::size_t>(p)]]
                        .slots[static_cast<std::size_t>(slot)])
                    buy(p, *lastEntry[static_cast<std::size_t>(p)]);
                break;
            case 3: {  // two purchases for one slot in one frame
                if (slot < 0) break;
                auto f = fitting(slot);
                this->open(p, slot);
                buy(p, f[static_cast<std::size_t>(pick(static_cast<int>(f.size())))]);
                this->open(p, slot);
                buy(p, f[static_cast<std::size_t>(pick(static_cast<int>(f.size())))]);
                break;
            }
            case 4:
                sell(p);
                break;
            case 5:
                rig.close(p);
                done.push_back("P" + std::to_string(p + 1) + " closes");
                break;
            default: {
                int frames = 1 + pick(3);
                rig.step(frames);
                done.push_back(std::to_string(frames) + " frames");
                break;
            }
        }
    }

    // The first rule broken, or empty. `frameEnded`: removals have taken effect.
    std::string broken(bool frameEnded) {
        for (int p = 0; p < 2; ++p) {
            std::string who = "P" + std::to_string(p + 1) + ": ";
            int sum = rig.purse(p);
            for (int s = 0; s < 4; ++s) sum += rig.recorded(p, s);
            if (sum != rig.startingMoney) return who + "purse and slots hold " + std::to_string(sum);
            if (rig.purse(p) < 0) return who + "the purse is below 0";
            if (widgets::text(rig.purseObject(p)) != std::to_string(rig.purse(p)))
                return who + "the purse shows \"" + widgets::text(rig.purseObject(p)) + "\"";
            for (int s = 0; s < 4; ++s) {
                GameObject& spot = rig.slotObject(p, s);
                const auto& b = bought[static_cast<std::size_t>(p)][static_cast<std::size_t>(s)];
                int copies = frameEnded ? spot.childCount() : mountedCopies(spot);
                std::string where = who + std::string(names::slots[static_cast<std::size_t>(s)]) + " ";
                if (copies != (b ? 1 : 0)) return where + "holds " + std::to_string(copies) + " copies";
                if (b && spot.childCount() > 0) {
                    GameObject* copy = frameEnded ? spot.child(0) : spot.child(spot.childCount() - 1);
                    if (copy->name() != rig.templateOf(*b)->name() + " (copy)")
                        return where + "holds " + copy->name();
                }
                if (rig.saved(p, s).get() != (b ? rig.templateOf(*b) : nullptr))
                    return where + "is stored wrongly";
                if (b && rig.recorded(p, s) != rig.catalogue[*b].price)
                    return where + "records the wrong price";
            }
        }
        return {};
    }
};

template <class Rig>
std::string failure(unsigned seed, int actions) {
    Walk<Rig> w(seed);
    for (int i = 0; i < actions; ++i) {
        w.act();
        bool frameEnded = !w.done.empty() && w.done.back().ends_with("frames");
        std::string why = w.broken(frameEnded);
        if (!why.empty()) {
            // Every rule is checked after every action, so this prefix is the shortest that fails.
            std::ostringstream out;
            out << "seed " << seed << " fails after " << w.done.size() << " actions (" << why << "):";
            for (const auto& a : w.done) out << "\n  " << a;
            return out.str();
        }
    }
    return {};
}

// On the small garage of the tests and on the game's own garage scene, pressed as players press.
TEST(Purse, NeverCreatesOrLosesCoins) {
    // Seeds whose walks once failed stay first; the rest explore.
    const unsigned seeds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    for (unsigned seed : seeds) {
        std::string why = failure<ShopRig>(seed, 150);
        EXPECT_TRUE(why.empty()) << "small garage: " << why;
        why = failure<RealGarage>(seed, 150);
        EXPECT_TRUE(why.empty()) << "the game's garage: " << why;
    }
}

}  // namespace
}  // namespace gearbrawl::tests
