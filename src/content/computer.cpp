// The levels' habits are designer values: easy must fall to a person who plays badly, hard must
// beat one who only drives at it.
#include "content/computer.h"

#include <array>

#include "common/names.h"
#include "content/garage_catalogue.h"
#include "content/garage_hands.h"
#include "control/BotDriver.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "garage/EquiptWeapon.h"

namespace gearbrawl::content::computer {

namespace {

constexpr std::array<Habits, 3> habits = {{
    // easy: late to notice, wide of the mark, slow on the trigger and wasteful, half throttle
    {1.0f, 35, 2.0f, 0.8f, 0.45f, 0.3f},
    // normal
    {0.45f, 18, 0.8f, 0.3f, 0.7f, 0.5f},
    // hard: sees at once, aims true, fires as often as reloads let it, a little early so the
    // shot meets a robot that drives into it
    {0, 0, 0.25f, 0.2f, 1, 0.6f},
}};

enum class Family { launcher, melee, area, utility };
constexpr Family familyOrder[] = {Family::launcher, Family::melee, Family::area, Family::utility};

struct Member {
    std::string_view weapon;
    Family family;
};
// Launchers hit from range, melee up close, area weapons what is near, utility helps.
constexpr Member members[] = {
    {"Saw Gun", Family::launcher},     {"Spike Gun", Family::launcher},   {"Cannon", Family::launcher},
    {"Mortar", Family::launcher},      {"Hammer", Family::melee},         {"Pick", Family::melee},
    {"Top Saw", Family::melee},        {"Flame Thrower", Family::area},   {"Glue Gun", Family::area},
    {"Spike Dropper", Family::area},   {"EMP Cannon", Family::utility},   {"Force Field", Family::utility},
    {"Boost", Family::utility},
};

}  // namespace

const Habits& habitsOf(playMode::Level level) { return habits[static_cast<std::size_t>(level)]; }

void playAt(BotDriver& driver, playMode::Level level) {
    const Habits& h = habitsOf(level);
    driver.reaction = h.reaction;
    driver.aimError = h.aimError;
    driver.firePause = h.firePause;
    driver.fireSlack = h.fireSlack;
    driver.throttle = h.throttle;
    driver.aggression = h.aggression;
}

void joinMatch(engine::Scene& scene) {
    for (BotDriver* d : scene.findAllOfType<BotDriver>())
        if (d->driveP2) return;  // --bot 2, or a computer already here
    auto& driver = scene.createObject("Computer").addComponent<BotDriver>();
    driver.driveP2 = true;
    driver.leavesAfterMatch = true;
    playAt(driver, playMode::storedLevel(scene.engine()));
}

std::vector<Purchase> shoppingPlan(int purse, engine::Random& random) {
    std::vector<Purchase> plan;
    std::array<bool, 4> taken{};
    const std::vector<GarageEntry> catalogue = garageCatalogue();
    for (Family family : familyOrder) {
        // The first free slot that an affordable weapon of the family fits, then one of those.
        for (int slot = 0; slot < 4; ++slot) {
            if (taken[static_cast<std::size_t>(slot)]) continue;
            std::vector<const GarageEntry*> fitting;
            for (const Member& m : members) {
                const GarageEntry* g = m.family == family ? findGarageEntry(catalogue, m.weapon) : nullptr;
                if (g && g->slots[static_cast<std::size_t>(slot)] && g->price <= purse) fitting.push_back(g);
            }
            if (fitting.empty()) continue;
            const GarageEntry& g = *fitting[static_cast<std::size_t>(random.range(0, static_cast<int>(fitting.size())))];
            plan.push_back({slot, std::string(g.name), g.price});
            purse -= g.price;
            taken[static_cast<std::size_t>(slot)] = true;
            break;
        }
    }
    return plan;
}

void ComputerShopper::start() {
    if (!garageHands::robotOf(scene(), 2)) return;
    startRoutine(shop());
}

engine::Routine ComputerShopper::shop() {
    co_await engine::waitSeconds(firstPressAfter);
    std::string why;
    auto purse = garageHands::purse(scene(), 2);
    for (const Purchase& p : shoppingPlan(purse.value_or(0), random())) {
        bool pressedEntry = false;
        for (int presses = 0; presses < 32 && !pressedEntry; ++presses) {
            engine::GameObject* control = garageHands::nextPressToBuy(scene(), 2, p.slot, p.weapon, why);
            if (!control) break;
            bool entry = control->getComponent<EquiptWeapon>() != nullptr;
            if (!garageHands::press(engine(), *control, why)) break;
            co_await engine::waitSeconds(pressEvery);
            pressedEntry = entry;
        }
        if (engine::GameObject* close = garageHands::closeButton(scene(), 2)) {
            engine::log::warning("the computer could not buy " + p.weapon + ": " + why);
            garageHands::press(engine(), *close, why);
            co_await engine::waitSeconds(pressEvery);
        } else if (pressedEntry) {
            ++bought;
        }
    }
    if (engine::GameObject* button = garageHands::readyButton(scene(), 2))
        ready = garageHands::press(engine(), *button, why);
    if (!ready) engine::log::warning("the computer could not get ready: " + why);
}

}  // namespace gearbrawl::content::computer
