// Respawn: the spawn point farthest from the opponent at the moment of the death, five seconds of
// game time, the restored robot, and arenas that lack what a respawn uses.
#include <gtest/gtest.h>

#include <cmath>

#include "match/arena_fixture.h"

namespace gearbrawl {
namespace {

using testing::Arena;
using testing::framesPerSecond;
constexpr int respawnFrames = 5 * framesPerSecond;

// Expects the robot to come back exactly five seconds after now, at (x, stored height, z).
#define EXPECT_BACK_AT(player, x, z)                                                                \
    do {                                                                                            \
        runner.step(respawnFrames - 1);                                                             \
        EXPECT_EQ(robot(player), nullptr) << "not back before five seconds";                       \
        runner.step(1);                                                                             \
        ASSERT_NE(robot(player), nullptr);                                                          \
        EXPECT_EQ(robot(player)->position(), (engine::Vec3{x, storedHeight(player), z}));           \
    } while (false)

TEST_F(Arena, TheRobotComesBackAtTheSpawnPointFarthestFromItsOpponent) {
    startMatch();
    spawnPoints({{0, 0, 0}, {20, 0, 0}, {-20, 0, 0}});
    place(2, 5, 0);  // distances 5, 15 and 25 along the ground
    destroy(1);
    place(2, -19, 0);  // where the opponent drives meanwhile does not count
    EXPECT_BACK_AT(1, -20, 0);
}

TEST_F(Arena, AnOpponentHalfwayBetweenTwoPointsSendsTheRobotToTheEarlierOne) {
    startMatch();
    const float y = robot(1)->position().y;
    spawnPoints({{10, y, 0}, {-10, y, 0}});
    place(1, 0, 0);
    destroy(2);
    EXPECT_BACK_AT(2, 10, 0);
}

TEST_F(Arena, WithTheOpponentAbsentPlayer1UsesTheSecondPointAndPlayer2TheFirst) {
    startMatch();
    spawnPoints({{0, 0, 0}, {20, 0, 0}, {-20, 0, 0}});
    place(1, 5, 0);
    destroy(2);  // farthest from Player 1 now: (-20, 0, 0)
    runner.step(framesPerSecond);
    destroy(1);  // Player 2 absent: the second point
    runner.step(respawnFrames - framesPerSecond);
    ASSERT_NE(robot(2), nullptr);
    EXPECT_EQ(robot(2)->position(), (engine::Vec3{-20, storedHeight(2), 0}));
    EXPECT_EQ(robot(1), nullptr);
    runner.step(framesPerSecond);
    ASSERT_NE(robot(1), nullptr);
    EXPECT_EQ(robot(1)->position(), (engine::Vec3{20, storedHeight(1), 0}));

    spawnPoints({{3, 0, 3}, {-3, 0, -3}});
    place(2, 4, 4);  // Player 1 goes to the second point, leaving the first free
    runner.step(1);
    destroy(1);
    runner.step(1);
    destroy(2);  // Player 1 absent: the first point
    EXPECT_BACK_AT(2, 3, 3);
}

// Degrees between a robot's or spawn point's forward and the way to the middle of the roof.
float angleFromTheMiddle(const engine::GameObject& o, engine::Vec3 middle) {
    engine::Vec3 f = o.forward(), to = middle - o.position();
    float a = std::atan2(f.x, f.z) - std::atan2(to.x, to.z);
    return std::abs(std::remainder(a, 360 * engine::degToRad)) * engine::radToDeg;
}
float groundDistance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST_F(Arena, TheStartingRobotsFaceTheMiddleOfTheRoof) {
    startMatch();
    const engine::Vec3 middle = get("Roof").position();
    for (int player : {1, 2}) EXPECT_LT(angleFromTheMiddle(*robot(player), middle), 30) << "Player " << player;
}

// A respawned robot keeps its template's heading, so the spawn points are placed where that
// heading looks across open roof: nothing solid within a long run ahead, for either player.
TEST_F(Arena, FromEverySpawnPointBothPlayersHeadingsLookAcrossOpenRoof) {
    startMatch();
    for (int player : {1, 2}) place(player, 0, 40);  // off the roof, out of the way of the casts
    runner.step(1);
    auto* physics = e.subsystem<engine::Physics>();
    ASSERT_NE(physics, nullptr);
    constexpr float openRun = 15, robotHalfWidth = 1.1f;
    for (const auto& point : respawn().respawnPoints) {
        ASSERT_NE(point.get(), nullptr);
        for (int player : {1, 2}) {
            engine::Vec3 ahead = content::robotTemplate(e, player)->forward();
            engine::Vec3 at = point->position();
            engine::Vec3 from{at.x, robotHalfWidth + 0.3f, at.z};  // clear of the roof, low enough for crates
            auto hit = physics->sphereCast(from, robotHalfWidth, ahead, openRun);
            EXPECT_FALSE(hit) << point->name() << ", Player " << player << ": "
                              << (hit ? hit->collider->object().name() : "") << " ahead";
        }
    }
}

TEST_F(Arena, ARespawnedRobotComesBackWithItsTemplatesStoredRotation) {
    startMatch();
    for (int player : {1, 2}) {
        SCOPED_TRACE("Player " + std::to_string(player));
        destroy(player);
        runner.step(respawnFrames);
        ASSERT_NE(robot(player), nullptr);
        EXPECT_LT(engine::angleBetween(robot(player)->rotation(), content::robotTemplate(e, player)->localRotation()),
                  0.01f);
    }
}

// Two robots that die close together come back on two points at least the arena's clearance
// apart: the rule's choice when it is free, else the free point nearest to it.
TEST_F(Arena, TwoRobotsThatDieCloseTogetherComeBackApart) {
    struct Case {
        const char* what;
        engine::Vec3 p1, p2;     // where the robots are when the first dies (x, z)
        int first;               // who dies first; the other dies `gap` frames later
        int gap;
        engine::Vec3 back1, back2;  // where each comes back (x, z)
    } cases[] = {
        // Player 2 goes to the point farthest from Player 1; Player 1, dying with Player 2 away,
        // would take the second point, the same one: it takes the free point nearest to it.
        {"Player 2 dies, then Player 1 a second later", {-21, 0, -8}, {21, 0, 8}, 2, framesPerSecond,
         {21, 0, -8}, {21, 0, 8}},
        {"Player 1 dies, then Player 2 a second later", {-21, 0, -8}, {21, 0, 8}, 1, framesPerSecond,
         {-21, 0, -8}, {-21, 0, 8}},
        {"both in one frame, side by side", {19, 0, 6}, {19, 0, 10}, 1, 0, {-21, 0, -8}, {-21, 0, 8}},
        {"four seconds apart", {-21, 0, -8}, {21, 0, 8}, 2, 4 * framesPerSecond, {21, 0, -8}, {21, 0, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startMatch();
        place(1, c.p1.x, c.p1.z);
        place(2, c.p2.x, c.p2.z);
        destroy(c.first);
        runner.step(c.gap);
        destroy(3 - c.first);
        runner.step(respawnFrames);
        ASSERT_NE(robot(1), nullptr);
        ASSERT_NE(robot(2), nullptr);
        for (int player : {1, 2}) {
            engine::Vec3 at = robot(player)->position(), want = player == 1 ? c.back1 : c.back2;
            EXPECT_LT(groundDistance(at, want), 0.01f) << "Player " << player << " at " << at.x << ", " << at.z;
        }
        EXPECT_GE(groundDistance(robot(1)->position(), robot(2)->position()), respawn().clearance);
    }
}

TEST_F(Arena, TheRespawnedRobotIsRestoredWithItsWeaponsAndItsControls) {
    engine::GameObject& gun = weapon("Gun", 1);
    buy(1, "Equipt", gun);
    buy(1, "TopEquipt", gun);
    startMatch();
    const auto& buttons = names::fireButtons1;
    ASSERT_TRUE(shown(buttons[0]));
    ASSERT_FALSE(shown(buttons[1]));
    health(1).takeHealth(40);
    destroy(1);
    EXPECT_FALSE(shown("Stick (Player 1)"));
    EXPECT_FALSE(shown(buttons[0]));
    EXPECT_TRUE(shown("Stick (Player 2)")) << "only the dead player's controls go";
    EXPECT_TRUE(match().Player1RespawnCam->activeInHierarchy());

    runner.step(respawnFrames);
    engine::GameObject* r = robot(1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->name(), names::robot1);
    EXPECT_TRUE(r->hasTag(tags::player1));
    EXPECT_FLOAT_EQ(health(1).health, 100);
    EXPECT_FLOAT_EQ(bar(1), 1);
    EXPECT_FALSE(match().Player1RespawnCam->activeInHierarchy());
    EXPECT_NE(mounted(1, "Equipt"), nullptr);
    EXPECT_NE(mounted(1, "TopEquipt"), nullptr);
    EXPECT_EQ(mounted(1, "BackEquipt"), nullptr);
    EXPECT_EQ(mounted(1, "UtilityEquipt"), nullptr);
    EXPECT_TRUE(shown("Stick (Player 1)"));
    EXPECT_TRUE(shown(buttons[0]));
    EXPECT_TRUE(shown(buttons[2]));
    EXPECT_FALSE(shown(buttons[1])) << "an empty slot's button stays hidden";
    EXPECT_FALSE(shown(buttons[3]));
    for (auto b : buttons) EXPECT_TRUE(interactable(b)) << b;
}

TEST_F(Arena, ARobotThatDiesLessThanFiveSecondsBeforeGameOverDoesNotComeBack) {
    startMatch();
    match().countdownTime = 4;  // game over at the fourth step from now, four seconds later
    destroy(1);
    runner.step(framesPerSecond * 4 - 1);
    ASSERT_FALSE(match().gameOverBool);
    runner.step(1);
    ASSERT_TRUE(match().gameOverBool);
    runner.step(framesPerSecond + 1);  // past five seconds after the death; the menu comes at seven
    ASSERT_EQ(e.scene().currentName(), "Rooftop Rumble");
    EXPECT_TRUE(e.scene().findAllNamed(names::robot1).empty());
    EXPECT_TRUE(e.scene().findAllNamed("Robot (Player 1) (copy)").empty());
    EXPECT_TRUE(match().Player1RespawnCam->activeInHierarchy());
    EXPECT_EQ(match().player2Score, 1) << "the death still counted";
}

TEST_F(Arena, ASpawnIndexBeyondTheListIsClampedToIt) {
    startMatch();
    spawnPoints({{7, 0, 7}});
    destroy(2);
    runner.step(1);
    destroy(1);  // opponent absent: the second point, which this arena lacks
    runner.step(respawnFrames);
    ASSERT_NE(robot(1), nullptr);
    EXPECT_EQ(robot(1)->position(), (engine::Vec3{7, storedHeight(1), 7}));
}

TEST_F(Arena, WithoutSpawnPointsTheRobotComesBackWhereItsTemplateStandsWithAnError) {
    startMatch();
    respawn().respawnPoints.clear();
    engine::log::Capture log;
    destroy(1);
    EXPECT_TRUE(log.contains("no spawn points", engine::LogLevel::error));
    runner.step(respawnFrames);
    ASSERT_NE(robot(1), nullptr);
    EXPECT_EQ(robot(1)->position(), content::robotTemplate(e, 1)->localPosition());
}

TEST_F(Arena, ARespawnWaitCountsGameTimeAndStandsStillWhilePaused) {
    startMatch();
    destroy(2);
    runner.step(2 * framesPerSecond);
    e.clock().setTimeScale(0);
    runner.step(10 * framesPerSecond);
    e.clock().setTimeScale(1);
    runner.step(3 * framesPerSecond - 1);
    EXPECT_EQ(robot(2), nullptr);
    runner.step(1);
    EXPECT_NE(robot(2), nullptr);
}

TEST_F(Arena, ARespawnWithoutGameSetupBringsTheRobotBackUnarmedWithAWarning) {
    engine::GameObject& gun = weapon("Gun", 1);
    buy(2, "Equipt", gun);
    startMatch();
    ASSERT_NE(mounted(2, "Equipt"), nullptr);
    e.scene().destroy(get(names::gameSetup));
    runner.step(1);
    engine::log::Capture log;
    destroy(2);
    runner.step(respawnFrames);
    ASSERT_NE(robot(2), nullptr);
    EXPECT_EQ(mounted(2, "Equipt"), nullptr);
    EXPECT_TRUE(log.contains("without weapons", engine::LogLevel::warning));
}

TEST_F(Arena, AnArenaWithoutTheControlsObjectStillScoresAndRespawns) {
    startMatch();
    e.scene().destroy(get(names::controls));
    runner.step(1);
    destroy(1);
    EXPECT_EQ(match().player2Score, 1);
    runner.step(respawnFrames);
    ASSERT_NE(robot(1), nullptr);
    EXPECT_FLOAT_EQ(health(1).health, 100);
}

TEST_F(Arena, AnArenaWithoutTheMatchRulesRemovesTheRobotWithAWarningAndNeverCrashes) {
    startMatch();
    e.scene().destroy(get(names::gamemodeControl));
    runner.step(1);
    engine::log::Capture log;
    destroy(1);
    EXPECT_TRUE(log.contains("is not scored", engine::LogLevel::warning));
    runner.step(respawnFrames + 1);
    EXPECT_EQ(robot(1), nullptr) << "nobody asked for a respawn";
    EXPECT_NE(robot(2), nullptr);
}

}  // namespace
}  // namespace gearbrawl
