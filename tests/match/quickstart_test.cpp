// The quick start: weapons named on the command line or drawn at random are mounted in the very
// first match, and the console names templates as values.
#include <set>

#include "arena_fixture.h"
#include "content/scenes.h"
#include "content/weapons.h"

namespace gearbrawl::testing {
namespace {

class QuickStart : public Arena {
protected:
    // Starts the quick start (as --arena does) and runs until the arena has begun.
    void quickStart(std::vector<std::string> weapons, bool random = false) {
        auto& s = content::session(e);
        s.quickStart.arena = "Rooftop Rumble";
        s.quickStart.weapons = std::move(weapons);
        s.quickStart.randomLoadout = random;
        ASSERT_TRUE(e.loadSceneNow(content::quickStartScene));
        runner.step(2);
        ASSERT_EQ(e.scene().currentName(), "Rooftop Rumble");
    }
    // The templates of the copies mounted in one robot's slots, by name; "" for an empty slot.
    std::vector<std::string> loadout(int player) {
        std::vector<std::string> names;
        for (std::string_view slot : names::slots) {
            engine::GameObject* s = robot(player)->findChild(slot);
            std::string name = s && s->childCount() > 0 ? s->child(0)->name() : "";
            names.push_back(name.substr(0, name.find(" (copy)")));
        }
        return names;
    }
};

TEST_F(QuickStart, AWeaponNamedOnTheCommandLineIsMountedInTheFirstMatch) {
    quickStart({"1:front=SawGun", "2:utility=Weapons/Boost"});
    EXPECT_EQ(loadout(1), (std::vector<std::string>{"Saw Gun", "", "", ""}));
    EXPECT_EQ(loadout(2), (std::vector<std::string>{"", "", "", "Boost"}));
}

TEST_F(QuickStart, ARandomLoadoutArmsEverySlotWithAWeaponThatFitsItAndASeedRepeatsIt) {
    e.random().seed(7);
    quickStart({}, true);
    std::vector<std::string> first[2] = {loadout(1), loadout(2)};
    for (int p = 0; p < 2; ++p) {
        for (std::size_t slot = 0; slot < names::slots.size(); ++slot) {
            const std::string& name = first[p][slot];
            bool fits = false;
            for (const auto& w : content::weaponCatalogue())
                if (w.name == name) fits = w.fits[slot];
            EXPECT_TRUE(fits) << "player " << p + 1 << " slot " << names::slots[slot] << ": \"" << name << "\"";
        }
    }
    e.random().seed(7);
    quickStart({}, true);
    EXPECT_EQ(loadout(1), first[0]);
    EXPECT_EQ(loadout(2), first[1]);
}

TEST_F(QuickStart, TheConsoleNamesATemplateByPathOrByTheNameItReadsBackAs) {
    setup();
    EXPECT_EQ(runner.command("set \"GameSetup\" GameSetup.player2Top \"Weapons/Hammer\""), "ok Hammer");
    EXPECT_EQ(runner.command("get \"GameSetup\" GameSetup.player2Top"), "ok Hammer");
    EXPECT_EQ(runner.command("set \"GameSetup\" GameSetup.player1Back \"Spike Dropper\""), "ok Spike Dropper");
    EXPECT_TRUE(runner.command("set \"GameSetup\" GameSetup.player1Top \"Weapons/Nothing\"").starts_with("error"));
    startMatch();
    EXPECT_EQ(loadout(2)[2], "Hammer");
    EXPECT_EQ(loadout(1)[1], "Spike Dropper");
}

}  // namespace
}  // namespace gearbrawl::testing
