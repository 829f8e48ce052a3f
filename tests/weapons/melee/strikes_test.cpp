// What each melee weapon does to the robots it reaches: no owner test for the hammer and the pick,
// the saw and the saw gun's grinding volume sparing robots of their own owner tag; the saw's one
// hit a second for as long as a robot stays under it and its sparks on the ground; the grinding
// volume's untimed entry hit and its hits while a robot stays.
#include <gtest/gtest.h>

#include <string>

#include "content/weapons/melee_sounds.h"
#include "melee_fixture.h"
#include "support/names.h"

namespace gearbrawl {
namespace {

using engine::GameObject;
using engine::Vec3;

class Strikes : public testing::Melee {
protected:
    // A grinding volume on a weapon's root, as the saw gun carries it, on Player 1's front slot.
    void mountGrinder() {
        if (!e.resources().findTemplate("Weapons/Test Grinder")) {
            GameObject& root = e.resources().createTemplate("Weapons/Test Grinder", "Test Grinder");
            root.setLocalPosition({0, -0.2f, 0.5f});
            root.addComponent<ReloadTime>().reloadTime = 1;
            auto& volume = root.addComponent<engine::SphereCollider>();
            volume.isTrigger = true;
            volume.radius = 0.5f;
            root.addComponent<engine::AudioSource>().clip =
                content::weapons::meleeClip(e, content::weapons::meleeSounds::topSawGrind);
            root.addComponent<SawGunHit>().sparks = weaponTemplate(topSawPath()).getComponentInChildren<TopSaw>()->sparks;
        }
        buy(1, "Equipt", *e.resources().findTemplate("Weapons/Test Grinder"));
    }
    static std::string_view topSawPath() { return testing::topSawPath; }
    SawGunHit& grinder() { return *weaponIn(1, "Equipt")->getComponent<SawGunHit>(); }

