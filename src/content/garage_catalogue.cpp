// The figures come from the weapons' own tuning, so the bars rank the weapons as they fight: the
// damage bar is what one use takes from a robot hit squarely (a robot has 100 hit points), the
// fire-rate bar how often it can be used, against the quickest weapon.
#include "content/garage_catalogue.h"

#include <algorithm>
#include <cmath>

#include "content/garage_tuning.h"
#include "content/weapons/area_tuning.h"
#include "content/weapons/emp_tuning.h"
#include "content/weapons/launcher_tuning.h"
#include "content/weapons/melee_tuning.h"
#include "match/Health.h"
#include "weapons/area/FlameThrower.h"
#include "weapons/melee/Hammer.h"
#include "weapons/melee/Pick.h"
#include "weapons/melee/TopSaw.h"
#include "weapons/projectiles/Missile.h"
#include "weapons/projectiles/SawBlade.h"
#include "weapons/projectiles/SpikeMissile.h"

namespace gearbrawl::content {

namespace {

namespace launch = tuning::launchers;
namespace melee = weapons::meleeTuning;
namespace area = weapons::area_tuning;

// Flames report a hit at most once a frame; the game runs its steps at 50 a second.
constexpr float hitReportsPerSecond = 50;

struct Figures {
    float hitPoints;  // taken by one use
    float lock;       // seconds until the weapon can be used again
};

Figures figuresOf(std::string_view path) {
    if (path == "Weapons/SawGun") return {float(SawBlade{}.damage), launch::sawGunLock};
    if (path == "Weapons/SpikeGun") return {float(SpikeMissile{}.damage), launch::spikeGunLock};
    if (path == "Weapons/Cannon") return {float(Missile{}.damage), launch::cannonLock};
    if (path == "Weapons/EmpCannon") return {0, tuning::emp::reloadTime};  // blinds, does not hurt
    if (path == "Weapons/Mortar") return {launch::shellDamage, launch::mortarLock};
    if (path == "Weapons/Hammer") return {float(Hammer{}.damage), melee::hammerReload};
    if (path == "Weapons/Pick") return {float(Pick{}.damage), melee::pickReload};
    if (path == "Weapons/TopSaw") {
        TopSaw saw;  // grinds once per damageTime for as long as it is down
        return {float(saw.damage) * saw.downDuration / saw.damageTime, melee::topSawReload};
    }
    if (path == "Weapons/FlameThrower")
        return {area::flameDamage * FlameThrower{}.shootLength * hitReportsPerSecond, area::flameLock};
    if (path == "Weapons/ForceField") return {0, area::shieldLock};
    if (path == "Weapons/Boost") return {0, area::boostLock};
    if (path == "Weapons/GlueGun") return {0, area::dropperLock};
    if (path == "Weapons/SpikeDropper") return {area::spikeDamage, area::dropperLock};
    return {0, 0};
}

int priceOf(std::string_view path) {
    for (const auto& p : tuning::garage::prices)
        if (p.templatePath == path) return p.coins;
    return 0;
}

int figure(float value) {
    return std::clamp(static_cast<int>(std::lround(value)), 0, 100);
}

}  // namespace

std::vector<GarageEntry> garageCatalogue() {
    float quickest = 0;
    for (const WeaponEntry& w : weaponCatalogue()) {
        float lock = figuresOf(w.path).lock;
        if (lock > 0 && (quickest == 0 || lock < quickest)) quickest = lock;
    }
    std::vector<GarageEntry> out;
    for (const WeaponEntry& w : weaponCatalogue()) {
        Figures f = figuresOf(w.path);
        float fullHealth = Health{}.health;
        out.push_back({w.name, w.path, figure(100 * f.hitPoints / fullHealth),
                       f.lock > 0 ? figure(100 * quickest / f.lock) : 0, priceOf(w.path), w.fits});
    }
    return out;
}

const GarageEntry* findGarageEntry(const std::vector<GarageEntry>& catalogue, std::string_view nameOrPath) {
    for (const GarageEntry& e : catalogue)
        if (e.name == nameOrPath || e.templatePath == nameOrPath) return &e;
    return nullptr;
}

}  // namespace gearbrawl::content
