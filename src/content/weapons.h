// The weapon catalogue: every mountable weapon template, where it is registered and which slots it
// fits. The garage offers from this table and the quick start names templates from it.
#pragma once
#include <array>
#include <span>
#include <string_view>

#include "engine/core/engine.h"

namespace gearbrawl::content {

// Slot order as on the robot: front, back, top, utility (names::slots).
using SlotFits = std::array<bool, 4>;

struct WeaponEntry {
    std::string_view name;  // shown to the players
    std::string_view path;  // resource path of the template ("Weapons/SawGun")
    SlotFits fits;          // the slots it may be mounted in
    // Fills in the freshly created template root (stored position and rotation: the mounting offset).
    void (*build)(engine::Engine& engine, engine::GameObject& root);
};

std::span<const WeaponEntry> weaponCatalogue();

// Registers every weapon template once per engine; safe to call again.
void registerWeaponTemplates(engine::Engine& engine);

}  // namespace gearbrawl::content
