// The melee templates as the catalogue registers them: the lock on the root, the animator and
// movement audio there, the striking part seven levels down with its volume, body and sound, the
// references every behaviour needs, no tagged collider, sounds of their own, a swing that is down
// well inside the strike window, and a clean run on a bare robot outside any arena.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/sounds.h"
#include "control/BotHint.h"
#include "content/weapons/melee_tuning.h"
#include "engine/particles/particles.h"
#include "melee_fixture.h"
#include "support/names.h"

namespace gearbrawl {
namespace {

using engine::GameObject;

// One row per weapon. `part` is compared with `typeName()`, so it must match the class's
// registered name exactly; `reload` is the value expected in the root's `ReloadTime`.
struct TemplateCase {
    const char* name;
    std::string_view path;
    const char* part;  // the striking behaviour's class
    float reload;
};

class MeleeTemplate : public testing::Melee, public ::testing::WithParamInterface<TemplateCase> {
protected:
    // Searches the whole tree under `root`, so it works on a template and on a mounted copy alike.
    // A count other than one is recorded as a failure without stopping the test; the result is
    // then the last match, or null when there is none.
    engine::Behaviour* striking(GameObject& root) {
        engine::Behaviour* found = nullptr;
        int count = 0;
        for (auto* b : root.getComponentsInChildren<engine::Behaviour>())
            if (b->typeName() == GetParam().part) ++count, found = b;
        EXPECT_EQ(count, 1);
        return found;
    }
};

TEST_P(MeleeTemplate, CarriesTheLockTheSwingAndAStrikingPartSevenLevelsDown) {
    GameObject& root = weaponTemplate(GetParam().path);
    ASSERT_NE(root.getComponent<ReloadTime>(), nullptr);
    EXPECT_FLOAT_EQ(root.getComponent<ReloadTime>()->reloadTime, GetParam().reload);
    auto* animator = root.getComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->controller, nullptr);
    // Only boolean parameters are gathered, so a parameter of another type would not matter here.
    // Comparing whole sets fails on a missing bool and on an extra one.
    std::set<std::string> bools;
    for (const auto& p : animator->controller->parameters)
        if (p.type == engine::ParameterType::boolean) bools.insert(p.name);
    EXPECT_EQ(bools, (std::set<std::string>{"GoDown", "GoUp"}));
    EXPECT_NE(root.getComponent<engine::AudioSource>(), nullptr) << "the movement sounds' source";
    ASSERT_NE(root.getComponent<BotHint>(), nullptr);
    EXPECT_EQ(root.getComponent<BotHint>()->use, "melee");

    engine::Behaviour* part = striking(root);
    ASSERT_NE(part, nullptr);
    GameObject& o = part->object();
    EXPECT_EQ(o.ancestor(7), &root);
    auto* volume = o.getComponent<engine::SphereCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger);
    EXPECT_FALSE(volume->enabled()) << "off until the weapon is down";
    auto* body = o.getComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic);
    ASSERT_NE(o.getComponent<engine::AudioSource>(), nullptr);
    EXPECT_NE(o.getComponent<engine::AudioSource>()->clip, nullptr) << "its own sound";
    // The row decides which of these three blocks runs: a cast to a class the part is not gives
    // null, and the block is skipped.
    if (auto* pick = dynamic_cast<Pick*>(part)) {
        auto* joint = o.getComponent<engine::FixedJoint>();
        ASSERT_NE(joint, nullptr);
        EXPECT_TRUE(joint->connectedBody.unset()) << "a joint with no partner";
        EXPECT_NE(pick->finishSound, nullptr);
        EXPECT_NE(pick->sparks.get(), nullptr);
    }
    if (auto* hammer = dynamic_cast<Hammer*>(part)) {
        EXPECT_NE(hammer->finishSound, nullptr);
        EXPECT_NE(hammer->sparks.get(), nullptr);
    }
    if (auto* saw = dynamic_cast<TopSaw*>(part)) {
        EXPECT_NE(saw->startSound, nullptr);
        EXPECT_NE(saw->finishSound, nullptr);
        EXPECT_NE(saw->sparks.get(), nullptr);
        ASSERT_GT(o.childCount(), 0);
        auto* spin = o.child(0)->getComponent<Spin>();
        ASSERT_NE(spin, nullptr) << "the blade is the saw's first child";
        EXPECT_FALSE(spin->enabled()) << "still until lowered";
        EXPECT_GE(spin->speed, 720) << "at least two turns a second, or it reads as a wheel";
    }
}

TEST_P(MeleeTemplate, NoColliderCarriesATagAndTheSparksRemoveThemselves) {
    GameObject& root = weaponTemplate(GetParam().path);
    for (auto* c : root.getComponentsInChildren<engine::Collider>()) EXPECT_EQ(c->object().tag(), "Untagged");
    // The three classes each declare their own `sparks`, so the row's path picks the class to read
    // it through.
    const engine::ObjectRef& sparks = GetParam().path == testing::hammerPath ? striking(root)->object().getComponent<Hammer>()->sparks
                                      : GetParam().path == testing::pickPath ? striking(root)->object().getComponent<Pick>()->sparks
                                                                             : striking(root)->object().getComponent<TopSaw>()->sparks;
    ASSERT_NE(sparks.get(), nullptr);
    auto* ps = sparks->getComponent<engine::ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    // Both settings are needed: a looping system does not come to an end by itself, so its stop
    // action would not get to destroy the object.
    EXPECT_FALSE(ps->looping);
    EXPECT_EQ(ps->stopAction, engine::StopAction::destroyObject);
}

