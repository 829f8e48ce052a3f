// What every arena must give a match: a floor at height 0, "Hitable" walls and props, four or
// more spawn points with open floor ahead of both players' headings and clear of every hazard,
// pits and edges that all end in a kill volume, only the hull tagged with its owner, the match
// objects, and a bot match that runs to its end there without an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/names.h"
#include "common/tags.h"
#include "content/robots.h"
#include "content/scenes.h"
#include "content/trap_sounds.h"
#include "control/BotDriver.h"
#include "engine/audio/audio.h"
#include "engine/console/runner.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/physics/vehicle.h"
#include "engine/platform/settings.h"
#include "engine/render/renderer.h"
#include "match/Deathmatch.h"
#include "match/GameSetup.h"
#include "match/Respawn.h"
#include "support/gl.h"
#include "arena/DestroyOnContact.h"
#include "arena/Fall.h"
#include "arena/Firepipe.h"
#include "arena/HazardTell.h"
#include "arena/SpikeTrap.h"
#include "arena/Spikes.h"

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
    // Whether the object's own audio source sounds that clip now.
    bool soundingFrom(const engine::GameObject& o, std::string_view clipPath) {
        auto* source = o.getComponent<engine::AudioSource>();
        if (!source) return false;
        std::vector<engine::VoiceParams> out;
        source->collectVoices(out, nullptr, engine::Audio::of(e).mixer());
        return std::any_of(out.begin(), out.end(), [&](const auto& v) { return v.clip && v.clip->name == clipPath; });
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
        // The floor (in one box or in boxes round its pits) lies under its own middle, below zero.
        Vec3 at = o.position();
        if (auto* box = dynamic_cast<engine::BoxCollider*>(c)) at = o.transformPoint(box->center);
        bool floor = at.y < 0 && c->containsPoint(Vec3{at.x, -0.01f, at.z});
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

// Every hazard volume of the arena's trap kinds, with its colliders switched on (needles and pipes
// keep theirs off between phases).
std::vector<engine::Collider*> hazardVolumes(engine::Scene& scene, bool killVolumes) {
    std::vector<engine::Collider*> out;
    for (auto* c : scene.findAllOfType<engine::Collider>(true)) {
        const engine::GameObject& o = c->object();
        bool trap = o.getComponent<SpikeTrap>() || o.getComponent<Firepipe>() || o.getComponent<Spikes>() ||
                    o.getComponent<Fall>();
        bool kill = o.getComponent<DestroyOnContact>() != nullptr;
        if (killVolumes ? kill : trap) out.push_back(c);
    }
    return out;
}

// A robot freed and dropped over every pit, and past every edge of the floor, falls into a kill
// volume, dies and comes back.
TEST_P(Arenas, EveryFallEndsInAKillVolume) {
    auto& match = *e.scene().find(names::gamemodeControl)->getComponent<Deathmatch>();
    match.countdownTime = 1000;
    std::vector<Vec3> drops;
    for (auto* fall : e.scene().findAllOfType<Fall>()) {
        const Vec3 c = fall->object().position();
        auto& edge = *fall->object().getComponent<engine::BoxCollider>();
        const float ix = edge.size.x * 0.5f - 1.3f, iz = edge.size.z * 0.5f - 1.3f;
        for (Vec3 d : {Vec3{0, 0, 0}, Vec3{ix, 0, iz}, Vec3{-ix, 0, iz}, Vec3{ix, 0, -iz}, Vec3{-ix, 0, -iz}})
            drops.push_back(c + d);
    }
    EXPECT_GE(drops.size(), 5u) << "at least one pit";
    // Past the floor's edge in four directions: beyond the last point with anything under it.
    for (Vec3 way : {Vec3{1, 0, 0}, Vec3{-1, 0, 0}, Vec3{0, 0, 1}, Vec3{0, 0, -1}}) {
        float last = 0;
        for (float r = 0; r < 200; r += 0.5f)
            if (physics().raycast(way * r + Vec3{0, 30, 0}, {0, -1, 0}, 40)) last = r;
        drops.push_back(way * (last + 3));
    }
    int deaths = 0;
    for (Vec3 at : drops) {
        SCOPED_TRACE(::testing::Message() << "dropped at " << at.x << ", " << at.z);
        engine::GameObject* r = e.scene().find(names::robot1);
        ASSERT_NE(r, nullptr);
        r->setPositionAndRotation({at.x, r->position().y + 0.3f, at.z}, engine::Quat{});
        auto& body = *r->getComponent<engine::Rigidbody>();
        body.velocity = body.angularVelocity = {};
        body.constraints = engine::constraints::none;
        engine::ObjectRef dropped(*r);
        for (int i = 0; i < 50 * 4 && dropped; ++i) runner.step(1);
        EXPECT_FALSE(dropped) << "it never died";
        EXPECT_EQ(match.player2Score, ++deaths);
        for (int i = 0; i < 50 * 6 && !e.scene().find(names::robot1); ++i) runner.step(1);
        EXPECT_NE(e.scene().find(names::robot1), nullptr) << "it never came back";
        runner.step(2);
    }
}

// No trap reaches a spawn point, and no kill volume a robot standing on one.
TEST_P(Arenas, SpawnPointsClearOfHazards) {
    constexpr float trapClearance = 3.5f;  // a respawned robot has a moment to see where it is
    removeRobots();
    for (auto* c : hazardVolumes(e.scene(), false)) c->setEnabled(true);
    runner.step(1);
    for (engine::GameObject* p : spawnPoints()) {
        SCOPED_TRACE(p->name());
        for (auto* c : physics().overlapSphere(p->position() + Vec3{0, 0.5f, 0}, trapClearance, engine::allLayers,
                                               engine::QueryTriggers::collide)) {
            const auto& traps = hazardVolumes(e.scene(), false);
            EXPECT_EQ(std::find(traps.begin(), traps.end(), c), traps.end()) << c->object().path();
        }
        for (auto* c : physics().overlapSphere(p->position() + Vec3{0, 1, 0}, 1.2f, engine::allLayers,
                                               engine::QueryTriggers::collide))
            EXPECT_EQ(c->object().getComponent<DestroyOnContact>(), nullptr) << c->object().path();
    }
}

// Among a robot's colliders only its hull carries the owner tag, so hazards that go by the tag
// find the hull and nothing else; the same holds for the templates that respawns copy.
TEST_P(Arenas, OnlyBodyCarriesTheOwnerTag) {
    for (auto name : {names::robot1, names::robot2}) {
        engine::GameObject* r = e.scene().find(name);
        ASSERT_NE(r, nullptr);
        int hulls = 0;
        for (auto* c : r->getComponentsInChildren<engine::Collider>()) {
            const engine::GameObject& o = c->object();
            if (!o.hasTag(tags::player1) && !o.hasTag(tags::player2)) continue;
            EXPECT_EQ(o.name(), names::body) << o.path();
            EXPECT_EQ(o.tag(), r->tag());
            ++hulls;
        }
        EXPECT_EQ(hulls, 1) << name;
    }
}

// Needle plates lie flush with the floor: a robot driven straight across one, its needles down or
// up, keeps most of the speed it came in with.
TEST_P(Arenas, WheelsRollStraightAcrossEveryTrapPlate) {
    constexpr float runUp = 6;      // units of floor driven before the plate's edge
    constexpr float drift = 0.5f;   // a straight run wanders this far to either side
    constexpr float beyond = 0.5f;  // the run ends with the robot's middle this far past the plate
    constexpr float sweptAbove = 0.3f;  // the lane is swept clear above what a wheel might roll over
    struct Crossing {
        SpikeTrap* trap;
        Vec3 way;
        float half;
    };
    engine::GameObject& robot = *e.scene().find(names::robot1);
    e.scene().find(names::gamemodeControl)->getComponent<Deathmatch>()->countdownTime = 1000;
    e.scene().find(names::robot2)->setActive(false);
    robot.setActive(false);
    runner.step(1);
    // For each plate an approach along x or z over level floor with nothing in the way, drift and all.
    std::vector<Crossing> crossings;
    for (auto* trap : e.scene().findAllOfType<SpikeTrap>()) {
        const Vec3 centre = trap->object().position();
        const float half = trap->object().getComponent<engine::BoxCollider>()->size.x * 0.5f;
        bool found = false;
        for (Vec3 w : {Vec3{1, 0, 0}, Vec3{-1, 0, 0}, Vec3{0, 0, 1}, Vec3{0, 0, -1}}) {
            const float length = runUp + 2 * half + beyond;
            bool open = true;
            for (float offset : {-drift, 0.0f, drift}) {
                Vec3 from = centre - w * (half + runUp) + Vec3{w.z, 0, w.x} * offset + Vec3{0, sweptAbove + halfWidth, 0};
                open = open && !physics().sphereCast(from, halfWidth, w, length);
            }
            for (float d = 0; d <= length && open; d += 0.5f) {
                const float along = d - half - runUp;
                if (std::abs(along) <= half) continue;  // the plate itself is what the drive tries
                auto floor = physics().raycast(centre + w * along + Vec3{0, 2, 0}, {0, -1, 0}, 3);
                open = floor && std::abs(floor->point.y) < 0.1f;
            }
            if (!open) continue;
            crossings.push_back({trap, w, half});
            found = true;
            break;
        }
        EXPECT_TRUE(found) << trap->object().name() << ": no open approach";
    }
    robot.setActive(true);
    auto& car = *robot.getComponent<engine::WheeledVehicle>();
    auto& body = *robot.getComponent<engine::Rigidbody>();
    const float rest = content::robotTemplate(e, 1)->localPosition().y;
    for (const Crossing& c : crossings)
        for (bool up : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.trap->object().name() << (up ? ", needles up" : ", needles down"));
            const Vec3 centre = c.trap->object().position();
            const Vec3 start = centre - c.way * (c.half + runUp);
            robot.setPositionAndRotation({start.x, rest, start.z},
                                         engine::Quat::euler(0, std::atan2(c.way.x, c.way.z) * engine::radToDeg, 0));
            body.velocity = body.angularVelocity = {};
            runner.step(2);
            runner.input().setAxis("Vertical2", 1);
            float entry = 0, slowest = 1e9f, along = -1e9f;
            for (int i = 0; i < 50 * 4 && along < c.half + beyond; ++i) {
                if (c.trap->isUp != up) up ? c.trap->goUp() : c.trap->goDown();  // held as the row wants
                runner.step(1);
                along = engine::dot(robot.position() - centre, c.way);
                if (along < -c.half - 1)
                    entry = car.currentSpeed;
                else
                    slowest = std::min(slowest, car.currentSpeed);
            }
            runner.input().setAxis("Vertical2", 0);
            EXPECT_GT(entry, 4) << "it never got going";
            EXPECT_GE(along, c.half + beyond) << "it never got across";
            EXPECT_GT(slowest, 0.8f * entry) << "came in at " << entry;
        }
}

