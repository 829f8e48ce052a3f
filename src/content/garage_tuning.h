// Designer-set values of the garage's economy: the purse, every weapon's price, the notice.
#pragma once
#include <string_view>

namespace gearbrawl::content::tuning::garage {

// A purse that pays for any two weapons in different slots (the dearest pair costs 440) and for
// three cheap ones (the cheapest three 350), but never for one in each of the four slots (the
// cheapest four 490): every loadout is a choice of what to leave empty.
inline constexpr int startingMoney = 450;

// Long enough to read "Not enough coins", short enough to be gone before the next try.
inline constexpr float displayTime = 1.5f;

// Prices: whole coins in the low hundreds (a purchase bursts up to its price in coins). Hitting
// power and pace cost most; support weapons cost less, since they win no kills on their own.
struct Price {
    std::string_view templatePath;
    int coins;
};
inline constexpr Price prices[] = {
    {"Weapons/SawGun", 130},        // the quickest shot, but a light one: the starter's gun
    {"Weapons/SpikeGun", 170},      // twice the blade's bite at the same pace, but it flies slowly
    {"Weapons/Cannon", 180},        // a blast that needs no direct hit, slow to reload
    {"Weapons/EmpCannon", 190},     // no damage, but a blinded opponent for 14 s is worth a lot
    {"Weapons/Mortar", 160},        // lobs over cover, yet only at mid range and slow to reload
    {"Weapons/Hammer", 200},        // the hardest single blow, if the opponent comes close
    {"Weapons/Pick", 150},          // little damage, but a gripped robot cannot drive away
    {"Weapons/TopSaw", 210},        // grinds a robot under it for seconds: the top slot's best
    {"Weapons/FlameThrower", 220},  // most of a robot's health in one spray, held on target
    {"Weapons/ForceField", 140},    // stops shots for a while; wins nothing by itself
    {"Weapons/Boost", 110},         // a burst of speed: the cheapest way out of trouble
    {"Weapons/GlueGun", 120},       // slows a chaser; a trap, not a weapon
    {"Weapons/SpikeDropper", 140},  // a strip that hurts whoever drives over it, the dropper too
};

}  // namespace gearbrawl::content::tuning::garage
