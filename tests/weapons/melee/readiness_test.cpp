// When the melee weapons may move: not at a deadline, in the first frame after it; the strike
// window's end; an ignored press that changes nothing yet locks the button; a respawn that starts
// every weapon afresh.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/widgets.h"
#include "melee_fixture.h"
#include "support/names.h"

namespace gearbrawl {
namespace {

// The striking behaviour of a mounted weapon, read through its field list by the field names
// the three weapons share.
class Ready : public testing::Melee {
protected:
    engine::Behaviour* part = nullptr;

    void mount(std::string_view path) {
        arm(1, path);
        startMatch();
        faceOff(12.0f);  // nothing within reach
        engine::GameObject* w = weaponIn(1);
        for (const char* type : {"Hammer", "Pick", "TopSaw"})
            for (auto* b : w->getComponentsInChildren<engine::Behaviour>())
                if (b->typeName() == type) part = b;
        ASSERT_NE(part, nullptr);
    }
    std::string field(std::string_view name) {
        const engine::FieldInfo* f = part->type().field(name);
        return f ? f->get(*part) : "<none>";
    }
    bool isDown() { return field("isDown") == "true"; }
    double deadline(std::string_view name) { return std::stod(field(name)); }
    std::map<std::string, std::string> allFields() {
        std::map<std::string, std::string> out;
        for (const auto& f : part->type().fields) out[std::string(f.name)] = f.get(*part);
        return out;
    }
    // Steps frame by frame until the clock reads exactly `t`.
    void stepTo(double t) {
        while (now() < t - 1e-9) runner.step(1);
        ASSERT_DOUBLE_EQ(now(), t) << "deadlines fall on the frame grid";
    }
};

enum class Before { struck, risen };
enum class Act { press, wait };

struct ReadyCase {
    const char* name;
    std::string_view path;
    Before before;            // the state the weapon is brought into first
    const char* deadlineField;
    Act act;                  // what is tried at the deadline and in the frame after it
};

class Readiness : public Ready, public ::testing::WithParamInterface<ReadyCase> {};

TEST_P(Readiness, NotAtTheDeadlineButInTheFirstFrameAfterIt) {
    const ReadyCase& c = GetParam();
    mount(c.path);
    fire(1);
    ASSERT_TRUE(isDown());
    if (c.before == Before::risen) {
        // The hammer rises by itself; the pick and the saw are sent up as early as they may go.
        if (c.path != testing::hammerPath) {
            stepTo(deadline("timeTillMovement"));
            runner.step(1);
            fire(1);
        }
        while (isDown()) runner.step(1);
    }
    const bool down = isDown();
    stepTo(deadline(c.deadlineField));
    if (c.act == Act::press) fire(1);
    EXPECT_EQ(isDown(), down) << "at the deadline itself nothing moves";
    runner.step(1);
    if (c.act == Act::press) fire(1);
    EXPECT_EQ(isDown(), !down) << "in the first frame after it, it moves";
}

using testing::hammerPath;
using testing::pickPath;
using testing::topSawPath;

INSTANTIATE_TEST_SUITE_P(
    Melee, Readiness,
    ::testing::Values(
        ReadyCase{"hammer rises by itself after its down time", hammerPath, Before::struck, "timeDown", Act::wait},
        ReadyCase{"hammer strikes again after the movement delay from its rise", hammerPath, Before::risen,
                  "timeTillMovement", Act::press},
        ReadyCase{"pick rises early after the movement delay", pickPath, Before::struck, "timeTillMovement", Act::press},
        ReadyCase{"pick rises by itself after its down time", pickPath, Before::struck, "timeDown", Act::wait},
        ReadyCase{"pick strikes again after the movement delay from its rise", pickPath, Before::risen,
                  "timeTillMovement", Act::press},
        ReadyCase{"top saw rises early after the movement delay", topSawPath, Before::struck, "timeTillMovement",
                  Act::press},
        ReadyCase{"top saw rises by itself after its down time", topSawPath, Before::struck, "timeDown", Act::wait},
        ReadyCase{"top saw lowers again after the movement delay from its rise", topSawPath, Before::risen,
                  "timeTillMovement", Act::press}),
    tests::ByRowName{});

// The strike window: a robot that comes into the lowered weapon in the window's last frame is
// struck; one that comes in at the window's end is not.
struct WindowCase {
    const char* name;
    std::string_view path;
    double enteringBeforeTheEnd;  // game seconds before `timeGoingDown` at which the hull arrives
    bool struck;
};

class StrikeWindow : public Ready, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(StrikeWindow, OnlyHullsArrivingStrictlyInsideItAreStruck) {
    const WindowCase& c = GetParam();
    mount(c.path);
    fire(1);
    // The hull is put in place between frames; the frame after sees it arrive.
    stepTo(deadline("timeGoingDown") - c.enteringBeforeTheEnd - 0.02);
    pose(2, {0, 0, -1}, 180);
    runner.step(1);
    ASSERT_TRUE(isDown());
    stepTo(deadline("timeGoingDown") + 0.02);
    EXPECT_EQ(health(2).health < 100, c.struck) << "health " << health(2).health;
}

INSTANTIATE_TEST_SUITE_P(Melee, StrikeWindow,
                         ::testing::Values(WindowCase{"hammer in the last frame of the window", hammerPath, 0.02, true},
                                           WindowCase{"hammer at the window's end", hammerPath, 0, false},
                                           WindowCase{"pick in the last frame of the window", pickPath, 0.02, true},
                                           WindowCase{"pick at the window's end", pickPath, 0, false}),
                         tests::ByRowName{});

struct WeaponRow {
    const char* name;
    std::string_view path;
};

class EachMovingWeapon : public Ready, public ::testing::WithParamInterface<WeaponRow> {};

TEST_P(EachMovingWeapon, AnIgnoredPressChangesNoFieldAndPlaysNothingYetLocksTheButton) {
    mount(GetParam().path);
    const auto button = names::fireButtons1[2];
    ASSERT_TRUE(press(button));
    ASSERT_TRUE(isDown());
    stepSeconds(1.5);  // not ready: the hammer rose and waits, the pick and saw wait to rise
    auto* moves = weaponIn(1)->getComponent<engine::AudioSource>();
    auto* own = part->object().getComponent<engine::AudioSource>();
    ASSERT_FALSE(moves->isPlaying());
    ASSERT_FALSE(own->isPlaying());
    widgets::setInteractable(get(button), true);  // as a respawn elsewhere would
    const auto before = allFields();
    ASSERT_TRUE(press(button));
    EXPECT_EQ(allFields(), before);
    EXPECT_FALSE(moves->isPlaying());
    EXPECT_FALSE(own->isPlaying());
    EXPECT_FALSE(interactable(button)) << "the button locks for the weapon's reload time all the same";
}

TEST_P(EachMovingWeapon, TheButtonUnlocksWhenTheWeaponCanActAgain) {
    mount(GetParam().path);
    const auto button = names::fireButtons1[2];
    ASSERT_TRUE(press(button));
    const bool down = isDown();
    while (!interactable(button)) runner.step(1);
    ASSERT_TRUE(press(button));
    EXPECT_NE(isDown(), down) << "the first press the button allows is one the weapon takes";
}

TEST_P(EachMovingWeapon, ARespawnedRobotsWeaponStartsAfresh) {
    mount(GetParam().path);
    fire(1);
    const std::string type(part->typeName());
    destroy(1);
    stepSeconds(5.1);
    ASSERT_NE(robot(1), nullptr);
    engine::Behaviour* fresh = nullptr;
    for (auto* b : weaponIn(1)->getComponentsInChildren<engine::Behaviour>())
        if (b->typeName() == type) fresh = b;
    ASSERT_NE(fresh, nullptr);
    engine::Behaviour* original = nullptr;
    for (auto* b : weaponTemplate(GetParam().path).getComponentsInChildren<engine::Behaviour>())
        if (b->typeName() == type) original = b;
    for (const auto& f : fresh->type().fields) {
        if (f.name == "audio" || f.name == "anim") continue;  // taken before the first frame
        EXPECT_EQ(f.get(*fresh), f.get(*original)) << f.name;
    }
    part = fresh;
    fire(1);
    EXPECT_TRUE(isDown());
}

INSTANTIATE_TEST_SUITE_P(Melee, EachMovingWeapon,
                         ::testing::Values(WeaponRow{"hammer", hammerPath}, WeaponRow{"pick", pickPath},
                                           WeaponRow{"top saw", topSawPath}),
                         tests::ByRowName{});

}  // namespace
}  // namespace gearbrawl
