// Pre-filled slots name weapon templates by their resource path or their name.
#include "content/quickstart.h"

#include <string>
#include <vector>

#include "common/names.h"
#include "common/tags.h"
#include "content/menu.h"
#include "content/session.h"
#include "content/weapons.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "match/GameSetup.h"
#include "menu/levelLoadingScreen.h"

namespace gearbrawl::content {

namespace {

constexpr int garageScene = 2;

// "1:front=Weapons/SawGun" -> player 1, slot child "Equipt", the template.
void prefill(engine::Engine& e, GameSetup& setup, const std::string& entry) {
    auto colon = entry.find(':'), eq = entry.find('=');
    if (colon == std::string::npos || eq == std::string::npos || eq < colon) {
        engine::log::warning("ignoring weapon \"" + entry + "\": expected P:SLOT=TEMPLATE");
        return;
    }
    std::string player = entry.substr(0, colon), slot = entry.substr(colon + 1, eq - colon - 1), name = entry.substr(eq + 1);
    const char* slotNames[4] = {"front", "back", "top", "utility"};
    int index = -1;
    for (int i = 0; i < 4; ++i)
        if (slot == slotNames[i]) index = i;
    engine::GameObject* t = e.resources().findTemplate(name);
    if (!t) t = e.resources().findTemplate("Weapons/" + name);
    if ((player != "1" && player != "2") || index < 0 || !t) {
        engine::log::warning("ignoring weapon \"" + entry + "\": unknown player, slot or template");
        return;
    }
    setup.saveWeapon(engine::ObjectRef(t), player == "1" ? tags::player1 : tags::player2,
                     names::slots[static_cast<std::size_t>(index)]);
}

// Every slot of both players gets a weapon that fits it, drawn from the game's random source, so a
// seed gives the same loadout again.
void armAtRandom(engine::Engine& e, GameSetup& setup) {
    for (std::string_view tag : {tags::player1, tags::player2}) {
        for (std::size_t slot = 0; slot < names::slots.size(); ++slot) {
            std::vector<const WeaponEntry*> fitting;
            for (const WeaponEntry& w : weaponCatalogue())
                if (w.fits[slot]) fitting.push_back(&w);
            if (fitting.empty()) continue;
            const WeaponEntry& w = *fitting[static_cast<std::size_t>(e.random().range(0, static_cast<int>(fitting.size())))];
            setup.saveWeapon(engine::ObjectRef(e.resources().findTemplate(w.path)), tag, names::slots[slot]);
        }
    }
}

}  // namespace

void beginQuickStart(engine::Scene& scene) {
    auto& e = scene.engine();
    const Session& s = session(e);
    std::string arena = s.quickStart.arena.empty() ? "Rooftop Rumble" : s.quickStart.arena;
    // The menu's interface too, its menu hidden: the back key pauses the match as after a start.
    buildMenuInterface(scene, false);
    engine::GameObject& object = scene.createObject(std::string(names::gameSetup));
    auto& setup = object.addComponent<GameSetup>();
    setup.setMap(arena);
    if (s.quickStart.garage) {
        object.addComponent<levelLoadingScreen>().fadeColorAnimationClip = colourFadeClip(e);
        e.loadScene(garageScene);
        return;
    }
    if (s.quickStart.randomLoadout) armAtRandom(e, setup);
    for (const auto& w : s.quickStart.weapons) prefill(e, setup, w);
    e.loadScene(arena);
}

}  // namespace gearbrawl::content
