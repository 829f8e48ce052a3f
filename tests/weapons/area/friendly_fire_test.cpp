// Whom each area weapon spares: the flames and the shield know their robot by its tag and never act
// on it; the glue spares its dropper only during its first 2 s; the spike strip has no owner test.
#include <gtest/gtest.h>

#include "area_fixture.h"
#include "weapons/area/FlameThrower.h"
#include "weapons/area/FlamethrowerFire.h"
#include "weapons/area/Glue.h"
#include "weapons/area/SpikeTrapWeapon.h"

namespace gearbrawl {
namespace {

class FriendlyFire;

struct Row {
    const char* name;
    int target;        // 1: the weapon's own robot (Player 1), 2: the other
    bool afterGrace;   // the glue's 2 s have passed
    bool acts;         // the weapon hurts, slows or removes
    bool (*act)(FriendlyFire&, int target, bool afterGrace);
};

class FriendlyFire : public testing::AreaArena, public ::testing::WithParamInterface<Row> {
public:
    void SetUp() override {
        AreaArena::SetUp();
        arm(1, "Equipt", "Weapons/FlameThrower");
        arm(1, "TopEquipt", "Weapons/ForceField");
        startMatch();
        stage(1, 0, 0);
        stage(2, 12, 12);
        runner.step(1);
    }

    bool flames(int target, bool) {
        auto& fire = *weaponBehaviour<FlameThrower>(1, "Equipt").flames->object().getComponent<FlamethrowerFire>();
        fire.onParticleCollision(*robot(target));
        return health(target).health < 100;
    }
    bool shield(int target, bool) {
        shoot(1, "TopEquipt");
        runner.step(1);
        engine::GameObject& shot = e.scene().createObject("Shot");
        shot.setTag(std::string(target == 1 ? tags::player1 : tags::player2));
        shot.setPosition({0, 1, 1.5f});
        shot.addComponent<engine::SphereCollider>().isTrigger = true;
        shot.addComponent<engine::Rigidbody>().isKinematic = true;
        engine::ObjectRef ref(shot);
        runner.step(2);
        return !ref;
    }
    // Player 1 drops the patch where it stands; the target drives in, before or after the grace.
    bool glue(int target, bool afterGrace) {
        engine::GameObject& patch = drop<Glue>("Hazards/GluePatch", {0, 1.02f, 6}, engine::Quat::euler({90, 0, 0}), 1);
        runner.step(1);
        if (afterGrace) runner.runSeconds(patch.getComponent<Glue>()->timeTillEffect + 0.02);
        moveTo(target, 0, 6);
        return topSpeed(target) < 20;
    }
    bool strip(int target, bool) {
        drop<SpikeTrapWeapon>("Hazards/SpikeStrip", {0, 0, 6}, engine::Quat{}, 1);
        runner.step(1);
        moveTo(target, 0, 6.75f);
        return health(target).health < 100;
    }
};

const Row rows[] = {
    {"flames spare their own robot", 1, false, false, [](FriendlyFire& f, int t, bool g) { return f.flames(t, g); }},
    {"flames burn the other robot", 2, false, true, [](FriendlyFire& f, int t, bool g) { return f.flames(t, g); }},
    {"the shield lets the shots of its own robot pass", 1, false, false, [](FriendlyFire& f, int t, bool g) { return f.shield(t, g); }},
    {"the shield removes the shots of the other robot", 2, false, true, [](FriendlyFire& f, int t, bool g) { return f.shield(t, g); }},
    {"glue spares its dropper in its first 2 s", 1, false, false, [](FriendlyFire& f, int t, bool g) { return f.glue(t, g); }},
    {"glue slows its dropper after its first 2 s", 1, true, true, [](FriendlyFire& f, int t, bool g) { return f.glue(t, g); }},
    {"glue slows the other robot at once", 2, false, true, [](FriendlyFire& f, int t, bool g) { return f.glue(t, g); }},
    {"glue slows the other robot later too", 2, true, true, [](FriendlyFire& f, int t, bool g) { return f.glue(t, g); }},
    {"a spike strip bites its dropper", 1, false, true, [](FriendlyFire& f, int t, bool g) { return f.strip(t, g); }},
    {"a spike strip bites the other robot", 2, false, true, [](FriendlyFire& f, int t, bool g) { return f.strip(t, g); }},
};

TEST_P(FriendlyFire, Row) {
    const Row& r = GetParam();
    EXPECT_EQ(r.act(*this, r.target, r.afterGrace), r.acts);
}

INSTANTIATE_TEST_SUITE_P(AreaWeapons, FriendlyFire, ::testing::ValuesIn(rows), tests::ByRowName{});

}  // namespace
}  // namespace gearbrawl
