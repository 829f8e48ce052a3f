// The weapon catalogue's one table.
#include "content/weapons.h"

#include "content/weapons/builders.h"

namespace gearbrawl::content {

namespace {

using namespace weapons;
// One-letter flags keep the slot columns narrow enough to scan: Mortar's {n, y, y, n} fits the
// back and top slots and is refused by front and utility.
constexpr bool y = true, n = false;

//                                  name                path                    front back top utility
constexpr WeaponEntry catalogue[] = {
    {"Saw Gun",        "Weapons/SawGun",        {y, y, n, n}, buildSawGun},
    {"Spike Gun",      "Weapons/SpikeGun",      {y, y, n, n}, buildSpikeGun},
    {"Cannon",         "Weapons/Cannon",        {y, y, y, n}, buildMissileCannon},
    {"EMP Cannon",     "Weapons/EmpCannon",     {y, y, y, n}, buildEmpCannon},
    {"Mortar",         "Weapons/Mortar",        {n, y, y, n}, buildMortar},
    {"Hammer",         "Weapons/Hammer",        {n, n, y, n}, buildHammer},
    {"Pick",           "Weapons/Pick",          {n, n, y, n}, buildPick},
    {"Top Saw",        "Weapons/TopSaw",        {n, n, y, n}, buildTopSaw},
    {"Flame Thrower",  "Weapons/FlameThrower",  {y, y, n, n}, buildFlameThrower},
    {"Force Field",    "Weapons/ForceField",    {n, n, y, y}, buildForceField},
    {"Boost",          "Weapons/Boost",         {n, y, n, y}, buildBoost},
    {"Glue Gun",       "Weapons/GlueGun",       {n, y, n, y}, buildGlueGun},
    {"Spike Dropper",  "Weapons/SpikeDropper",  {n, y, n, y}, buildSpikeDropper},
};

}  // namespace

// The span views the static table and copies nothing, so it stays valid for the whole run and
// lists entries in table order.
std::span<const WeaponEntry> weaponCatalogue() { return catalogue; }

void registerWeaponTemplates(engine::Engine& engine) {
    for (const WeaponEntry& w : catalogue) {
        // Checked per entry, so a repeated call adds only missing templates and never runs a
        // builder twice on one root, which would double its parts and components. A path repeated
        // in the table would keep its first entry.
        if (engine.resources().findTemplate(w.path)) continue;
        w.build(engine, engine.resources().createTemplate(std::string(w.path), std::string(w.name)));
    }
}

}  // namespace gearbrawl::content
