// The props, critters and trails as the arenas place them, on the built scenes.
#include <gtest/gtest.h>

#include <string>

#include "arena/DisableGrass.h"
#include "arena/LineRendered.h"
#include "arena/MoveAround.h"
#include "arena/Rotate.h"
#include "arena/TrailColliders.h"
#include "arena/runAway.h"
#include "common/names.h"
#include "content/critter.h"
#include "content/scenes.h"
#include "content/tuning.h"
#include "engine/audio/audio.h"
#include "engine/console/runner.h"
#include "engine/input/devices.h"
#include "engine/nav/nav.h"
#include "engine/platform/settings.h"
#include "engine/render/renderer.h"
#include "match/GameSetup.h"

namespace gearbrawl::testing {
namespace {

using engine::Vec3;

// One arena running in an engine of its own, so nothing carries over between cases. The
// constructor sets up the services, loads the arena and runs one frame, which lets components
// start before a test looks at them. Tests check `loaded` before they use the objects.
class ArenaScene {
public:
    engine::HeadlessRunner runner;
    // Has to stay below `runner`: members are initialised in the order they are declared, and this
    // one refers into it.
    engine::Engine& e = runner.engine();

    explicit ArenaScene(const char* arena) {
        engine::rendererOf(e);
        engine::installAudio(e, true);
        engine::settingsOf(e).setInt("time", 60);
        content::registerScenes(e);
        // The setup object is given the arena's name before the load, so it is already there when
        // the arena's objects come up.
        e.scene().createObject(std::string(names::gameSetup)).addComponent<GameSetup>().setMap(arena);
        loaded = e.loadSceneNow(arena);
        runner.step(1);
    }
    // Set to false before the constructor's body runs, so the result stored there is the one that
    // stays.
    bool loaded = false;
    // Gives null for a name the scene does not have.
    engine::GameObject* find(const char* name) { return e.scene().find(name); }
};

TEST(Critter, LivesOnTheNavigationMeshOfTheRoofAndTheIsland) {
    for (const char* arena : {"Rooftop Rumble", "Stranded Island"}) {
        SCOPED_TRACE(arena);
        ArenaScene a(arena);
        ASSERT_TRUE(a.loaded);
        engine::GameObject* critter = a.find("Critter");
        ASSERT_NE(critter, nullptr);
        auto* bird = critter->getComponent<runAway>();
        ASSERT_NE(bird, nullptr);
        // The lines below follow these references, so a missing one ends the test here instead of
        // crashing it.
        ASSERT_TRUE(bird->anim && bird->feathers && bird->mesh && bird->myNMagent);
        for (const char* clip : {runAway::runClip, runAway::idleClip}) EXPECT_TRUE(bird->anim.get()->play(clip)) << clip;
        ASSERT_NE(bird->gobble, nullptr);
        // Compares pointers: the critter must hold the very clip the resources hold, not another
        // one with the same sound.
        EXPECT_EQ(bird->gobble, a.e.resources().find<engine::AudioClip>(content::gobbleClip));
        EXPECT_GT(bird->gobble->length(), 0.3f);
        engine::NavMeshHit hit;
        // Searches within half a unit of where the critter stands, using the critter's own area
        // mask, so a mesh that exists only further off does not count.
        EXPECT_TRUE(a.e.ensureSubsystem<engine::Navigation>().samplePosition(critter->position(), hit, 0.5f,
                                                                               runAway::sampleAreas));
    }
}

TEST(Trails, FollowEachRobotLyingFlatInItsPlayersColour) {
    ArenaScene a("Rooftop Rumble");
    ASSERT_TRUE(a.loaded);
    auto& input = a.runner.input();
    input.overrideAxis(engine::controlsOf(1).vertical, 1, 60);
    input.overrideAxis(engine::controlsOf(2).vertical, engine::publishedFrameSign(2), 60);
    // Both robots drive throughout these frames, since a trail needs movement to grow.
    a.runner.step(60);
    const engine::Color colours[] = {content::tuning::player1Colour, content::tuning::player2Colour};
    int player = 0;
    for (auto robot : {names::robot1, names::robot2}) {
        SCOPED_TRACE(std::string(robot));
        auto* trail = a.e.scene().find(robot)->getComponentInChildren<TrailColliders>();
        ASSERT_NE(trail, nullptr);
        // Also makes sure that there is a trail to measure, because the height loop below would
        // pass on an empty list.
        EXPECT_GT(trail->pairCount(), 5);
        for (const auto& v : trail->leftVertices) {
            // Strictly above zero and under 0.2 at every left-hand vertex, so the strip neither
            // sinks to height zero nor stands up.
            EXPECT_GT(v.Position().y, 0);
            EXPECT_LT(v.Position().y, 0.2f);
        }
        engine::Color c = trail->trailMaterial->color();
        // The index moves on once per robot, so the colours must be listed in the same order as
        // the robots.
        engine::Color want = colours[player++];
        // Alpha is left out of the comparison; a trail may be more transparent than its player's
        // colour.
        EXPECT_EQ((engine::Vec3{c.r, c.g, c.b}), (engine::Vec3{want.r, want.g, want.b}));
        // The renderer must use this same material, or the colour just checked would not be the
        // one drawn.
        EXPECT_EQ(trail->trail.get()->getComponent<engine::MeshRenderer>()->sharedMaterial(), trail->trailMaterial);
    }
}

TEST(Props, EachArenaMovesItsOwn) {
    struct Case {
        const char* arena;
        const char* turning;  // an object a Rotate turns
    } cases[] = {{"Rooftop Rumble", "Fan 1"},
                 {"Oil Slick", "Valve Wheel 1"},
                 {"Pyramid Panic", "Blade Pillar 1/Blades"},
                 {"Stranded Island", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arena);
        ArenaScene a(c.arena);
        ASSERT_TRUE(a.loaded);
        // The island has no turning object listed, so for it only the loading is checked.
        if (c.turning) {
            engine::GameObject* o = a.find(c.turning);
            ASSERT_NE(o, nullptr);
            ASSERT_NE(o->getComponent<Rotate>(), nullptr);
            engine::Quat before = o->localRotation();
            a.runner.runSeconds(1);
            // Over exactly one second the angle turned equals the speed in degrees per second, so
            // the two are compared directly, with one degree to spare.
            EXPECT_NEAR(engine::angleBetween(before, o->localRotation()), Rotate::degreesPerSecond, 1);
        }
    }
    // The crane's cable runs from its trolley to its hook, wherever the jib has turned.
    ArenaScene roof("Rooftop Rumble");
    roof.runner.runSeconds(2);
    auto* cable = roof.find("Crane Cable")->getComponent<engine::LineRenderer>();
    // The match is exact, so the cable has to be set after the crane's parts have moved in a
    // frame; ends that lag one frame behind a turning jib would differ.
    EXPECT_EQ(cable->start, roof.find("Trolley")->position());
    EXPECT_EQ(cable->end, roof.find("Crane Hook")->position());
    // The tomb's hourglass turns over when the device is tilted.
    ArenaScene tomb("Pyramid Panic");
    tomb.runner.input().setAcceleration({0, 1, 0});
    tomb.runner.runSeconds(1);
    // The expected place is read from a marker object in the scene, so moving the marker does not
    // break the test.
    EXPECT_EQ(tomb.find("Hourglass")->position(), tomb.find("Hourglass Raised")->position());
    // The island's button switches its tall grass.
    ArenaScene island("Stranded Island");
    engine::GameObject* grass = island.find("Tall Grass");
    ASSERT_NE(grass, nullptr);
    // `rfind` with position 0 can match only at the very start, so this checks that the runner's
    // reply begins with "ok". The grass is read straight afterwards with no frame between, so the
    // press must act at once.
    EXPECT_EQ(island.runner.press("Grass Button").rfind("ok", 0), 0u);
    EXPECT_FALSE(grass->activeSelf());
    // A second press has to bring the grass back, which tells a switch from a button that only
    // hides.
    EXPECT_EQ(island.runner.press("Grass Button").rfind("ok", 0), 0u);
    EXPECT_TRUE(grass->activeSelf());
}

}  // namespace
}  // namespace gearbrawl::testing
