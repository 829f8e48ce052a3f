// The EMP missile and its disturbance in the arena: what sets it off, who is disturbed, the fade,
// the end, stacked hits, the darker arenas, and robots or copies that go away meanwhile.
#include <gtest/gtest.h>

#include <cmath>

#include "common/game_time.h"
#include "engine/particles/particles.h"
#include "weapons/emp/emp_fixture.h"

namespace gearbrawl {
namespace {

using testing::EmpArena;
using testing::framesPerSecond;

// Most tests place a motionless missile where it touches something, step once or twice so that the
// contact is handled, and then read the EmpEffect and Ascii components on the robots' cameras. A
// blast adds one such pair to each camera it reaches, and the effect holds its copy through blur,
// fades it and finally removes it together with itself. Frames last 0.02 s, so the timing tests
// count steps. Objects that may disappear are followed by name or through engine::Ref instead of
// by reference.
TEST_F(EmpArena, ABlastOverBothRobotsDisturbsBothScreensWithTheMissilesLookAndHurtsNobody) {
    startMatch();
    place(1, -2, 0);
    place(2, 2, 0);
    runner.step(2);
    const Ascii& look = *missileTemplate().getComponent<Ascii>();
    shot(bodyAt(2), tags::player1);
    runner.step(2);
    for (int p : {1, 2}) {
        SCOPED_TRACE(p);
        EXPECT_FLOAT_EQ(health(p).health, 100) << "the EMP does no damage";
        ASSERT_EQ(effects(p).size(), 1u);
        ASSERT_EQ(copies(p).size(), 1u);
        Ascii& art = *copies(p).front();
        // The effect must point at the copy on its own camera; a link to the template's Ascii
        // would make the fade alter the look of later missiles.
        EXPECT_EQ(effects(p).front()->blur.get(), &art);
        EXPECT_TRUE(art.enabled());
        EXPECT_TRUE(art.material()) << "the copy draws";
        EXPECT_EQ(art.fontTexture, look.fontTexture);
        EXPECT_FLOAT_EQ(art.fontCount, look.fontCount);
        EXPECT_FLOAT_EQ(art.saturation, look.saturation);
        EXPECT_FLOAT_EQ(art.contrast, look.contrast);
        EXPECT_FLOAT_EQ(art.gamma, look.gamma);
        EXPECT_EQ(art.color, look.color);
        EXPECT_FLOAT_EQ(art.brightness, look.brightness) << "the rooftop (scene 3) keeps the copied brightness";
        EXPECT_FLOAT_EQ(art.amount, look.amount);
        EXPECT_FLOAT_EQ(effects(p).front()->duration, 14);
    }
}

TEST_F(EmpArena, OnlyCamerasOfBodiesStrictlyInsideTheRadiusAreDisturbed) {
    startMatch();
    spreadOut();
    // Set off by a wall halfway between them; the radius is the exact distance to Player 1's body.
    const engine::Vec3 at = (bodyAt(1) + bodyAt(2)) * 0.5f;
    // The wall sets the missile off at the midpoint, so neither robot has to touch it and the
    // distances stay as measured.
    wall(at, {0.2f, 0.2f, 0.2f});
    for (float pull : {0.0f, 0.01f}) {
        SCOPED_TRACE(pull == 0 ? "Player 2's body exactly at the radius too" : "Player 2's body just inside");
        // With pull 0 Player 2 is as far from the blast as Player 1, 10 units; with 0.01 it stands
        // at 9.99, inside a radius of 10, and only then is it disturbed.
        place(2, 10 - pull, 0);
        runner.step(1);
        EmpMissile& m = shot(at, tags::player1);
        // Taken from the measured distance instead of a literal 10, so that the comparison meets
        // exact equality for Player 1's body.
        m.radius = engine::distance(at, bodyAt(1));
        runner.step(2);
        ASSERT_TRUE(m.exploded);
        EXPECT_TRUE(effects(1).empty()) << "a body exactly at the radius is spared";
        EXPECT_EQ(effects(2).size(), pull > 0 ? 1u : 0u);
        EXPECT_EQ(copies(2).size(), pull > 0 ? 1u : 0u);
    }
}

struct Contact {
    const char* shows;
    const char* tag;  // of what the missile meets; "" for a part of the owner's robot
    bool setsItOff;
};

TEST_F(EmpArena, ItGoesOffOnWallsAndTheOtherPlayersThingsOnly) {
    // The two hull rows leave the tag empty because they create no wall: the missile is placed
    // inside the robot itself. The other rows put a tagged box around the missile.
    const Contact contacts[] = {
        {"a \"Hitable\" wall", "Hitable", true},
        {"a shot of the other player", "Player2", true},
        {"the other player's hull", "", true},
        {"something untagged", "Untagged", false},
        {"a shot of its own player", "Player", false},
        {"its own robot's hull", "", false},
    };
    startMatch();
    spreadOut();
    for (const Contact& c : contacts) {
        SCOPED_TRACE(c.shows);
        const std::string_view what = c.shows;
        // Twelve units along z from the line of the robots, so the box is the only thing there
        // that the fuse can meet.
        engine::Vec3 at{0, 0.6f, 12};
        engine::GameObject* thing = nullptr;
        if (what == "the other player's hull") at = bodyAt(2);
        else if (what == "its own robot's hull") at = bodyAt(1);
        else thing = &wall(at, {0.5f, 0.5f, 0.5f}, c.tag);
        EmpMissile& m = shot(at, tags::player1);
        runner.step(2);
        EXPECT_EQ(m.exploded, c.setsItOff);
        // The fuse is switched off exactly when the missile has gone off; after an ignored contact
        // it has to stay on for the next one.
        EXPECT_EQ(m.object().getComponent<engine::CapsuleCollider>()->enabled(), !c.setsItOff);
        e.scene().destroy(m.object());
        if (thing) e.scene().destroy(*thing);
        // Destruction needs a step to take effect. Without it the next row's missile, placed at
        // the same spot, could meet the previous row's box.
        runner.step(1);
    }
}

TEST_F(EmpArena, TwoContactsInOneStepSetItOffOnce) {
    startMatch();
    spreadOut();
    // Two walls that the fuse enters in the same step, next to Player 2's body.
    const engine::Vec3 at = besideBody(2, -1.2f);
    // Each box is 0.3 wide with its centre 0.3 from the missile, so they cover 0.15 to 0.45 on
    // either side. Neither is nearer, and the fuse enters both in the same step.
    wall(at + engine::Vec3{0, 0, 0.3f}, {0.3f, 0.3f, 0.3f});
    wall(at - engine::Vec3{0, 0, 0.3f}, {0.3f, 0.3f, 0.3f});
    EmpMissile& m = shot(at, tags::player1);
    runner.step(2);
    ASSERT_TRUE(m.exploded);
    EXPECT_EQ(effects(2).size(), 1u) << "one disturbance per camera, not one per contact";
    EXPECT_EQ(copies(2).size(), 1u);
}

TEST_F(EmpArena, ASpentMissileFliesOnUnseenWithoutContactsAndGoesAfterItsBlastClip) {
    startMatch();
    spreadOut();
    // It starts 1.2 units from Player 2's body, close enough to go off in the first step, and has
    // a real speed so that the flight after the blast can be seen.
    EmpMissile& m = shot(besideBody(2, -1.2f), tags::player1, 10);
    m.object().setRotation(engine::Quat::euler({0, -90, 0}));  // away from Player 2, toward the middle
    runner.step(1);
    ASSERT_TRUE(m.exploded);
    ASSERT_TRUE(m.explode);
    engine::GameObject& o = m.object();
    EXPECT_FALSE(o.getComponent<engine::CapsuleCollider>()->enabled());
    for (auto* r : o.getComponentsInChildren<engine::MeshRenderer>()) EXPECT_FALSE(r->enabled());
    EXPECT_EQ(o.getComponentInChildren<engine::ParticleSystem>(), nullptr) << "no particle effect";
    const engine::Vec3 was = o.position();
    // Name and position are copied while the missile exists; the reference must not be used once
    // the object has been removed.
    const std::string name = o.name();
    // Rounded up to whole frames. The checks fall two frames before this count and two after it,
    // which leaves room for rounding in the removal time.
    const int linger = static_cast<int>(std::ceil(m.explode->length() * framesPerSecond));
    runner.step(linger - 2);
    ASSERT_NE(find(name), nullptr) << "still there until the clip has played";
    EXPECT_GT(engine::distance(find(name)->position(), was), 1.0f) << "and still moving";
    runner.step(4);
    EXPECT_EQ(find(name), nullptr);
    EXPECT_EQ(effects(2).size(), 1u);
}

TEST_F(EmpArena, AMissileThatLeavesTheArenaRemovesItself) {
    startMatch();
    EmpMissile& m = shot({0, 30, 0}, tags::player1, 16);
    m.object().setRotation(engine::Quat::euler({-90, 0, 0}));  // straight up, where nothing is
    const std::string name = m.object().name();
    // Copied out because the missile that holds it is gone by the last check.
    const float stray = m.strayDistance;
    // The missile starts at height 30, so strayDistance - 30 units remain at 16 units a second. A
    // strayDistance of 110, for example, would take 80 / 16 = 5 s, or 250 frames; the check runs
    // five frames before that and the next one five frames after.
    runner.step(static_cast<int>((stray - 30) / 16 * framesPerSecond) - 5);
    ASSERT_NE(find(name), nullptr);
    runner.step(10);
    EXPECT_EQ(find(name), nullptr);
}

TEST_F(EmpArena, TheScreenFadesStrictlyAfterTenSecondsAndClearsStrictlyAfterTheDuration) {
    startMatch();
    spreadOut();
    shot(bodyAt(2), tags::player1);
    runner.step(1);
    ASSERT_EQ(effects(2).size(), 1u);
    EmpEffect& fx = *effects(2).front();
    Ascii& art = *fx.blur.get();
    const float full = art.amount;
    const double start = fx.startTime;
    // The start may lie up to one frame back, since the blast happened within the step that has
    // just ended.
    EXPECT_GE(fx.startTime, e.clock().time() - 0.02);
    EXPECT_LE(fx.startTime, e.clock().time());

    // The waiting loops ask whether the next frame, 0.02 s ahead, would be past the deadline. They
    // therefore stop on the last frame that is not past it, which is the boundary under test.
    auto now = [&] { return e.clock().time(); };
    while (!gametime::isPast(now() + 0.02, gametime::deadlineAfter(start, 10))) runner.step(1);
    // Compared in ticks, so that rounding in the accumulated time cannot hide whether the loop
    // really stopped on the deadline.
    EXPECT_EQ(engine::toTicks(now()), engine::toTicks(gametime::deadlineAfter(start, 10)));
    EXPECT_FLOAT_EQ(art.amount, full) << "full strength up to ten seconds, inclusive";
    float before = art.amount;
    for (int frame = 0; frame < 5; ++frame) {
        runner.step(1);
        // The fade multiplies and does not subtract: each frame keeps 0.988 of the frame before,
        // so the amount shrinks without reaching zero by itself.
        EXPECT_FLOAT_EQ(art.amount, before * (1 - 0.6f * 0.02f)) << "each frame keeps 1 - 0.6 x frame time";
        before = art.amount;
    }
    while (!gametime::isPast(now() + 0.02, gametime::deadlineAfter(start, 14))) runner.step(1);
    ASSERT_EQ(copies(2).size(), 1u) << "still there at exactly the duration";
    ASSERT_EQ(effects(2).size(), 1u);
    EXPECT_GT(art.amount, 0.0f);
    // From 10 s to 14 s there are 200 faded frames, and 0.988 to the power 200 is about 0.09, well
    // under the 0.2 allowed here.
    EXPECT_LT(art.amount, full * 0.2f);
    runner.step(1);
    EXPECT_TRUE(copies(2).empty()) << "the copy goes in the first frame after the duration";
    EXPECT_TRUE(effects(2).empty());
}

TEST_F(EmpArena, StackedHitsEachShowTheirOwnCopyAndEndOnlyIt) {
    startMatch();
    spreadOut();
    shot(bodyAt(2), tags::player1);
    runner.step(1);
    ASSERT_EQ(copies(2).size(), 1u);
    Ascii* first = copies(2).front();
    // Together with the single step above this makes 250 frames, so the second hit comes exactly 5
    // s after the first.
    runner.step(5 * framesPerSecond - 1);
    shot(bodyAt(2), tags::player1);
    runner.step(1);
    ASSERT_EQ(copies(2).size(), 2u) << "both copies are shown";
    ASSERT_EQ(effects(2).size(), 2u);
    EXPECT_EQ(copies(2).front(), first);
    Ascii* second = copies(2).back();
    EXPECT_NE(effects(2).front()->blur.get(), effects(2).back()->blur.get());

    // The second hit's own step has passed already, so the first hit is now 701 frames old, or
    // 14.02 s, while the second is 9.02 s old and has not begun to fade.
    runner.step(9 * framesPerSecond + 1);  // just past 14 s after the first hit
    ASSERT_EQ(copies(2).size(), 1u) << "the first hit's copy is gone";
    EXPECT_EQ(copies(2).front(), second);
    EXPECT_FLOAT_EQ(second->amount, copies(2).front()->amount);
    runner.step(5 * framesPerSecond);
    EXPECT_TRUE(copies(2).empty()) << "clear 14 s after the last hit";
    EXPECT_TRUE(effects(2).empty());
}

TEST_F(EmpArena, ADisturbanceWithoutItsCopyRemovesItself) {
    startMatch();
    spreadOut();
    // Without a look on the missile no copy is made at all.
    engine::GameObject& bare = e.scene().createObject("Bare Missile");
    // Impact is called directly because a missile without an Ascii component is not something the
    // template can produce. The effect is left with an empty blur and has to end by itself.
    camera(1)->addComponent<EmpEffect>().Impact(engine::ObjectRef(bare));
    ASSERT_EQ(effects(1).size(), 1u);
    EXPECT_FALSE(effects(1).front()->blur);
    runner.step(2);
    EXPECT_TRUE(effects(1).empty());

    // A copy that something else removes takes its disturbance with it.
    shot(bodyAt(2), tags::player1);
    runner.step(1);
    ASSERT_EQ(copies(2).size(), 1u);
    // This destroys only the Ascii component, not the camera it sits on, so the effect is still
    // there to notice the loss.
    e.scene().destroy(*copies(2).front());
    runner.step(2);
    EXPECT_TRUE(copies(2).empty());
    EXPECT_TRUE(effects(2).empty());
}

TEST_F(EmpArena, ABlastWhileOneRobotIsAbsentDisturbsTheOther) {
    for (int absent : {1, 2}) {
        SCOPED_TRACE(absent == 1 ? "Player 1 waiting to respawn" : "Player 2 waiting to respawn");
        startMatch();
        place(1, -2, 0);
        place(2, 2, 0);
        runner.step(2);
        const int present = 3 - absent;
        // Measured before the other robot is destroyed; 3 - absent turns 1 into 2 and 2 into 1.
        const engine::Vec3 at = bodyAt(present);
        destroy(absent);
        runner.step(1);
        ASSERT_EQ(robot(absent), nullptr);
        engine::log::Capture log;
        wall(at, {0.3f, 0.3f, 0.3f});
        // The missile belongs to the absent player, so the blast runs while its own robot is
        // missing too.
        EmpMissile& m = shot(at, absent == 1 ? tags::player1 : tags::player2);
        runner.step(2);
        EXPECT_TRUE(m.exploded);
        EXPECT_EQ(effects(present).size(), 1u);
        EXPECT_FALSE(m.object().getComponent<engine::CapsuleCollider>()->enabled()) << "the blast ran to its end";
        EXPECT_EQ(log.count(engine::LogLevel::error), 0);
    }
}

TEST_F(EmpArena, ARobotDestroyedMidEffectTakesTheDisturbanceWithItCleanly) {
    startMatch();
    spreadOut();
    shot(bodyAt(2), tags::player1);
    runner.step(1);
    ASSERT_EQ(copies(2).size(), 1u);
    // These references turn empty when their component is destroyed, so they can be tested
    // afterwards where a plain pointer would dangle.
    engine::Ref<EmpEffect> fx(effects(2).front());
    engine::Ref<Ascii> art(copies(2).front());
    // A weak pointer watches the material without keeping it alive; it expires only if the
    // destroyed copy was the last owner.
    std::weak_ptr<engine::Material> material = art->material();
    runner.step(3 * framesPerSecond);
    // Capturing starts just before the destruction, so the count covers the teardown and the
    // respawn but not the earlier blast.
    engine::log::Capture log;
    destroy(2);
    runner.step(2);
    EXPECT_FALSE(fx.get());
    EXPECT_FALSE(art.get());
    EXPECT_TRUE(material.expired());
    runner.step(6 * framesPerSecond);  // the robot is back: a fresh camera, undisturbed
    ASSERT_NE(robot(2), nullptr);
    EXPECT_TRUE(copies(2).empty());
    EXPECT_EQ(log.count(engine::LogLevel::error), 0);
}

}  // namespace
}  // namespace gearbrawl
