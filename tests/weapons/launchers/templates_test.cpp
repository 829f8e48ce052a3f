// The launcher templates are complete: a fire-button lock on the root, a "shoot" receiver, every
// reference and clip set, the named loaded children, no collider with an owner tag, projectiles
// carrying what they need, shots that fly at hull height from every slot the weapon fits, and a
// weapon that runs and fires on a bare robot without a warning or an error.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/weapons.h"
#include "control/BotHint.h"
#include "control/ReloadTime.h"
#include "control/ShootWeapon.h"
#include "engine/particles/particles.h"
#include "support/names.h"
#include "weapons/launchers/range_fixture.h"
#include "weapons/melee/SawGunHit.h"

namespace gearbrawl {
namespace {

using engine::GameObject;
using testing::framesPerSecond;

struct Row {
    const char* name;
    const char* weapon;
    const char* launcher;    // its launcher class
    const char* projectile;  // template path
    const char* loadedChild;
    bool flat;  // its shot flies level, so it must fly at hull height
};

const Row rows[] = {
    {"saw gun", "Weapons/SawGun", "SawGun", "Projectiles/SawBlade", "Saw Blade", true},
    {"spike gun", "Weapons/SpikeGun", "SpikeGun", "Projectiles/Spike", "spikes", true},
    {"cannon", "Weapons/Cannon", "Cannon", "Projectiles/Missile", "", true},
    {"mortar", "Weapons/Mortar", "Mortar", "Projectiles/MortarShell", "", false},
};

// Every behaviour in a tree, depth first.
std::vector<engine::Behaviour*> behavioursIn(const GameObject& root) {
    std::vector<engine::Behaviour*> out;
    for (const auto& c : root.components()) out.push_back(c.get());
    for (const auto& child : root.children()) {
        auto more = behavioursIn(*child);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

class Template : public testing::Range, public ::testing::WithParamInterface<Row> {
protected:
    GameObject& weapon() { return templateAt(GetParam().weapon); }
    GameObject& projectile() { return templateAt(GetParam().projectile); }
    content::SlotFits fits() {
        for (const auto& w : content::weaponCatalogue())
            if (w.path == GetParam().weapon) return w.fits;
        ADD_FAILURE() << "not in the catalogue";
        return {};
    }
};

TEST_P(Template, LocksItsButtonForTheTimeUntilItCanFireAgain) {
    auto* lock = weapon().getComponent<ReloadTime>();
    ASSERT_NE(lock, nullptr) << "no ReloadTime on the root";
    engine::Behaviour* launcher = weapon().componentByTypeName(GetParam().launcher);
    ASSERT_NE(launcher, nullptr) << "the launcher sits on the root";
    EXPECT_EQ(engine::detail::formatFloat(lock->reloadTime),
              launcher->type().field("reloadTime")->get(*launcher));
}

TEST_P(Template, TellsTheComputerPlayerHowToUseIt) {
    auto* hint = weapon().getComponent<BotHint>();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->use, GetParam().flat ? "aimed" : "lobbed");
    EXPECT_GT(hint->range, hint->minRange);
}

TEST_P(Template, HasAShootReceiverAndEveryReferenceAndClipSet) {
    int receivers = 0;
    for (const GameObject* t : {&weapon(), &projectile()}) {
        for (engine::Behaviour* b : behavioursIn(*t)) {
            if (const auto* op = b->type().operation("shoot"); op && op->arity == 1) ++receivers;
            for (const auto& f : b->type().fields) {
                // Audio sources are taken from the copy's own object before its first frame; a
                // source that plays only one-shots needs no clip of its own; the saw gun's edge
                // learns what touches it at run time.
                if (f.name == "audioSource" || (b->typeName() == "AudioSource" && f.name == "clip")) continue;
                if (b->typeName() == "SawGunHit" && (f.name == "audio" || f.name == "other")) continue;
                EXPECT_NE(f.get(*b), "null")
                    << b->typeName() << "." << f.name << " on " << b->object().path();
            }
        }
    }
    EXPECT_EQ(receivers, 1);
    auto* source = weapon().getComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr) << "no audio source on the root";
    const std::string launcher = GetParam().launcher;
    if (launcher == "Cannon" || launcher == "Mortar") {
        EXPECT_TRUE(source->clip) << "its firing sound is its audio source's own clip";
    }
}

TEST_P(Template, ShowsItsLoadedChildByName) {
    if (!*GetParam().loadedChild) GTEST_SKIP() << "shows nothing loaded";
    GameObject* c = weapon().findChild(GetParam().loadedChild);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->parent(), &weapon()) << "a direct child";
    EXPECT_NE(c->getComponent<engine::MeshRenderer>(), nullptr);
}

TEST_P(Template, NoColliderOfTheWeaponOrItsShotCarriesAnOwnerTag) {
    for (const GameObject* t : {&weapon(), &projectile()})
        for (auto* c : t->getComponentsInChildren<engine::Collider>())
            EXPECT_TRUE(!c->object().hasTag(tags::player1) && !c->object().hasTag(tags::player2))
                << c->object().path();
}

TEST_P(Template, ItsShotCarriesATriggerAnAudioSourceAModelAndWhatItsFlightNeeds) {
    GameObject& p = projectile();
    auto colliders = p.getComponents<engine::Collider>();
    ASSERT_EQ(colliders.size(), 1u);
    EXPECT_TRUE(colliders[0]->isTrigger);
    EXPECT_NE(p.getComponent<engine::AudioSource>(), nullptr);
    EXPECT_NE(p.getComponent<engine::MeshRenderer>(), nullptr);
    auto* body = p.getComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    const std::string kind = GetParam().projectile;
    // Moved by code, except the shell, which the push throws.
    EXPECT_EQ(body->isKinematic, kind != "Projectiles/MortarShell");
    const bool capsule = kind == "Projectiles/Spike" || kind == "Projectiles/Missile";
    EXPECT_EQ(p.getComponent<engine::CapsuleCollider>() != nullptr, capsule);
    EXPECT_EQ(p.getComponent<engine::SphereCollider>() != nullptr, !capsule);
    EXPECT_EQ(p.getComponentInChildren<engine::ParticleSystem>() != nullptr, kind == "Projectiles/Missile")
        << "the missile's blast rides with it";
}

// Mounted as the match does it, on a robot that is not in an arena and not named as one.
TEST_P(Template, RunsAndFiresInEverySlotItFitsOnABareRobotWithoutAWarning) {
    engine::log::Capture log;
    GameObject& r = robot(1, {0, 0, 0});
    r.setName("Garage Robot");
    const auto slots = fits();
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i]) mount(r, names::slots[i], GetParam().weapon);
    step(framesPerSecond);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i]) continue;
        SCOPED_TRACE(names::slots[i]);
        const auto before = copiesOf(GetParam().projectile).size();
        r.findChild(names::slots[i])->getComponent<ShootWeapon>()->AttemptShot(tags::player1);
        EXPECT_EQ(copiesOf(GetParam().projectile).size(), before + 1);
    }
    step(3 * framesPerSecond);
    for (const auto& line : log.lines()) EXPECT_EQ(line.level, engine::LogLevel::message) << line.text;
}

