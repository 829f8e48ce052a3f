// What every arena must give a match: a floor at height 0, "Hitable" walls and props, four or
// more spawn points with open floor ahead of both players' headings, the match objects, and a
// bot match that runs to its end there without an error.
#include <gtest/gtest.h>

#include <string>

#include "common/names.h"
#include "common/tags.h"
#include "content/scenes.h"
#include "control/BotDriver.h"
#include "engine/audio/audio.h"
#include "engine/console/runner.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/platform/settings.h"
#include "engine/render/renderer.h"
#include "match/Deathmatch.h"
#include "match/GameSetup.h"
#include "match/Respawn.h"
#include "support/gl.h"

namespace gearbrawl {
namespace {

using engine::Vec3;

// Open floor a robot must have ahead of it, along either heading, from every spawn point.
constexpr float openAhead = 8;
// Half a robot's width and its hull's height above the floor: the corridor that must be free.
constexpr float halfWidth = 0.85f, hullHeight = 0.9f;

class Arenas : public ::testing::TestWithParam<const char*> {
protected:
    engine::HeadlessRunner runner;
    engine::Engine& e = runner.engine();

    void SetUp() override {
        engine::rendererOf(e);
        engine::installAudio(e, true);
        engine::settingsOf(e).setInt("time", 6);
        content::registerScenes(e);
        e.scene().createObject(std::string(names::gameSetup)).addComponent<GameSetup>().setMap(GetParam());
        ASSERT_TRUE(e.loadSceneNow(GetParam()));
        runner.step(1);
    }
    engine::Physics& physics() { return *e.subsystem<engine::Physics>(); }
    std::vector<engine::GameObject*> spawnPoints() {
        std::vector<engine::GameObject*> out;
        for (const auto& p : e.scene().find(names::respawnPoints)->getComponent<Respawn>()->respawnPoints)
            out.push_back(p.get());
        return out;
    }
    // Leaves only what never moves (the robots would stand in the rays).
    void removeRobots() {
        for (auto name : {names::robot1, names::robot2}) e.scene().destroy(*e.scene().find(name));
        runner.step(2);
    }
};

TEST_P(Arenas, TheFloorIsAtHeightZeroUnderEverySpawnPoint) {
    removeRobots();
    for (engine::GameObject* p : spawnPoints()) {
        SCOPED_TRACE(p->name());
        auto hit = physics().raycast(p->position() + Vec3{0, 3, 0}, {0, -1, 0}, 10);
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->point.y, 0, 1e-3f);
        EXPECT_NEAR(p->position().y, 0, 1e-3f);
    }
}

TEST_P(Arenas, EverySpawnPointLooksAcrossOpenFloorAlongBothHeadings) {
    removeRobots();
    auto points = spawnPoints();
    EXPECT_GE(points.size(), 4u);
    for (engine::GameObject* p : points)
        for (float way : {1.0f, -1.0f}) {  // Player 1 faces +z, Player 2 -z, wherever they come back
            SCOPED_TRACE(::testing::Message() << p->name() << (way > 0 ? " north" : " south"));
            auto hit = physics().sphereCast(p->position() + Vec3{0, hullHeight, 0}, halfWidth, {0, 0, way},
                                            openAhead);
            EXPECT_FALSE(hit.has_value()) << "blocked by " << (hit ? hit->object->name() : "");
        }
}

TEST_P(Arenas, WallsAndPropsAreHitable) {
    removeRobots();
    int hitable = 0;
    for (auto* c : e.scene().findAllOfType<engine::Collider>()) {
        if (c->isTrigger || c->attachedRigidbody()) continue;
        const engine::GameObject& o = c->object();
        bool floor = o.position().y < 0 && c->containsPoint(Vec3{o.position().x, -0.01f, o.position().z});
        if (floor) continue;
        EXPECT_TRUE(o.hasTag(tags::hitable)) << o.path();
        ++hitable;
    }
    EXPECT_GE(hitable, 20);  // walls and a good few props
}

TEST_P(Arenas, TheMatchObjectsAreThere) {
    for (auto name : {names::robot1, names::robot2, names::gamemodeControl, names::respawnPoints,
                      names::controls, names::healthbar1, names::healthbar2})
        EXPECT_NE(e.scene().find(name), nullptr) << name;
    auto* match = e.scene().find(names::gamemodeControl)->getComponent<Deathmatch>();
    ASSERT_NE(match, nullptr);
    EXPECT_TRUE(match->robot1 && match->robot2 && match->timeBar && match->endScreen);
    EXPECT_EQ(e.scene().findAllOfType<Deathmatch>().size(), 1u);
}

TEST_P(Arenas, ABotMatchRunsToItsEndWithoutAnError) {
    engine::log::Capture log;
    auto& bots = e.scene().createObject("Bots").addComponent<BotDriver>();
    bots.driveP1 = bots.driveP2 = true;
    Vec3 start = e.scene().find(names::robot1)->position();
    auto* match = e.scene().find(names::gamemodeControl)->getComponent<Deathmatch>();
    float farthest = 0;
    for (int i = 0; i < 50 * 6 && !match->gameOverBool; ++i) {
        runner.step(1);
        if (engine::GameObject* r = e.scene().find(names::robot1))
            farthest = std::max(farthest, engine::distance(r->position(), start));
    }
    EXPECT_TRUE(match->gameOverBool);
    EXPECT_GT(farthest, 3);  // the bot drove there
    for (const auto& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::error) << line.text;
}

INSTANTIATE_TEST_SUITE_P(EveryArena, Arenas,
                         ::testing::Values("Rooftop Rumble", "Oil Slick", "Pyramid Panic", "Stranded Island"),
                         [](const auto& row) {
                             std::string n = row.param;
                             std::erase(n, ' ');
                             return n;
                         });

}  // namespace
}  // namespace gearbrawl

namespace gearbrawl {
namespace {

// A load that runs at once (a quick start, a test) goes past the build's waiting points: the
// pictures its steps started on workers must still be on their textures when the scene goes live.
TEST(ArenaPictures, ALoadRunAtOnceShowsEveryPictureWhole) {
    for (const char* scene : {"Rooftop Rumble", "Oil Slick", "Pyramid Panic", "Stranded Island", "Arena Choice"}) {
        SCOPED_TRACE(scene);
        engine::Engine e;
        engine::log::setPrinting(false);
        auto& renderer = engine::rendererOf(e);
        if (!renderer.openOffscreen(64, 64)) GEARBRAWL_WITHOUT_GL("no offscreen GL on this machine");
        engine::installAudio(e, true);
        content::registerScenes(e);
        e.scene().createObject(std::string(names::gameSetup)).addComponent<GameSetup>().setMap("Oil Slick");
        ASSERT_TRUE(e.loadSceneNow(scene));
        int textured = 0;
        for (engine::MeshRenderer* mr : e.scene().findAllOfType<engine::MeshRenderer>()) {
            auto* material = mr->sharedMaterial().get();
            auto texture = material ? material->mainTexture() : nullptr;
            if (!texture || std::dynamic_pointer_cast<engine::RenderTexture>(texture)) continue;
            ++textured;
            EXPECT_FALSE(texture->image().empty()) << mr->object().name() << " shows " << texture->name << " undrawn";
        }
        EXPECT_GT(textured, 0);
    }
}

}  // namespace
}  // namespace gearbrawl
