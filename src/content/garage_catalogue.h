// What the garage sells: one entry per weapon template, with the figures its bars show and its
// price. The garage scene fills both players' selection lists from this table.
#pragma once
#include <string_view>
#include <vector>

#include "content/weapons.h"

namespace gearbrawl::content {

struct GarageEntry {
    std::string_view name;          // shown in the stat box
    std::string_view templatePath;  // registry path of the weapon template
    int damage = 0;                 // 0 ... 100: hit points one use takes from a robot hit squarely
    int rateOfFire = 0;             // 0 ... 100: uses per second against the quickest weapon's
    int price = 0;                  // coins
    SlotFits slots{};               // the slots it is offered for: front, back, top, utility
};

// In the weapon catalogue's order.
std::vector<GarageEntry> garageCatalogue();

// The entry for a weapon's shown name or its template path; nullptr when there is none.
const GarageEntry* findGarageEntry(const std::vector<GarageEntry>& catalogue, std::string_view nameOrPath);

}  // namespace gearbrawl::content
