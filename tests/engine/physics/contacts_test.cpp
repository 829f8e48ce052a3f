// Trigger and collision reports: order, who hears them, and changes while something is inside.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "physics_fixture.h"

namespace gearbrawl::engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Triggers : public PhysicsTest {
protected:
    // A static trigger zone at the origin and a kinematic probe body far away.
    GameObject& zone = make("zone", {0, 0, 0});
    GameObject& probe = make("probe", {10, 0, 0});
    BoxCollider* zoneBox = nullptr;
    BoxCollider* probeBox = nullptr;
    void SetUp() override {
        zoneBox = &box(zone, {2, 2, 2}, true);
        log(zone, "zone");
        probeBox = &box(probe, {1, 1, 1});
        kinematic(probe);
        log(probe, "probe");
        step();
    }
};

TEST_F(Triggers, FirstOverlapReportsEnterOnlyThenStayEveryStepThenExit) {
    probe.setPosition({0.5f, 0, 0});
    EXPECT_THAT(step(), ElementsAre("zone.enter(probe)", "probe.enter(zone)"));
    EXPECT_THAT(step(), ElementsAre("zone.stay(probe)", "probe.stay(zone)"));
    EXPECT_THAT(step(), ElementsAre("zone.stay(probe)", "probe.stay(zone)"));
    probe.setPosition({10, 0, 0});
    EXPECT_THAT(step(), ElementsAre("zone.exit(probe)", "probe.exit(zone)"));
    EXPECT_THAT(step(), IsEmpty());
}

TEST_F(Triggers, AStaticTriggerAgainstAStaticWallReportsNothing) {
    GameObject& wall = make("wall", {0.5f, 0, 0});
    box(wall, {1, 3, 3});
    log(wall, "wall");
    EXPECT_THAT(step(3), IsEmpty());
}

TEST_F(Triggers, ACollidersRemovalWhileInsideReportsExitToTheOtherSide) {
    probe.setPosition({0, 0, 0});
    step(2);
    engine.scene().destroy(probe);
    step();  // removed at the end of this frame; the exit comes with the next step
    EXPECT_THAT(step(), ElementsAre("zone.exit(probe)"));
    EXPECT_THAT(step(), IsEmpty());
}

TEST_F(Triggers, AChildCollidersRemovalWhileInsideReportsExitToTheOtherSideWhateverGoesWithIt) {
    // A robot (body) whose hull sits on a child, itself under an armour plate: what is removed
    // differs (in one frame, a part before what holds it too), the zone hears the hull leave once
    // either way, and may read it in the hook.
    const std::vector<std::vector<const char*>> removals = {
        {"hull"}, {"plate"}, {"robot"}, {"hull", "robot"}, {"hull", "plate", "robot"}};
    float z = 0;
    for (const auto& names : removals) {
        std::string what;
        for (const char* n : names) what += std::string(" ") + n;
        SCOPED_TRACE("removing" + what);
        GameObject& robot = make("robot", {0, 0, z += 10});
        kinematic(robot);
        GameObject& plate = make("plate", robot.position(), &robot);
        GameObject& hull = make("hull", robot.position(), &plate);
        box(hull, {1, 1, 1});
        GameObject& pad = make("pad", robot.position());
        box(pad, {3, 3, 3}, true);
        log(pad, "pad");
        step(2);
        for (const char* n : names) engine.scene().destroy(*engine.scene().find(n));
        step();  // removed at the end of this frame; the exit comes with the next step
        EXPECT_THAT(step(), ElementsAre("pad.exit(hull)"));
        EXPECT_THAT(step(), IsEmpty());
        if (engine.scene().find("robot")) engine.scene().destroy(robot);
        engine.scene().destroy(pad);
        step();
    }
}

TEST_F(Triggers, DisablingATriggerReportsExitAndEnablingItOverAColliderReportsEnterThenStay) {
    probe.setPosition({0, 0, 0});
    step(2);
    zoneBox->setEnabled(false);
    EXPECT_THAT(step(), ElementsAre("zone.exit(probe)", "probe.exit(zone)"));
    EXPECT_THAT(step(), IsEmpty());
    zoneBox->setEnabled(true);
    EXPECT_THAT(step(), ElementsAre("zone.enter(probe)", "probe.enter(zone)"));
    EXPECT_THAT(step(), ElementsAre("zone.stay(probe)", "probe.stay(zone)"));
    zone.setActive(false);
    EXPECT_THAT(step(), ElementsAre("probe.exit(zone)"));  // an inactive object hears nothing
    zone.setActive(true);
    EXPECT_THAT(step(), ElementsAre("zone.enter(probe)", "probe.enter(zone)"));
}

