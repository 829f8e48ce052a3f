// The launchers in the real arena, pressed through their fire buttons: a press the weapon ignores
// still locks its button, and a robot that comes back has every launcher fresh and loaded again.
#include <gtest/gtest.h>

#include <string>

#include "control/ReloadTime.h"
#include "match/arena_fixture.h"
#include "support/names.h"

namespace gearbrawl {
namespace {

using testing::framesPerSecond;

// One launcher per row. The weapon is bought into the slot child, and the launcher's type name is
// then used to find its component on the mounted copy.
struct Row {
    const char* name;
    const char* weapon;
    const char* slot;
    // Index into names::fireButtons1, so it must agree with the slot: the cannon and the mortar
    // share TopEquipt and therefore both use 2.
    int slotIndex;
    const char* launcher;
    const char* projectile;  // the copy's name
};

const Row rows[] = {
    {"saw gun", "Weapons/SawGun", "Equipt", 0, "SawGun", "SawBlade (copy)"},
    {"spike gun", "Weapons/SpikeGun", "BackEquipt", 1, "SpikeGun", "Spike (copy)"},
    {"cannon", "Weapons/Cannon", "TopEquipt", 2, "Cannon", "Missile (copy)"},
    {"mortar", "Weapons/Mortar", "TopEquipt", 2, "Mortar", "MortarShell (copy)"},
};

class InTheArena : public testing::Arena, public ::testing::WithParamInterface<Row> {
protected:
    // Looked up afresh on each call, because a pointer kept from before the robot was destroyed
    // would not lead to the new robot's weapon.
    engine::GameObject* mountedWeapon() {
        engine::GameObject* r = robot(1);
        engine::GameObject* s = r ? r->findChild(GetParam().slot) : nullptr;
        return s ? s->child(0) : nullptr;
    }
    // Dereferences without a check, so a weapon must be mounted before this or field() is called.
    engine::Behaviour& launcher() { return *mountedWeapon()->componentByTypeName(GetParam().launcher); }
    // Reads the launcher's state by field name as text, which is why the tests compare with "0"
    // and "true".
    std::string field(const char* f) { return launcher().type().field(f)->get(launcher()); }
    int shots() { return static_cast<int>(e.scene().findAllNamed(GetParam().projectile, false).size()); }
    std::string_view button() { return names::fireButtons1[static_cast<std::size_t>(GetParam().slotIndex)]; }
};

TEST_P(InTheArena, APressTheWeaponIgnoresStillLocksItsButton) {
    buy(1, GetParam().slot, *e.resources().findTemplate(GetParam().weapon));
    startMatch();
    ASSERT_NE(mountedWeapon(), nullptr);
    // A button that frees itself sooner than the weapon reloads.
    mountedWeapon()->getComponent<ReloadTime>()->reloadTime = 0.5f;
    ASSERT_TRUE(press(button()));
    EXPECT_EQ(shots(), 1);
    // 0.5 s is 25 frames at 50 per second; the 26th carries the button past its lock.
    runner.step(framesPerSecond / 2 + 1);
    ASSERT_TRUE(interactable(button()));
    // Taken before the second press: an unchanged value shows that the ignored press did not
    // restart the reload.
    const std::string deadline = field("timeTillReloaded");
    ASSERT_TRUE(press(button()));
    EXPECT_EQ(shots(), 1) << "the weapon was not ready";
    EXPECT_EQ(field("timeTillReloaded"), deadline);
    EXPECT_FALSE(interactable(button())) << "the button locks all the same";
}

TEST_P(InTheArena, ARobotThatComesBackHasItFreshAndLoaded) {
    buy(1, GetParam().slot, *e.resources().findTemplate(GetParam().weapon));
    startMatch();
    ASSERT_TRUE(press(button()));
    EXPECT_EQ(field("missileInPlace"), "false");
    destroy(1);
    runner.step(5 * framesPerSecond);
    ASSERT_NE(robot(1), nullptr) << "not back after 5 s";
    ASSERT_NE(mountedWeapon(), nullptr);
    EXPECT_EQ(field("timeTillReloaded"), "0");
    runner.step(1);
    EXPECT_EQ(field("missileInPlace"), "true") << "loaded in its first frame";
    // Compared with a count taken here, since copies from earlier shots may still be in the scene.
    const int before = shots();
    ASSERT_TRUE(press(button()));
    EXPECT_EQ(shots(), before + 1);
}

INSTANTIATE_TEST_SUITE_P(Launchers, InTheArena, ::testing::ValuesIn(rows), tests::ByRowName{});

}  // namespace
}  // namespace gearbrawl