    // A robot of Player 1's own make (tag "Player"), standing where Player 2 would.
    GameObject& ownTagTwin() {
        GameObject& twin = e.scene().instantiate(*content::robotTemplate(e, 1));
        twin.setPositionAndRotation({0, robot(1)->position().y, 20}, engine::Quat::euler({0, 180, 0}));
        return twin;
    }
    Health& healthOf(GameObject& robotRoot) { return *robotRoot.findChild(names::body)->getComponent<Health>(); }
};

enum class Target { other, ownTag };

struct HitCase {
    const char* name;
    std::string_view weapon;  // a template path, or "" for the grinding volume
    Target target;
    double staySeconds;       // how long the target stays in reach
    float damage;             // it takes
};

class FriendlyFire : public Strikes, public ::testing::WithParamInterface<HitCase> {};

TEST_P(FriendlyFire, EachWeaponSparesWhomItsRuleSpares) {
    const HitCase& c = GetParam();
    const bool grinder = c.weapon.empty();
    if (grinder)
        mountGrinder();
    else
        arm(1, c.weapon);
    startMatch();
    faceOff(14.0f);
    GameObject& target = c.target == Target::other ? *robot(2) : ownTagTwin();
    // The weapon comes down (or is simply there); the target arrives nose to nose within reach.
    if (!grinder) {
        fire(1);
        stepSeconds(0.04);
    }
    target.setPositionAndRotation({0, target.position().y, -1}, engine::Quat::euler({0, 180, 0}));
    stepSeconds(c.staySeconds);
    EXPECT_EQ(healthOf(target).health, 100 - c.damage);
    EXPECT_EQ(health(1).health, 100) << "the weapon's own robot is out of its reach";
}

INSTANTIATE_TEST_SUITE_P(
    Melee, FriendlyFire,
    ::testing::Values(
        HitCase{"hammer strikes the other robot", testing::hammerPath, Target::other, 0.4, 40},
        HitCase{"hammer strikes a robot of its own tag", testing::hammerPath, Target::ownTag, 0.4, 40},
        HitCase{"pick grips the other robot", testing::pickPath, Target::other, 0.4, 2},
        HitCase{"pick grips a robot of its own tag", testing::pickPath, Target::ownTag, 0.4, 2},
        // Six seconds down, one hit a second strictly after the last: the sixth lands in the last second.
        HitCase{"top saw grinds the other robot six times while it stays", testing::topSawPath, Target::other, 5.9, 60},
        HitCase{"top saw spares a robot of its own tag", testing::topSawPath, Target::ownTag, 5.9, 0},
        // The entry hit, a stay hit at once (its timer starts at 0), then one a second.
        HitCase{"grinding volume bites the other robot", "", Target::other, 1.5, 20},
        HitCase{"grinding volume spares a robot of its own tag", "", Target::ownTag, 1.5, 0}),
    tests::ByRowName{});

TEST_F(Strikes, TheTopSawHitsOnceASecondWhileARobotStays) {
    arm(1, testing::topSawPath);
    startMatch();
    faceOff(14.0f);
    fire(1);
    stepSeconds(0.3);
    pose(2, {0, 0, -1}, 180);
    auto& saw = mountedPart<TopSaw>(1);
    double lastHit = -10;
    float last = 100;
    int hits = 0;
    while (saw.isDown) {
        runner.step(1);
        if (health(2).health == last) continue;
        ++hits;
        EXPECT_EQ(last - health(2).health, 10);
        EXPECT_GT(now() - lastHit, 1.0);
        EXPECT_DOUBLE_EQ(saw.timeTillHit, now() + 1);
        lastHit = now();
        last = health(2).health;
    }
    EXPECT_EQ(hits, 6);
}

TEST_F(Strikes, TwoRobotsUnderTheTopSawShareItsOneHitASecond) {
    arm(1, testing::topSawPath);
    startMatch();
    faceOff(14.0f);
    GameObject& twin = e.scene().instantiate(*content::robotTemplate(e, 2));
    fire(1);
    stepSeconds(0.3);
    // A hand's width apart, the blade over both hulls.
    twin.setPositionAndRotation({0.87f, robot(2)->position().y, -1}, engine::Quat::euler({0, 180, 0}));
    pose(2, {-0.87f, 0, -1}, 180);
    runner.step(1);
    auto& saw = mountedPart<TopSaw>(1);
    auto* volume = saw.object().getComponent<engine::SphereCollider>();
    int hulls = 0;
    for (auto* c : e.ensureSubsystem<engine::Physics>().overlapSphere(saw.object().position(), volume->radius))
        hulls += c->object().name() == names::body ? 1 : 0;
    ASSERT_EQ(hulls, 2) << "both hulls are under the blade";
    stepSeconds(3.0);
    const float taken = (100 - health(2).health) + (100 - healthOf(twin).health);
    EXPECT_EQ(taken, 30) << "three hits of 10 in three seconds, between them";
}

TEST_F(Strikes, TheLoweredTopSawSparksOnTheGroundEveryPhysicsStepWithoutHurting) {
    arm(1, testing::topSawPath);
    startMatch();
    faceOff(14.0f);
    fire(1);
    stepSeconds(0.3);
    // A raised piece of untagged ground right under the lowered blade, nothing else near.
    GameObject& ground = e.scene().createObject("Ramp Top");
    ground.addComponent<engine::BoxCollider>().size = {3, 0.2f, 3};
    ground.setPosition(mountedPart<TopSaw>(1).object().position() - Vec3{0, 0.3f, 0});
    runner.step(1);
    int copies = liveCopiesNamed("Saw Sparks");
    for (int i = 0; i < 5; ++i) {
        runner.step(1);  // one physics step per frame; sparks live longer than these frames
        EXPECT_EQ(liveCopiesNamed("Saw Sparks"), copies + 1);
        copies = liveCopiesNamed("Saw Sparks");
    }
    EXPECT_EQ(health(1).health, 100);
    EXPECT_EQ(health(2).health, 100);
    EXPECT_TRUE(mountedPart<Spin>(1).enabled()) << "the blade turns while down";
    stepSeconds(6);
    EXPECT_FALSE(mountedPart<Spin>(1).enabled());
    stepSeconds(1);
    EXPECT_EQ(liveCopiesNamed("Saw Sparks"), 0) << "every spark removes itself";
}

TEST_F(Strikes, TheGrindingVolumeBitesAtOnceThenFivePerSecondWhileARobotStays) {
    mountGrinder();
    startMatch();
    faceOff(14.0f);
    pose(2, {0, 0, -1}, 180);
    runner.step(1);
    EXPECT_EQ(health(2).health, 90) << "the entry hit";
    EXPECT_TRUE(grinder().audio->isPlaying());
    runner.step(1);
    EXPECT_EQ(health(2).health, 85) << "the first stay hit comes at once";
    const double next = grinder().timeTillHit;
    while (now() < next) runner.step(1);
    EXPECT_EQ(health(2).health, 85);
    runner.step(1);
    EXPECT_EQ(health(2).health, 80);
    pose(2, {0, 0, 10}, 180);
    runner.step(2);
    EXPECT_FALSE(grinder().audio->isPlaying()) << "quiet once the robot has left";
}

TEST_F(Strikes, TheGrindingVolumeGrindsAndSparksOnAWallAndFallsQuietWhenItGoes) {
    mountGrinder();
    startMatch();
    faceOff(14.0f);
    GameObject& wall = e.scene().createObject("Test Wall");
    wall.setTag(std::string(tags::hitable));
    wall.addComponent<engine::BoxCollider>().size = {2, 1, 0.3f};
    wall.setPosition(weaponIn(1, "Equipt")->position());
    runner.step(2);
    EXPECT_TRUE(grinder().triggered);
    EXPECT_TRUE(grinder().audio->isPlaying());
    EXPECT_GT(liveCopiesNamed("Saw Sparks"), 0);
    EXPECT_EQ(health(1).health, 100);
    EXPECT_EQ(health(2).health, 100);
    e.scene().destroy(wall);
    runner.step(2);
    EXPECT_FALSE(grinder().audio->isPlaying()) << "what it ground on is gone";
}

}  // namespace
}  // namespace gearbrawl