// A level shot hits only what stands at its height: from every slot it fits, its trigger must
// overlap the height of a robot's hull.
TEST_P(Template, ShootsAtHullHeightFromEverySlotItFits) {
    if (!GetParam().flat) GTEST_SKIP() << "lobbed";
    GameObject& r = robot(1, {0, 0, 0});
    pin(r);
    step(2);
    const float hullBottom = body(r).position().y - 0.275f, hullTop = body(r).position().y + 0.275f;
    const auto slots = fits();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i]) continue;
        SCOPED_TRACE(names::slots[i]);
        GameObject& w = mount(r, names::slots[i], GetParam().weapon);
        GameObject& s = scene.instantiate(projectile(), w.position(), w.rotation());
        auto* trigger = s.getComponent<engine::Collider>();
        float reach = 0;
        if (auto* sphere = dynamic_cast<engine::SphereCollider*>(trigger)) reach = sphere->radius;
        if (auto* capsule = dynamic_cast<engine::CapsuleCollider*>(trigger)) reach = capsule->radius;
        EXPECT_LT(s.position().y - reach, hullTop);
        EXPECT_GT(s.position().y + reach, hullBottom);
        EXPECT_NEAR(s.forward().y, 0, 1e-4) << "level";
        scene.destroy(s);
    }
}

INSTANTIATE_TEST_SUITE_P(Launchers, Template, ::testing::ValuesIn(rows), tests::ByRowName{});

// Every clip of one launcher, its shot and its effects is its own.
TEST(LauncherSounds, NoTwoWeaponsShareAClip) {
    engine::Engine e;
    engine::installAudio(e, true);
    content::registerSounds(e);
    content::registerWeaponTemplates(e);
    std::map<std::string, std::string> owner;
    for (const Row& row : rows) {
        std::set<std::string> clips;
        for (const char* path : {row.weapon, row.projectile}) {
            GameObject* t = e.resources().findTemplate(path);
            ASSERT_NE(t, nullptr);
            for (engine::Behaviour* b : behavioursIn(*t))
                for (const auto& f : b->type().fields)
                    if (f.get(*b).rfind("Sounds/", 0) == 0) clips.insert(f.get(*b));
        }
        EXPECT_GE(clips.size(), 3u) << row.name;
        for (const auto& c : clips) {
            auto [it, fresh] = owner.emplace(c, row.name);
            EXPECT_TRUE(fresh) << c << " is used by " << it->second << " and " << row.name;
        }
    }
}

}  // namespace
}  // namespace gearbrawl

namespace gearbrawl {
namespace {

// The saw gun's loaded edge grinds: an enemy hull driven into its front takes the entry hit and
// the first stay hit, and the grind sounds from the gun's own source.
using SawGunEdge = testing::Range;
TEST_F(SawGunEdge, TheSawGunsLoadedEdgeGrindsAnEnemyHullThatTouchesIt) {
    engine::GameObject& mine = robot(1, {0, 0, 0});
    mount(mine, "Equipt", "Weapons/SawGun");
    auto* hit = mine.findChild("Equipt")->child(0)->getComponent<SawGunHit>();
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->sparks) << "sparks while something touches it";
    step(2);
    ASSERT_TRUE(hit->audio);
    EXPECT_EQ(hit->audio.get()->clip, e.resources().find<engine::AudioClip>("Sounds/SawGunGrind"));
    engine::GameObject& theirs = robot(2, {0, 0, 2.4f}, 180);
    int before = health(theirs).health;
    step(5);
    EXPECT_EQ(health(theirs).health, before - hit->hitDamage - hit->stayDamage);
}

}  // namespace
}  // namespace gearbrawl
