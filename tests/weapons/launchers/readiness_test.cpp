// When each launcher may fire: the saw and spike guns once loaded (loaded in the first frame
// strictly after the deadline), the cannon and mortar by time alone; what a shot copies and where;
// and that an ignored shot changes nothing and plays nothing.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "common/game_time.h"
#include "support/names.h"
#include "weapons/launchers/Cannon.h"
#include "weapons/launchers/Mortar.h"
#include "weapons/launchers/SawGun.h"
#include "weapons/launchers/SpikeGun.h"
#include "weapons/launchers/range_fixture.h"

namespace gearbrawl {
namespace {

using testing::framesPerSecond;

// What a test needs to know of one launcher, read through its field list as the console does.
struct Row {
    const char* name;
    const char* weapon;       // template path
    const char* behaviour;    // class name
    const char* projectile;   // template path of what it fires
    float reload;             // the class's default reload time
    const char* loadedChild;  // "" when it shows none
    bool readyByTime;         // cannon and mortar: shots accepted once the deadline has passed
    float rise;               // the copy's height above the launcher
    const char* reloadClip;
    const char* shotClip;
};

const Row rows[] = {
    {"saw gun", "Weapons/SawGun", "SawGun", "Projectiles/SawBlade", 2, "Saw Blade", false, 0,
     "Sounds/SawGunReload", "Sounds/SawGunLaunch"},
    {"spike gun", "Weapons/SpikeGun", "SpikeGun", "Projectiles/Spike", 2, "spikes", false, 0,
     "Sounds/SpikeGunReload", "Sounds/SpikeGunShot"},
    {"cannon", "Weapons/Cannon", "Cannon", "Projectiles/Missile", 5, "", true, 0, "Sounds/CannonReload",
     "Sounds/MissileLaunch"},
    {"mortar", "Weapons/Mortar", "Mortar", "Projectiles/MortarShell", 6, "", true, Mortar::shellRise,
     "Sounds/MortarReload", "Sounds/MortarThump"},
};

// Presses "shoot" from inside the frame's fixed step: after the clock has moved on, before the
// frame's update has run any reload.
class FixedStepTrigger final : public engine::Behaviour {
public:
    std::function<void()> fire;
    void fixedUpdate() override {
        if (fire) std::exchange(fire, nullptr)();
    }
};

class Readiness : public testing::Range, public ::testing::WithParamInterface<Row> {
protected:
    engine::GameObject* robot1 = nullptr;
    engine::GameObject* weapon = nullptr;
    engine::Behaviour* launcher = nullptr;