// Every fire pipe and needle plate gives warning before it goes live: its glow lights at least
// half a second before the burst or the rise, and a pipe hisses in that time too.
TEST_P(Arenas, EveryHazardWarnsBeforeItGoesLive) {
    constexpr double leastWarning = 0.5;  // seconds: time for a player to see it and steer away
    constexpr int seconds = 12;           // every pipe bursts and every plate rises in that time
    struct Watch {
        engine::GameObject* trap;
        HazardTell* tell;
        engine::BoxCollider* volume;  // enabled while the hazard hurts
        bool pipe;
        bool wasLive = false, heard = false;
        double warnedSince = -1;
        int goneLive = 0;
    };
    removeRobots();
    e.scene().find(names::gamemodeControl)->getComponent<Deathmatch>()->countdownTime = 1000;
    std::vector<Watch> watches;
    for (auto* c : e.scene().findAllOfType<engine::Behaviour>()) {
        bool pipe = dynamic_cast<Firepipe*>(c) != nullptr;
        if (!pipe && !dynamic_cast<SpikeTrap*>(c)) continue;
        engine::GameObject& o = c->object();
        auto* tell = o.getComponent<HazardTell>();
        EXPECT_NE(tell, nullptr) << o.name() << " has no warning";
        if (tell) watches.push_back({&o, tell, o.getComponent<engine::BoxCollider>(), pipe});
    }
    EXPECT_FALSE(watches.empty());
    const std::string_view hiss = content::trapSounds::hiss;
    for (int i = 0; i < 50 * seconds; ++i) {
        runner.step(1);
        const double now = e.clock().time();
        for (Watch& w : watches) {
            SCOPED_TRACE(::testing::Message() << w.trap->name() << " at " << now << " s");
            const bool live = w.volume->enabled(), lit = w.tell->glow.get()->activeSelf();
            if (!live && lit && w.warnedSince < 0) w.warnedSince = now;
            if (!live && soundingFrom(*w.trap, hiss)) w.heard = true;
            if (live && !w.wasLive) {
                ++w.goneLive;
                EXPECT_GE(w.warnedSince, 0) << "live without a warning";
                EXPECT_GE(now - w.warnedSince, leastWarning - 1e-6) << "warned too late";
                EXPECT_TRUE(!w.pipe || w.heard) << "burst without a hiss";
            }
            EXPECT_TRUE(!live || lit) << "the glow stays lit while it hurts";
            if (!live && !lit) w.warnedSince = -1, w.heard = false;
            w.wasLive = live;
        }
    }
    for (const Watch& w : watches) EXPECT_GE(w.goneLive, 1) << w.trap->name() << " never went live";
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
