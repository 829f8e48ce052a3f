// A tag alone does not make a robot part: shots carry owner tags, walls carry "Hitable", and a
// tagged object may have no hit points or no robot above it. Each melee weapon meeting such a thing
// does only what the thing allows: the hammer still sparks and rings and the saw still sparks;
// only hit points are hurt, only a robot with a drive is gripped, and no timer is used up on
// anything else.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "melee_fixture.h"
#include "support/names.h"

namespace gearbrawl {
namespace {

using engine::GameObject;
using engine::Vec3;

enum class Thing {
    shot,            // a free flying shot tagged "Player2": no hit points, no robot
    wall,            // a "Hitable" prop without hit points
    hullWithoutDrive // a tagged "body" with hit points under a root with no drive behaviour
};

struct MeetCase {
    const char* name;
    std::string_view path;
    Thing thing;
    bool sparks;  // whether the weapon throws sparks at it
    int damage;   // to the thing's hit points, where it has them
};

class TaggedThings : public testing::Melee, public ::testing::WithParamInterface<MeetCase> {
protected:
    GameObject* thing = nullptr;
    Health* thingHealth = nullptr;

    GameObject& make(Thing kind) {
        auto volume = [](GameObject& o) {
            auto& c = o.addComponent<engine::SphereCollider>();
            c.radius = 0.25f;
            return &c;
        };
        switch (kind) {
            case Thing::shot: {
                GameObject& shot = e.scene().createObject("Saw Blade");
                shot.setTag(std::string(tags::player2));
                volume(shot)->isTrigger = true;
                auto& body = shot.addComponent<engine::Rigidbody>();
                body.isKinematic = true;
                return shot;
            }
            case Thing::wall: {
                GameObject& wall = e.scene().createObject("Test Wall");
                wall.setTag(std::string(tags::hitable));
                volume(wall);
                return wall;
            }
            case Thing::hullWithoutDrive: {
                GameObject& root = e.scene().createObject("Robot Statue");
                root.setTag(std::string(tags::player2));
                GameObject& hull = e.scene().createObject(std::string(names::body), &root);
                hull.setTag(std::string(tags::player2));
                volume(hull);
                thingHealth = &hull.addComponent<Health>();
                return root;
            }
        }
        throw std::logic_error("unknown thing");
    }
    int sceneJoints() { return static_cast<int>(e.scene().findAllOfType<engine::FixedJoint>().size()); }
    int sceneRemovers() { return static_cast<int>(e.scene().findAllOfType<JointRemover>().size()); }
};

TEST_P(TaggedThings, AreMetOnlyAsFarAsTheyAllow) {
    const MeetCase& c = GetParam();
    arm(1, c.path);
    startMatch();
    faceOff(12.0f);
    GameObject& t = make(c.thing);
    const int jointsBefore = sceneJoints();  // the pick's own, partner-less
    engine::log::Capture log;

    fire(1);
    stepSeconds(0.3);  // lowered, and still inside any strike window
    engine::Behaviour* part = nullptr;
    for (auto* b : weaponIn(1)->getComponentsInChildren<engine::Behaviour>())
        if (b->typeName() == "Hammer" || b->typeName() == "Pick" || b->typeName() == "TopSaw") part = b;
    ASSERT_NE(part, nullptr);
    const std::string timerBefore = part->type().field("timeTillMovement")->get(*part);
    t.setPosition(part->object().position());
    const char* sparks = c.path == testing::hammerPath ? "Hammer Sparks" : c.path == testing::pickPath ? "Pick Sparks" : "Saw Sparks";
    const int sparksBefore = liveCopiesNamed(sparks);
    runner.step(3);

    EXPECT_EQ(liveCopiesNamed(sparks) > sparksBefore, c.sparks);
    EXPECT_EQ(log.count(engine::LogLevel::error), 0);
    EXPECT_FALSE(t.isBeingRemoved());
    if (thingHealth) {
        EXPECT_EQ(thingHealth->health, 100 - c.damage);
    }
    EXPECT_EQ(health(1).health, 100);
    EXPECT_EQ(health(2).health, 100);
    EXPECT_EQ(part->type().field("timeTillMovement")->get(*part), timerBefore);
    if (auto* saw = dynamic_cast<TopSaw*>(part); saw && !thingHealth) {
        EXPECT_EQ(saw->timeTillHit, 0) << "the shared hit is not used up";
    }
    if (auto* pick = dynamic_cast<Pick*>(part)) {
        EXPECT_FALSE(pick->triggered);
        EXPECT_EQ(pick->anim->speed, 6) << "not frozen";
        EXPECT_EQ(sceneJoints(), jointsBefore);
        EXPECT_EQ(sceneRemovers(), 0);
    }
}

using testing::hammerPath;
using testing::pickPath;
using testing::topSawPath;

INSTANTIATE_TEST_SUITE_P(
    Melee, TaggedThings,
    ::testing::Values(MeetCase{"hammer meets a tagged shot", hammerPath, Thing::shot, true, 0},
                      MeetCase{"hammer meets a wall", hammerPath, Thing::wall, true, 0},
                      MeetCase{"hammer meets a tagged hull of no robot", hammerPath, Thing::hullWithoutDrive, true, 40},
                      MeetCase{"pick meets a tagged shot", pickPath, Thing::shot, false, 0},
                      MeetCase{"pick meets a wall", pickPath, Thing::wall, false, 0},
                      MeetCase{"pick meets a tagged hull of no robot", pickPath, Thing::hullWithoutDrive, false, 0},
                      MeetCase{"top saw meets a tagged shot", topSawPath, Thing::shot, true, 0},
                      MeetCase{"top saw meets a wall", topSawPath, Thing::wall, true, 0},
                      MeetCase{"top saw meets a tagged hull of no robot", topSawPath, Thing::hullWithoutDrive, true, 10}),
    tests::ByRowName{});

}  // namespace
}  // namespace gearbrawl
