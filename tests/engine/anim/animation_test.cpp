// Animation: the Animator's triggers, booleans, exit times, cross-fades and playback speed, property
// curves, and the clip player.
#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/core/log.h"

namespace gearbrawl::engine {
namespace {

// A clip that moves the object's local x from `from` to `to` over `seconds`.
std::shared_ptr<AnimationClip> slide(std::string name, float from, float to, float seconds, bool loop = false) {
    auto c = std::make_shared<AnimationClip>();
    c->name = std::move(name);
    c->loop = loop;
    c->add("", "position.x", AnimationCurve::linear({{0, from}, {seconds, to}}));
    return c;
}

// Down/up weapon arm: "Up" holds x = 0, "Down" slides to x = 1 in 0.5 s, driven by two booleans;
// a "Flash" state reached by the trigger "fade" from any state returns by exit time.
struct AnimatorFixture : ::testing::Test {
    Engine e;
    std::shared_ptr<AnimatorController> ctl = std::make_shared<AnimatorController>();
    GameObject& arm = e.scene().createObject("Arm");
    Animator* anim = nullptr;

    void SetUp() override {
        ctl->addParameter("GoDown", ParameterType::boolean);
        ctl->addParameter("GoUp", ParameterType::boolean);
        ctl->addParameter("fade", ParameterType::trigger);
        ctl->addState("Up", slide("Up", 0, 0, 0.5f));
        ctl->addState("Down", slide("Down", 0, 1, 0.5f));
        ctl->addState("Flash", slide("Flash", 5, 5, 0.4f));
        ctl->addTransition("Up", "Down", {{"GoDown", Condition::Mode::isTrue}});
        ctl->addTransition("Down", "Up", {{"GoUp", Condition::Mode::isTrue}});
        ctl->addTransition("", "Flash", {{"fade", Condition::Mode::isTrue}});
        auto& back = ctl->addTransition("Flash", "Up");
        back.hasExitTime = true;
        back.exitTime = 1;
        anim = &arm.addComponent<Animator>();
        anim->controller = ctl;
    }
    float x() const { return arm.localPosition().x; }
};

using AnimatorBooleans = AnimatorFixture;

TEST_F(AnimatorBooleans, BooleansMoveBetweenStatesAndThePoseFollowsTheClip) {
    e.stepFrames(5);
    EXPECT_EQ(anim->currentState(), "Up");
    anim->setBool("GoDown", true);
    e.stepFrames(1);
    EXPECT_EQ(anim->currentState(), "Down");
    e.stepFrames(12);  // 0.24 s into the slide (the first frame in the state poses its start)
    EXPECT_NEAR(x(), 0.48f, 1e-3f);
    e.stepFrames(20);
    EXPECT_FLOAT_EQ(x(), 1);  // a clip that does not loop holds its last pose
    EXPECT_EQ(anim->currentState(), "Down");  // GoUp still false
    anim->setBool("GoDown", false);
    anim->setBool("GoUp", true);
    e.stepFrames(1);
    EXPECT_EQ(anim->currentState(), "Up");
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_TRUE(anim->getBool("GoUp"));  // booleans stay set; only triggers are used up
}

TEST_F(AnimatorBooleans, UnknownParametersWarnAndChangeNothing) {
    log::Capture logs;
    anim->setBool("Jump", true);
    anim->setTrigger("GoDown");  // a boolean, not a trigger
    EXPECT_EQ(logs.count(LogLevel::warning), 2);
    e.stepFrames(3);
    EXPECT_EQ(anim->currentState(), "Up");
}

using AnimatorTriggers = AnimatorFixture;

TEST_F(AnimatorTriggers, ATriggerFiresOneTransitionAndIsUsedUp) {
    e.stepFrames(2);
    anim->setTrigger("fade");
    e.stepFrames(1);
    EXPECT_EQ(anim->currentState(), "Flash");
    EXPECT_FLOAT_EQ(x(), 5);
    // Flash leaves by exit time after its 0.4 s; the used-up trigger does not bring it back.
    e.stepFrames(20);
    EXPECT_EQ(anim->currentState(), "Up");
    e.stepFrames(10);
    EXPECT_EQ(anim->currentState(), "Up");
}

TEST_F(AnimatorTriggers, ATriggerWaitsUntilATransitionCanUseIt) {
    // No transition out of Flash listens to "fade": set while in Flash, it fires once back in Up.
    anim->setTrigger("fade");
    e.stepFrames(1);
    ASSERT_EQ(anim->currentState(), "Flash");
    anim->setTrigger("fade");
    e.stepFrames(20);  // exit time back to Up, where the any-state transition takes the trigger
    e.stepFrames(1);
    EXPECT_EQ(anim->currentState(), "Flash");
}

using AnimatorSpeed = AnimatorFixture;

TEST_F(AnimatorSpeed, PlaybackSpeedScalesTimeAndZeroHoldsThePose) {
    anim->setBool("GoDown", true);
    e.stepFrames(1);
    anim->speed = 2;
    e.stepFrames(5);  // 0.1 s of frames at double speed
    EXPECT_NEAR(x(), 0.4f, 1e-3f);
    anim->speed = 0;
    e.stepFrames(50);
    EXPECT_NEAR(x(), 0.4f, 1e-3f);
    anim->setTrigger("fade");  // transitions with conditions still fire at speed 0
    e.stepFrames(1);
    EXPECT_EQ(anim->currentState(), "Flash");
    e.stepFrames(100);  // but exit time never comes
    EXPECT_EQ(anim->currentState(), "Flash");
    anim->speed = 1;
    anim->setBool("GoDown", false);
    e.stepFrames(21);
    EXPECT_EQ(anim->currentState(), "Up");
}

TEST_F(AnimatorSpeed, AnimatorsStandStillAtTimeScaleZeroUnlessUnscaled) {
    anim->setBool("GoDown", true);
    e.stepFrames(6);
    float held = x();
    e.clock().setTimeScale(0);
    e.stepFrames(10);
    EXPECT_FLOAT_EQ(x(), held);
    anim->useUnscaledTime = true;
    e.stepFrames(5);
    EXPECT_NEAR(x() - held, 0.2f, 1e-3f);
}

TEST_F(AnimatorSpeed, ACrossFadeBlendsTheTwoStatesOverItsDuration) {
    ctl->transitions[0].duration = 0.2f;  // Up -> Down
    anim->setBool("GoDown", true);
    e.stepFrames(1);
    EXPECT_TRUE(anim->isInTransition());
    EXPECT_EQ(anim->nextState(), "Down");
    e.stepFrames(5);  // halfway: Up says 0, Down says 0.2 at 0.1 s in, weighed half and half
    EXPECT_NEAR(x(), 0.1f, 1e-3f);
    e.stepFrames(5);
    EXPECT_FALSE(anim->isInTransition());
    EXPECT_EQ(anim->currentState(), "Down");
}

// --- property curves and the clip player ---

struct Lamp : Behaviour {
    float brightness = 0;
    GB_FIELDS(Lamp, brightness);
};

TEST(AnimationClips, DriveBehaviourFieldsByNameActiveFlagsAndRotations) {
    Engine e;
    auto& root = e.scene().createObject("Trap");
    auto& needles = e.scene().createObject("Needles", &root);
    auto& lamp = needles.addComponent<Lamp>();
    AnimationClip c;
    c.add("Needles", "Lamp.brightness", AnimationCurve::linear({{0, 0}, {1, 10}}));
    c.add("Needles", "active", AnimationCurve::linear({{0, 1}, {0.5f, 1}, {0.51f, 0}}));
    c.add("", "euler.y", AnimationCurve::linear({{0, 0}, {1, 90}}));
    c.sample(root, 0.25f);
    EXPECT_FLOAT_EQ(lamp.brightness, 2.5f);
    EXPECT_TRUE(needles.activeSelf());
    EXPECT_NEAR(root.localEulerAngles().y, 22.5f, 1e-3f);
    c.sample(root, 1);
    EXPECT_FALSE(needles.activeSelf());
    EXPECT_FLOAT_EQ(lamp.brightness, 10);

    AnimationClip q;  // quaternion curves, normalized
    Quat r = Quat::euler(0, 0, 90);
    q.add("", "rotation.z", AnimationCurve::constant(r.z));
    q.add("", "rotation.w", AnimationCurve::constant(r.w));
    q.add("", "rotation.x", AnimationCurve::constant(0));
    q.add("", "rotation.y", AnimationCurve::constant(0));
    q.sample(root, 0);
    EXPECT_LT(angleBetween(root.localRotation(), r), 0.01f);
    EXPECT_FLOAT_EQ(c.length(), 1);
}

TEST(AnimationPlayer, PlaysClipsByNameUntilTheirEnd) {
    Engine e;
    auto& o = e.scene().createObject("Critter");
    auto& player = o.addComponent<Animation>();
    player.clips = {slide("Run", 0, 2, 0.4f, true), slide("IdleFishingSpread", 0, -1, 0.2f)};
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(player.play("IdleFishingSpread"));
    EXPECT_TRUE(player.isPlaying("IdleFishingSpread"));
    e.stepFrames(9);
    EXPECT_TRUE(player.isPlaying());
    e.stepFrames(1);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FLOAT_EQ(o.localPosition().x, -1);
    EXPECT_TRUE(player.play("Run"));
    e.stepFrames(100);  // a looping clip plays on
    EXPECT_TRUE(player.isPlaying("Run"));
    log::Capture logs;
    EXPECT_FALSE(player.play("Fly"));
    EXPECT_TRUE(logs.contains("Fly", LogLevel::warning));
    EXPECT_TRUE(player.isPlaying("Run"));  // a failed play changes nothing
    player.stop();
    EXPECT_FALSE(player.isPlaying());
}

TEST(AnimationPlayer, PlaysItsDefaultClipOnCreationWhenAsked) {
    Engine e;
    auto& o = e.scene().createObject("BuilderArm");
    {
        Scene::Batch batch(e.scene());
        auto& player = o.addComponent<Animation>();
        player.clip = slide("Build", 0, 1, 1);
    }
    EXPECT_TRUE(o.getComponent<Animation>()->isPlaying("Build"));
    e.stepFrames(25);
    EXPECT_NEAR(o.localPosition().x, 0.5f, 1e-3f);
}

}  // namespace
}  // namespace gearbrawl::engine