TEST_F(Triggers, AShrinkingZoneReportsExitAsItsEdgePassesTheCollider) {
    probe.setPosition({1.2f, 0, 0});  // probe spans 0.7 ... 1.7, zone edge at 1
    step(2);
    zone.setLocalScale({0.6f, 1, 1});  // edge at 0.6
    EXPECT_THAT(step(), ElementsAre("zone.exit(probe)", "probe.exit(zone)"));
    zone.setLocalScale({1, 1, 1});
    EXPECT_THAT(step(), ElementsAre("zone.enter(probe)", "probe.enter(zone)"));
}

TEST_F(Triggers, AColliderWithoutABodyThatCodeMovesIsReported) {
    // A body-less critter walks into a trigger carried by a kinematic body.
    GameObject& critter = make("critter", {20, 0, 0});
    box(critter, {1, 1, 1});
    log(critter, "critter");
    GameObject& patch = make("patch", {0, 0, 5});
    box(patch, {2, 2, 2}, true);
    kinematic(patch);
    step();
    for (float z = 20; z > 5; z -= 1) {
        critter.setPosition({0, 0, z});
        step();
    }
    critter.setPosition({0, 0, 5});
    EXPECT_THAT(step(), ElementsAre("critter.stay(patch)"));
}

TEST_F(Triggers, ContactsReachTheCollidersObjectAndItsBodysObjectOnBothSides) {
    // probe body with a child collider that carries its own listener
    GameObject& robot = make("robot", {10, 0, 10});
    kinematic(robot);
    log(robot, "robot");
    GameObject& hull = make("hull", {10, 0, 10}, &robot);
    box(hull, {1, 1, 1});
    log(hull, "hull");
    step();
    robot.setPosition({0, 0, 0});
    EXPECT_THAT(step(), ElementsAre("zone.enter(hull)", "hull.enter(zone)", "robot.enter(zone)"));
}

TEST_F(Triggers, HooksMayRemoveCopyAndDisableThingsDuringDelivery) {
    auto& zoneLog = *zone.getComponent<ContactLog>();
    GameObject& other = make("other", {0, 0, 0.2f});
    box(other, {0.5f, 0.5f, 0.5f});
    kinematic(other);
    step();  // other enters first; this test is about what comes after
    zoneLog.onEnter = [&](Collider& c) {
        engine.scene().destroy(c.object());                       // remove the one that entered
        engine.scene().instantiate(c.object(), Vec3{30, 0, 0}, Quat{});  // copy it elsewhere
        if (auto* rb = other.getComponent<Rigidbody>()) engine.scene().destroy(*rb);
        zoneBox->isTrigger = true;
        other.setActive(false);
    };
    probe.setPosition({0, 0, 0});
    step(5);
    EXPECT_EQ(engine.scene().find("probe"), nullptr);
    ASSERT_NE(engine.scene().find("probe (copy)"), nullptr);
}

TEST_F(Triggers, BodiesAddedInsideAHookJoinFromTheNextStep) {
    auto& zoneLog = *zone.getComponent<ContactLog>();
    int made = 0;
    zoneLog.onEnter = [&](Collider&) {
        if (made++) return;
        GameObject& extra = make("extra", {0, 0, 0});
        box(extra, {0.5f, 0.5f, 0.5f});
        kinematic(extra);
        log(extra, "extra");
    };
    probe.setPosition({0, 0, 0});
    EXPECT_THAT(step(), ElementsAre("zone.enter(probe)", "probe.enter(zone)"));
    auto next = step();
    EXPECT_THAT(next, ::testing::Contains("extra.enter(zone)"));
    EXPECT_THAT(next, ::testing::Contains("zone.stay(probe)"));
}

TEST_F(PhysicsTest, ADynamicBodyLandingOnTheGroundReportsOneCollisionBegin) {
    GameObject& ground = make("ground", {0, -0.5f, 0});
    box(ground, {20, 1, 20});
    log(ground, "ground");
    GameObject& crate = make("crate", {0, 2, 0});
    box(crate, {1, 1, 1});
    crate.addComponent<Rigidbody>();
    log(crate, "crate");
    std::vector<std::string> all;
    for (int i = 0; i < 100; ++i) {
        auto l = step();
        all.insert(all.end(), l.begin(), l.end());
    }
    EXPECT_THAT(all, ElementsAre("ground.collision(crate)", "crate.collision(ground)"));
    EXPECT_NEAR(crate.position().y, 0.5f, 0.05f);
    EXPECT_NEAR(crate.getComponent<Rigidbody>()->velocity.length(), 0, 0.05f);
}

