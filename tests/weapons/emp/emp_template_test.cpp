// The EMP cannon and EMP missile templates: complete, robot-independent, and firing through the
// real buttons from every slot the cannon fits, on robots with nothing else mounted.
#include <gtest/gtest.h>

#include "content/weapons.h"
#include "control/BotHint.h"
#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "weapons/emp/emp_fixture.h"
#include "weapons/launchers/Cannon.h"

namespace gearbrawl {
namespace {

using testing::EmpArena;
using testing::framesPerSecond;

// Two tests inspect the templates as data, and a third buys the cannon into a slot, starts the
// match and presses the real fire button. The inspected values are those the firing path relies
// on: the reload lock and the cannon must agree on their time, and the cannon must point at the
// very missile template that the fixture finds. The catalogue lookup throws when the entry is
// absent, so a renamed path fails the test instead of yielding a dangling reference.
const content::WeaponEntry& empEntry() {
    for (const content::WeaponEntry& w : content::weaponCatalogue())
        if (w.path == "Weapons/EmpCannon") return w;
    throw std::runtime_error("no EMP cannon in the catalogue");
}

// Owner tags are given to instances, as the fixture's shot() does; one left on a template would
// tie each copy to the same player.
bool ownerTag(const engine::GameObject& o) { return o.tag() == tags::player1 || o.tag() == tags::player2; }

TEST_F(EmpArena, TheCannonTemplateIsCompleteAndCarriesNoOwnerTag) {
    engine::GameObject* root = e.resources().findTemplate("Weapons/EmpCannon");
    ASSERT_NE(root, nullptr);
    auto* lock = root->getComponent<ReloadTime>();
    auto* cannon = root->getComponent<Cannon>();
    ASSERT_TRUE(lock && cannon);
    EXPECT_FLOAT_EQ(lock->reloadTime, cannon->reloadTime) << "the button unlocks when the cannon can fire again";
    EXPECT_TRUE(cannon->type().operation("shoot")) << "it answers \"shoot\"";
    EXPECT_EQ(cannon->missile.get(), &missileTemplate());
    ASSERT_TRUE(cannon->reloadSound);
    auto* source = root->getComponent<engine::AudioSource>();
    ASSERT_TRUE(source && source->clip) << "the firing sound is its source's own clip";
    EXPECT_NE(source->clip, cannon->reloadSound);
    EXPECT_TRUE(root->getComponent<BotHint>());
    EXPECT_FALSE(root->getComponentsInChildren<engine::MeshRenderer>().empty()) << "it has a model";
    for (auto* c : root->getComponentsInChildren<engine::Collider>()) EXPECT_FALSE(ownerTag(c->object()));
    EXPECT_FALSE(ownerTag(*root));
    const content::WeaponEntry& entry = empEntry();
    // The three accepted positions match the three rows of the firing test below; the fourth is
    // refused.
    EXPECT_TRUE(entry.fits[0] && entry.fits[1] && entry.fits[2]);
    EXPECT_FALSE(entry.fits[3]);
}

TEST_F(EmpArena, TheMissileTemplateCarriesWhatItsFlightAndBlastNeed) {
    engine::GameObject& m = missileTemplate();
    EmpMissile& emp = *m.getComponent<EmpMissile>();
    EXPECT_GT(emp.speed, 0);
    EXPECT_GT(emp.radius, 0);
    ASSERT_TRUE(emp.explode);
    EXPECT_GT(emp.explode->length(), 0.5f);
    // Copies start from the template's state, so a flag already set here would make new missiles
    // count as spent.
    EXPECT_FALSE(emp.exploded);
    auto* fuse = m.getComponent<engine::CapsuleCollider>();
    ASSERT_TRUE(fuse);
    EXPECT_TRUE(fuse->isTrigger);
    auto* body = m.getComponent<engine::Rigidbody>();
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->isKinematic) << "so it goes off on static walls too";
    EXPECT_TRUE(m.getComponent<engine::AudioSource>());
    EXPECT_TRUE(m.getComponent<engine::MeshRenderer>());
    // The look of the disturbance: the 8 x 12 strip, designer-set.
    Ascii* look = m.getComponent<Ascii>();
    ASSERT_TRUE(look);
    EXPECT_EQ(look->Charset(), AsciiCharset::Custom);
    ASSERT_TRUE(look->fontTexture);
    EXPECT_EQ(look->fontTexture->name, "Textures/Courier_8x12_94");
    EXPECT_FLOAT_EQ(look->fontCount, 94);
    EXPECT_FALSE(ownerTag(m));
}

struct SlotShot {
    const char* slot;
    int button;
    float heading;  // Player 1's robot turned so the slot faces Player 2
};

TEST_F(EmpArena, FiredFromEverySlotItFitsTheMissileDisturbsTheOtherRobot) {
    // Player 2 stands toward +x, which is heading 90. The front and top slots fire the way the
    // robot faces, while the back slot fires backwards, so there the robot is turned to -90 to
    // bring its back round to Player 2.
    const SlotShot shots[] = {{"Equipt", 0, 90}, {"BackEquipt", 1, -90}, {"TopEquipt", 2, 90}};
    for (const SlotShot& s : shots) {
        SCOPED_TRACE(s.slot);
        GameSetup& gs = setup();
        buy(1, s.slot, *e.resources().findTemplate("Weapons/EmpCannon"));
        engine::log::Capture log;
        startMatch();
        // Has to follow startMatch, since it moves the robots of the running match; it puts them
        // at x -10 and 10, which gives the 20 units named below.
        spreadOut();
        robot(1)->setRotation(engine::Quat::euler({0, s.heading, 0}));
        runner.step(1);
        ASSERT_TRUE(press(names::fireButtons1[static_cast<std::size_t>(s.button)]));
        EXPECT_FALSE(interactable(names::fireButtons1[static_cast<std::size_t>(s.button)])) << "locked while reloading";
        // Two seconds leave the missile time to cross the gap, yet stay well short of the 14
        // second disturbance, so the effect is still present when it is counted.
        runner.step(2 * framesPerSecond);
        EXPECT_EQ(effects(2).size(), 1u) << "Player 2's screen is disturbed";
        EXPECT_TRUE(effects(1).empty()) << "the shooter, 20 units away, is not";
        EXPECT_FLOAT_EQ(health(2).health, 100);
        EXPECT_EQ(log.count(engine::LogLevel::error), 0);
        EXPECT_EQ(log.count(engine::LogLevel::warning), 0);
        // Leave the slot empty again for the next row.
        e.scene().destroy(gs.object());
        // One step lets the destruction take effect before the next row calls setup() again.
        runner.step(1);
    }
}

}  // namespace
}  // namespace gearbrawl
