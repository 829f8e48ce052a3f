// The glue gun and the spike dropper: three charges for the life of the weapon, an empty press that
// does and sounds nothing, drops at least 4 s apart (exactly 4 s is allowed), where each hazard
// lands, the owner's death shrinking its hazards away within a second, and full charges again on
// the respawned robot.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "area_fixture.h"
#include "common/game_time.h"
#include "weapons/area/Glue.h"
#include "weapons/area/GlueGun.h"
#include "weapons/area/SpikeDropper.h"
#include "weapons/area/SpikeTrapWeapon.h"

namespace gearbrawl {
namespace {

// Puts two droppers through the same tests by way of a table, then checks in a second fixture
// where each one's hazards land. A shot goes through the slot's message, and its result is read
// from the charges left, the hazards found by name and the voices playing. Time passes only when
// the runner steps, so the waits between shots decide whether the next one is allowed.
struct Dropper {
    const char* name;
    const char* path;
    const char* hazard;  // the copies' name
    const char* sound;
    // The two behaviours are different types that each hold a currentAmmo, so a function per row
    // reads it and the tests need not know the type.
    int (*ammo)(testing::AreaArena&, int player);
};

class Droppers : public testing::AreaArena, public ::testing::WithParamInterface<Dropper> {
protected:
    const Dropper& d = GetParam();
    void SetUp() override {
        AreaArena::SetUp();
        arm(1, "BackEquipt", d.path);
        arm(2, "BackEquipt", d.path);
        startMatch();
        // The robots stand on opposite sides of x = 0, which later lets the sign of a hazard's x
        // tell whose it is.
        stage(1, -8, 0);
        stage(2, 8, 0);
        runner.step(1);
    }
    int ammo() { return d.ammo(*this, 1); }
    std::size_t hazards() { return named(d.hazard).size(); }

public:
    // Public because the free functions below call it, while the weaponBehaviour it wraps is
    // protected.
    template <class T>
    T& dropperOf(int player) {
        return weaponBehaviour<T>(player, "BackEquipt");
    }
};

// The cast holds only because Droppers::ammo() passes itself; another AreaArena must not be given
// to these functions.
int glueAmmo(testing::AreaArena& a, int p) { return static_cast<Droppers&>(a).dropperOf<GlueGun>(p).currentAmmo; }
int spikeAmmo(testing::AreaArena& a, int p) { return static_cast<Droppers&>(a).dropperOf<SpikeDropper>(p).currentAmmo; }

const Dropper droppers[] = {
    {"glue gun", "Weapons/GlueGun", "Glue Patch (copy)", "Sounds/GlueSplat", glueAmmo},
    {"spike dropper", "Weapons/SpikeDropper", "Spike Strip (copy)", "Sounds/SpikeDrop", spikeAmmo},
};

TEST_P(Droppers, ThreeChargesThenAnEmptyPressDoesAndSoundsNothing) {
    EXPECT_EQ(ammo(), 3);
    for (int i = 1; i <= 3; ++i) {
        shoot(1, "BackEquipt");
        EXPECT_EQ(ammo(), 3 - i);
        EXPECT_EQ(hazards(), static_cast<std::size_t>(i));
        EXPECT_TRUE(sounding(d.sound));
        // Waits out the interval after the last shot too, so the fourth press is refused for want
        // of charges and not because it comes too soon.
        runner.runSeconds(4);
    }
    runner.runSeconds(2);  // the last drop's sound is over
    const int sounds = voices();
    shoot(1, "BackEquipt");
    EXPECT_EQ(ammo(), 0);
    EXPECT_EQ(hazards(), 3u);
    EXPECT_EQ(voices(), sounds) << "an empty dropper is silent";
}

TEST_P(Droppers, DropsAtLeastFourSecondsApartAndExactlyFourIsEnough) {
    shoot(1, "BackEquipt");
    const double first = now();
    // One frame of 0.02 s short of the deadline: the press at first + 3.98 must fail, and a single
    // step then brings the clock to first + 4.
    stepTo(first + 4 - 0.02);
    shoot(1, "BackEquipt");
    EXPECT_EQ(hazards(), 1u) << "a frame early";
    runner.step(1);
    ASSERT_DOUBLE_EQ(now(), gametime::deadlineAfter(first, 4));
    shoot(1, "BackEquipt");
    EXPECT_EQ(hazards(), 2u) << "not earlier than the interval is enough";
    shoot(1, "BackEquipt");
    EXPECT_EQ(hazards(), 2u) << "the interval starts again from this drop";
}

TEST_P(Droppers, TheOwnersDeathShrinksItsHazardsAwayWithinASecondAndSparesTheOthers) {
    shoot(1, "BackEquipt");
    runner.runSeconds(4);
    shoot(1, "BackEquipt");
    shoot(2, "BackEquipt");
    runner.step(1);
    ASSERT_EQ(hazards(), 3u);
    // References rather than pointers, since these hazards are destroyed during the test and a
    // reference then tests false.
    std::vector<engine::ObjectRef> mine;
    for (auto* h : named(d.hazard))
        if (h->position().x < 0) mine.push_back(engine::ObjectRef(h));
    ASSERT_EQ(mine.size(), 2u);
    const engine::Vec3 full = mine[0]->localScale();

    destroy(1);
    // Half of the second has passed, so about half the size is left; the margin is 5 % of the full
    // size.
    runner.runSeconds(0.5);
    for (auto& h : mine) {
        ASSERT_TRUE(h);
        EXPECT_NEAR(h->localScale().x, full.x * 0.5f, full.x * 0.05f) << "half way";
    }
    // Brings the total to 1.06 s, slightly past the full second.
    runner.runSeconds(0.56);
    for (auto& h : mine) EXPECT_FALSE(h) << "gone a second after it began";
    EXPECT_EQ(hazards(), 1u) << "Player 2's hazard stays";
    for (auto* h : named(d.hazard)) EXPECT_EQ(h->localScale().x, full.x);
}

TEST_P(Droppers, ARespawnedRobotsDropperIsFullAgain) {
    shoot(1, "BackEquipt");
    runner.runSeconds(4);
    shoot(1, "BackEquipt");
    ASSERT_EQ(ammo(), 1);
    destroy(1);
    runner.runSeconds(5.1);
    ASSERT_NE(robot(1), nullptr);
    // ammo() looks the weapon up again through the robot, so this reads the new copy. A reference
    // kept from before the death would belong to the old one.
    EXPECT_EQ(ammo(), 3);
    shoot(1, "BackEquipt");
    EXPECT_EQ(ammo(), 2);
}

INSTANTIATE_TEST_SUITE_P(Both, Droppers, ::testing::ValuesIn(droppers), tests::ByRowName{});

// Where hazards land: glue 1.02 above the floor under the gun, turned 90 degrees about x and by a
// whole random 1 ... 359 degrees about the vertical; strips on the floor under the dropper, turned
// as it is.
class Placement : public testing::AreaArena {
protected:
    void SetUp() override {
        AreaArena::SetUp();
        arm(1, "BackEquipt", "Weapons/GlueGun");
        arm(2, "BackEquipt", "Weapons/SpikeDropper");
        startMatch();
    }
};

// The whole degree r in 1 ... 359 for which the rotation is Euler (90, r, z), or -1.
int turnOf(engine::Quat q, float z) {
    // Tries each whole degree. The dot product is taken without its sign because q and -q are the
    // same rotation. One degree off gives cos(0.5°), about 0.99996, which is below the threshold,
    // so a neighbouring angle does not match.
    for (int r = 1; r < 360; ++r)
        if (std::abs(engine::dot(q, engine::Quat::euler({90, static_cast<float>(r), z}))) > 0.99999f) return r;
    return -1;
}

TEST_F(Placement, GlueLandsAt1_02UnderTheGunTurnedAboutXAndByAWholeRandomAngle) {
    auto& gun = weaponBehaviour<GlueGun>(1, "BackEquipt");
    const float z = gun.glue->localRotation().z;
    std::set<int> turns;
    for (int i = 0; i < 12; ++i) {
        // Refilled and unlocked by hand each round, or three charges and the 4 s interval would
        // stop the twelve drops.
        gun.currentAmmo = 3;
        gun.timeTillCanShoot = 0;
        // A new place each time, x from -8 to 3 and z cycling through 0, 1 and 2, so a patch has
        // to follow the gun to pass.
        stage(1, -8 + static_cast<float>(i), static_cast<float>(i % 3));
        const engine::Vec3 at = gun.object().position();
        shoot(1, "BackEquipt");
        auto copies = named("Glue Patch (copy)");
        ASSERT_EQ(copies.size(), static_cast<std::size_t>(i + 1));
        // Relies on the search listing the newest copy last.
        engine::GameObject& patch = *copies.back();
        EXPECT_FLOAT_EQ(patch.position().x, at.x);
        EXPECT_FLOAT_EQ(patch.position().y, 1.02f);
        EXPECT_FLOAT_EQ(patch.position().z, at.z);
        int r = turnOf(patch.rotation(), z);
        EXPECT_GE(r, 1) << "Euler (90, r, " << z << ") for a whole r in 1 ... 359";
        turns.insert(r);
        EXPECT_EQ(patch.getComponent<Glue>()->owner, "Player");
        EXPECT_EQ(patch.getComponent<Glue>()->ownerObject.get(), robot(1));
    }
    // Repeats are allowed among twelve draws; a fixed angle would leave just 1 in the set.
    EXPECT_GT(turns.size(), 6u) << "the turns are drawn at random";
}

TEST_F(Placement, AStripLandsOnTheFloorUnderTheDropperTurnedAsItIs) {
    engine::GameObject& r = *robot(2);
    // Turned by 37 degrees, so a strip that ignored the dropper's rotation would fail the
    // comparison below.
    r.setPositionAndRotation({5, storedHeight(2), 3}, engine::Quat::euler({0, 37, 0}));
    auto& dropper = weaponBehaviour<SpikeDropper>(2, "BackEquipt");
    const engine::Vec3 at = dropper.object().position();
    const engine::Quat turn = dropper.object().rotation();
    shoot(2, "BackEquipt");
    auto copies = named("Spike Strip (copy)");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_FLOAT_EQ(copies[0]->position().x, at.x);
    EXPECT_FLOAT_EQ(copies[0]->position().y, 0);
    EXPECT_FLOAT_EQ(copies[0]->position().z, at.z);
    EXPECT_GT(std::abs(engine::dot(copies[0]->rotation(), turn)), 0.99999f);
    EXPECT_EQ(copies[0]->getComponent<SpikeTrapWeapon>()->ownerObject.get(), robot(2));
    EXPECT_EQ(copies[0]->getComponent<SpikeTrapWeapon>()->owner, "Player2");
}

}  // namespace
}  // namespace gearbrawl