// A projectile's warhead: deals one hit for every contact it hears, and does `onFirstHit` after the first.
class Warhead : public Behaviour {
public:
    int hits = 0;
    std::function<void(Warhead&)> onFirstHit;
    void hit() {
        if (++hits == 1 && onFirstHit) onFirstHit(*this);
    }
    void onTriggerEnter(Collider&) override { hit(); }
    void onTriggerStay(Collider&) override { hit(); }
    void onCollisionEnter(const Collision&) override { hit(); }
};

// Keeps a behaviour readable after its object has gone.
template <class T>
std::shared_ptr<T> kept(T& b) {
    return std::static_pointer_cast<T>(b.shared_from_this());
}

class Shots : public PhysicsTest {
protected:
    struct Volley {
        GameObject* shot;
        std::shared_ptr<Warhead> first, second;  // kept, so they can be read after their object has gone
    };
    // A shot (kinematic body) whose trigger child carries two warheads, and two walls at height y
    // that it reaches in the same step; the shot is still on its way.
    Volley load(float y, std::function<void(Warhead&)> onFirstHit) {
        GameObject& shot = make("shot", {10, y, 0});
        kinematic(shot);
        GameObject& head = make("warhead", {10, y, 0}, &shot);
        box(head, {1, 1, 1}, true);
        Volley v{&shot, kept(head.addComponent<Warhead>()), kept(head.addComponent<Warhead>())};
        v.first->onFirstHit = std::move(onFirstHit);
        box(make("left wall", {-0.6f, y, 0}), {1, 1, 1});
        box(make("right wall", {0.6f, y, 0}), {1, 1, 1});
        step();
        return v;
    }
    void fire(const Volley& v, int frames = 1, double frameSeconds = 0.02) {
        v.shot->setPosition({0, v.shot->position().y, 0});
        engine.stepFrames(frames, frameSeconds);
    }
};

TEST_F(Shots, ABehaviourRemovedOrWhoseObjectGoesDuringDeliveryHearsNoFurtherContactOfThatStep) {
    struct Case {
        const char* rule;
        std::function<void(Warhead&)> onFirstHit;
        int firstHits, secondHits;  // of the two walls reached in one step
    };
    const Case cases[] = {
        {"removing its object: neither warhead hears more", [](Warhead& w) { w.scene().destroy(w.object()); }, 1, 0},
        {"removing the body's object above it", [](Warhead& w) { w.scene().destroy(w.object().root()); }, 1, 0},
        {"removing itself: the other warhead hears both walls", [](Warhead& w) { w.scene().destroy(w); }, 1, 2},
        {"making its object inactive", [](Warhead& w) { w.object().setActive(false); }, 1, 0},
        {"making the body's object inactive", [](Warhead& w) { w.object().root().setActive(false); }, 1, 0},
        // Contact hooks reach disabled behaviours; one that must ignore them checks that itself.
        {"disabling itself: contacts still reach it", [](Warhead& w) { w.setEnabled(false); }, 2, 2},
    };
    float y = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        Volley v = load(y += 10, c.onFirstHit);
        fire(v);
        EXPECT_EQ(v.first->hits, c.firstHits);
        EXPECT_EQ(v.second->hits, c.secondHits);
    }
}

TEST_F(Shots, AShotThatRemovesItselfHearsNothingInTheLaterStepsOfItsLastFrame) {
    Volley v = load(0, [](Warhead& w) { w.scene().destroy(w.object().root()); });
    fire(v, 1, 0.1);  // one long frame of five steps; the shot goes at its end
    EXPECT_EQ(physics.stepCount(), 6u);
    EXPECT_EQ(v.first->hits, 1);
    EXPECT_EQ(v.second->hits, 0);
}

TEST_F(PhysicsTest, ACrateThatRemovesItselfOnItsFirstCollisionHearsNoSecondOfThatStep) {
    // It lands flat across the seam of two slabs, touching both in one step.
    GameObject& left = make("left slab", {-1, -0.5f, 0});
    box(left, {2, 1, 4});
    log(left, "left");
    GameObject& right = make("right slab", {1, -0.5f, 0});
    box(right, {2, 1, 4});
    log(right, "right");
    GameObject& crate = make("crate", {0, 1, 0});
    box(crate, {1, 1, 1});
    crate.addComponent<Rigidbody>();
    auto w = kept(crate.addComponent<Warhead>());
    w->onFirstHit = [](Warhead& self) { self.scene().destroy(self.object()); };
    std::vector<std::string> landing;
    for (int i = 0; i < 100 && w->hits == 0; ++i) landing = step();
    EXPECT_THAT(landing, ElementsAre("left.collision(crate)", "right.collision(crate)")) << "both in one step";
    EXPECT_EQ(w->hits, 1);
}

}  // namespace
}  // namespace gearbrawl::engine::testing