// Compares two positions of the striking part, 0.3 s and 0.46 s after the press. A swing still
// under way at the first sample would shift the part by more than the 0.01 allowed. Player 2
// stands 14 units ahead, so no blow disturbs the swing.
TEST_P(MeleeTemplate, IsDownWellInsideTheStrikeWindow) {
    arm(1, GetParam().path);
    startMatch();
    faceOff(14.0f);
    engine::Behaviour* part = striking(*weaponIn(1));
    fire(1);
    // Measured in the weapon root's own space, so a robot rolling or settling on its wheels does
    // not count as movement of the swing.
    auto where = [&] { return weaponIn(1)->inverseTransformPoint(part->object().position()); };
    stepSeconds(0.3);
    const engine::Vec3 early = where();
    stepSeconds(0.16);  // the window's last frame
    EXPECT_LT(distance(early, where()), 0.01f) << "already where the blow lands, 0.3 s into the window";
}

TEST_P(MeleeTemplate, RunsOnABareRobotOutsideAnyArenaWithNoErrorLine) {
    content::registerRobotTemplates(e, engine::ScreenLayout::side);
    // Starts after the templates are registered but before the robot is created, so lines logged
    // while robot and weapon come to life are included.
    engine::log::Capture log;
    GameObject& robot = e.scene().instantiate(*content::robotTemplate(e, 1));
    GameObject& slot = *robot.findChild("TopEquipt");
    GameObject& t = weaponTemplate(GetParam().path);
    GameObject& copy = e.scene().instantiate(t, t.localPosition(), t.localRotation());
    // Mounted by hand instead of through `buy`, because no match is started here and the robot
    // belongs to no player slot.
    copy.setParent(&slot, false);
    runner.step(5);
    if (auto* saw = copy.getComponentInChildren<TopSaw>()) {
        // Seven levels lead from the saw to the weapon root, the eighth is the slot and the ninth
        // the robot. A level added or dropped in between breaks this count.
        EXPECT_EQ(saw->object().ancestor(9), &robot) << "the saw's owner is nine levels up";
    }
    // Presses fall at 0, 3.1 and 6.2 seconds and the run ends at 9.3, so later presses meet a
    // weapon that has already been used.
    for (int i = 0; i < 3; ++i) {
        slot.broadcastMessage("shoot", tags::player1);
        runner.runSeconds(3.1);
    }
    EXPECT_EQ(log.count(engine::LogLevel::error), 0);
    EXPECT_EQ(log.count(engine::LogLevel::warning), 0);
    // Stricter than the two counts above: a captured line of any level fails the test, and its
    // text is shown.
    for (const auto& l : log.lines()) ADD_FAILURE() << l.text;
}

// Reload times come from the tuning constants, so the test ties each template to its constant and
// not to a fixed number.
INSTANTIATE_TEST_SUITE_P(
    Melee, MeleeTemplate,
    ::testing::Values(TemplateCase{"hammer", testing::hammerPath, "Hammer", content::weapons::meleeTuning::hammerReload},
                      TemplateCase{"pick", testing::pickPath, "Pick", content::weapons::meleeTuning::pickReload},
                      TemplateCase{"top saw", testing::topSawPath, "TopSaw", content::weapons::meleeTuning::topSawReload}),
    tests::ByRowName{});

using MeleeSounds = testing::Melee;

// Clips are compared by address: two weapons may not hold the same clip object, nor one from the
// shared recipes. `seen` lasts across all weapons while `mine` is rebuilt for each, so a clip used
// twice within one weapon is no clash.
TEST_F(MeleeSounds, EachWeaponSoundsLikeItselfAlone) {
    std::set<const engine::AudioClip*> shared;
    for (const auto& r : content::soundRecipes()) shared.insert(e.resources().find<engine::AudioClip>(r.path).get());
    std::set<const engine::AudioClip*> seen;
    for (auto path : {testing::hammerPath, testing::pickPath, testing::topSawPath}) {
        SCOPED_TRACE(std::string(path));
        std::set<const engine::AudioClip*> mine;
        GameObject& root = weaponTemplate(path);
        for (auto* s : root.getComponentsInChildren<engine::AudioSource>())
            if (s->clip) mine.insert(s->clip.get());
        // Finish and start sounds are fields of the behaviours, so looking at the audio sources
        // alone would miss them.
        if (auto* h = root.getComponentInChildren<Hammer>()) mine.insert(h->finishSound.get());
        if (auto* p = root.getComponentInChildren<Pick>()) mine.insert(p->finishSound.get());
        if (auto* t = root.getComponentInChildren<TopSaw>()) {
            mine.insert(t->startSound.get());
            mine.insert(t->finishSound.get());
        }
        // The saw needs three different clips, its own, start and finish; the others need two. A
        // null reference would count towards the size, which is why each entry is checked for null
        // next.
        EXPECT_GE(mine.size(), path == testing::topSawPath ? 3u : 2u);
        for (const auto* clip : mine) {
            ASSERT_NE(clip, nullptr);
            EXPECT_GT(clip->length(), 0);
            EXPECT_FALSE(shared.contains(clip)) << clip->name << " is a shared sound";
            // `insert` reports false when an earlier weapon already put this clip in the set.
            EXPECT_TRUE(seen.insert(clip).second) << clip->name << " is another weapon's";
        }
    }
}

}  // namespace
}  // namespace gearbrawl