    void SetUp() override {
        Range::SetUp();
        robot1 = &robot(1, {0, 0, 0});
        weapon = &mount(*robot1, GetParam().readyByTime ? "TopEquipt" : "Equipt", GetParam().weapon);
        launcher = weapon->componentByTypeName(GetParam().behaviour);
        ASSERT_NE(launcher, nullptr);
    }
    std::string get(const char* f) { return launcher->type().field(f)->get(*launcher); }
    double deadline() { return std::stod(get("timeTillReloaded")); }
    bool loaded() { return get("missileInPlace") == "true"; }
    // Whether this shot copied a projectile (copies fly off and go by their own rules).
    bool shoot(std::string_view tag = tags::player1) {
        const auto before = copiesOf(GetParam().projectile).size();
        launcher->type().operation("shoot")->call(*launcher, std::vector<std::string>{std::string(tag)}, {});
        return copiesOf(GetParam().projectile).size() > before;
    }
    bool childShown() {
        if (!*GetParam().loadedChild) return true;
        return weapon->findChild(GetParam().loadedChild)->activeSelf();
    }
    engine::AudioSource& source() { return *weapon->getComponent<engine::AudioSource>(); }
    std::map<std::string, std::string> fields() {
        std::map<std::string, std::string> all;
        for (const auto& f : launcher->type().fields) all[std::string(f.name)] = f.get(*launcher);
        return all;
    }
};

TEST_P(Readiness, KeepsTheDefaultReloadTimeOfItsClass) {
    EXPECT_FLOAT_EQ(std::stof(get("reloadTime")), GetParam().reload);
}

TEST_P(Readiness, AFreshWeaponReloadsInItsFirstFrameAndPlaysItsReloadSoundOnce) {
    EXPECT_FALSE(loaded());
    if (*GetParam().loadedChild) {
        EXPECT_FALSE(childShown()) << "shown before it is loaded";
    }
    auto before = voices(source());
    step(1);
    EXPECT_TRUE(loaded());
    EXPECT_TRUE(childShown());
    EXPECT_EQ(started(source(), before), std::vector<std::string>{GetParam().reloadClip});
    before = voices(source());
    step(framesPerSecond);
    EXPECT_TRUE(started(source(), before).empty()) << "the reload sound plays once";
}

TEST_P(Readiness, AShotCopiesItsProjectileAtItsPlaceTaggedWithTheOwnerAndPlaysItsShot) {
    step(1);
    auto before = voices(source());
    shoot(tags::player2);
    auto copies = copiesOf(GetParam().projectile);
    ASSERT_EQ(copies.size(), 1u);
    engine::GameObject& copy = *copies[0];
    EXPECT_EQ(copy.tag(), "Player2") << "the owner tag given with the shot, whoever mounts it";
    EXPECT_EQ(copy.parent(), nullptr) << "a free object of the arena";
    engine::Vec3 expected = weapon->position() + engine::Vec3{0, GetParam().rise, 0};
    EXPECT_NEAR(engine::distance(copy.position(), expected), 0, 1e-5);
    EXPECT_NEAR(engine::distance(copy.forward(), weapon->forward()), 0, 1e-5);
    EXPECT_NEAR(engine::distance(copy.up(), weapon->up()), 0, 1e-5);
    EXPECT_EQ(started(source(), before), std::vector<std::string>{GetParam().shotClip});
    EXPECT_DOUBLE_EQ(deadline(), gametime::deadlineAfter(e.clock().time(), GetParam().reload));
    EXPECT_FALSE(loaded());
    EXPECT_TRUE(!*GetParam().loadedChild || !weapon->findChild(GetParam().loadedChild)->activeSelf());
}

TEST_P(Readiness, IsNotReadyAtTheDeadlineAndReadyInTheFirstFrameAfterIt) {
    step(1);
    ASSERT_TRUE(shoot());
    const int frames = static_cast<int>(GetParam().reload * framesPerSecond);
    step(frames);
    ASSERT_DOUBLE_EQ(e.clock().time(), deadline()) << "the clock stands exactly on the deadline";
    EXPECT_FALSE(loaded());
    EXPECT_FALSE(shoot()) << "a shot at the deadline itself is early";
    step(1);
    EXPECT_TRUE(loaded());
    EXPECT_TRUE(childShown());
    EXPECT_TRUE(shoot());
}

TEST_P(Readiness, AnIgnoredShotChangesNoFieldAndPlaysNothing) {
    step(1);
    ASSERT_TRUE(shoot());
    step(framesPerSecond / 2);
    auto before = fields();
    auto sounding = voices(source());
    EXPECT_FALSE(shoot());
    EXPECT_FALSE(shoot(tags::player2));
    EXPECT_EQ(fields(), before);
    EXPECT_TRUE(started(source(), sounding).empty());
}

TEST_P(Readiness, EachReloadCountsFromItsOwnShot) {
    step(1);
    ASSERT_TRUE(shoot());
    step(static_cast<int>(GetParam().reload * framesPerSecond) + 7);
    const double second = e.clock().time();
    ASSERT_TRUE(shoot());
    EXPECT_DOUBLE_EQ(deadline(), gametime::deadlineAfter(second, GetParam().reload));
    step(static_cast<int>(GetParam().reload * framesPerSecond));
    EXPECT_FALSE(shoot()) << "still reloading from the second shot";
    step(1);
    EXPECT_TRUE(shoot());
}

// Within the first frame after the deadline, before that frame's update: the cannon and mortar
// fire (their reload sound has not played yet), the guns have nothing loaded yet.
TEST_P(Readiness, ByTimeAloneOrByTheLoadedShotInTheFirstFrameAfterTheDeadline) {
    step(1);
    ASSERT_TRUE(shoot());
    step(static_cast<int>(GetParam().reload * framesPerSecond));
    auto& trigger = scene.createObject("Trigger").addComponent<FixedStepTrigger>();
    bool loadedThen = true, fired = false;
    trigger.fire = [&] {
        loadedThen = loaded();
        fired = shoot();
    };
    step(1);
    EXPECT_FALSE(loadedThen) << "the press came before the frame's reload";
    EXPECT_EQ(fired, GetParam().readyByTime);
}

INSTANTIATE_TEST_SUITE_P(Launchers, Readiness, ::testing::ValuesIn(rows), tests::ByRowName{});

}  // namespace
}  // namespace gearbrawl
