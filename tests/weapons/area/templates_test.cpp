// The area weapons' templates: each complete (its fire-button lock, a "shoot" receiver, every
// designer-set reference and looked-up child), no collider carrying an owner tag, sounds of its
// own, and running clean on the arena's robot and on a bare robot of the garage's kind.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "area_fixture.h"
#include "content/weapons/area_sounds.h"
#include "control/BotHint.h"
#include "engine/core/log.h"
#include "engine/particles/particles.h"

namespace gearbrawl {
namespace {

// Checks the area weapons as templates: that the parts their behaviours look up are present, that
// firing them logs no errors, and that no two weapons share a sound. A table holds one row per
// weapon, and the parameterised tests read their expectations from it; the tests after them cover
// children and sounds that differ from weapon to weapon. Hazard templates are fetched by path and
// searched together with their weapon, since part of its behaviour sits on what it drops. Two
// tests mount the weapons on robots and fire them twice; the others look at the templates
// themselves.
struct Template {
    const char* name;
    const char* path;
    float lock;                       // ReloadTime on the root
    // Numbers may be listed as well as references: a field fails when its text is null, empty or
    // 0.
    std::vector<const char*> fields;  // "Behaviour.field" that must be set in the template
    std::vector<const char*> hazards; // templates it copies into the arena
    const char* botUse;               // how the computer player uses it
};

// A field may belong to the dropped hazard: SpikeTrapWeapon sits on the strip, and is found
// because the hazards' behaviours are searched too.
const Template templates[] = {
    {"flame thrower", "Weapons/FlameThrower", 20, {"FlameThrower.reloadSound", "FlamethrowerFire.damage"}, {}, "aimed"},
    {"force field", "Weapons/ForceField", 20,
     {"Forcefield.sound", "Forcefield.field", "ForcefieldShield.sound", "ForcefieldShield.EndTint"}, {}, "shield"},
    {"boost", "Weapons/Boost", 15, {"Boost.sound", "Boost.crackle", "Boost.fireChild"}, {}, "boost"},
    {"glue gun", "Weapons/GlueGun", 4, {"GlueGun.splatSound", "GlueGun.glue"}, {"Hazards/GluePatch"}, "behind"},
    {"spike dropper", "Weapons/SpikeDropper", 4, {"SpikeDropper.dropSound", "SpikeDropper.spikes", "SpikeTrapWeapon.hitSound"},
     {"Hazards/SpikeStrip"}, "behind"},
};

std::vector<engine::Behaviour*> behavioursIn(const engine::GameObject& root) {
    return root.getComponentsInChildren<engine::Behaviour>();
}

// Matches the exact type name and returns the first hit, or nullptr, which callers must check. In
// the list from everything() the weapon's own behaviours come before its hazards'.
engine::Behaviour* ofType(const std::vector<engine::Behaviour*>& list, std::string_view type) {
    for (auto* b : list)
        if (b->typeName() == type) return b;
    return nullptr;
}

class Templates : public testing::AreaArena, public ::testing::WithParamInterface<Template> {
protected:
    // gtest sets the parameter before it constructs the fixture, so a member initialiser may
    // already read it.
    const Template& t = GetParam();
    engine::GameObject& root() { return weaponTemplate(t.path); }
    std::vector<engine::Behaviour*> everything() {
        auto all = behavioursIn(root());
        for (const char* h : t.hazards) {
            auto more = behavioursIn(weaponTemplate(h));
            all.insert(all.end(), more.begin(), more.end());
        }
        return all;
    }
};

TEST_P(Templates, CarryTheirLockAShootReceiverAndEveryDesignerSetReference) {
    auto* lock = root().getComponent<ReloadTime>();
    // An assertion, not an expectation, because the next line dereferences it.
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->reloadTime, t.lock);
    int receivers = 0;
    // Asks only the weapon's own behaviours, not its hazards', and leaves out a shoot that takes
    // any other number of arguments.
    for (auto* b : behavioursIn(root()))
        if (const auto* op = b->type().operation("shoot"); op && op->arity == 1) ++receivers;
    EXPECT_EQ(receivers, 1);
    auto* hint = root().getComponent<BotHint>();
    ASSERT_NE(hint, nullptr) << "the bot knows how to use it";
    EXPECT_EQ(hint->use, t.botUse);
    auto all = everything();
    for (const char* f : t.fields) {
        SCOPED_TRACE(f);
        std::string_view name(f);
        // For "SpikeTrapWeapon.hitSound" the dot is at 15, giving "SpikeTrapWeapon" and, from 16,
        // "hitSound". An entry without a dot is taken whole as the type name, finds no behaviour
        // and stops the test below.
        auto dot = name.find('.');
        engine::Behaviour* b = ofType(all, name.substr(0, dot));
        ASSERT_NE(b, nullptr);
        const auto* field = b->type().field(name.substr(dot + 1));
        ASSERT_NE(field, nullptr);
        // Compared as text, so one set of checks serves references, sound paths and numbers alike.
        const std::string value = field->get(*b);
        EXPECT_NE(value, "null");
        EXPECT_NE(value, "");
        EXPECT_NE(value, "0");
    }
}

TEST_P(Templates, NoColliderOfTheWeaponOrWhatItDropsCarriesAnOwnerTag) {
    std::vector<engine::GameObject*> roots = {&root()};
    for (const char* h : t.hazards) roots.push_back(&weaponTemplate(h));
    // Owner tags decide what the weapons do to a thing they touch: the shield removes one shot and
    // passes another that differs only in its tag. A tagged collider on a weapon or hazard could
    // be mistaken for a shot or a robot.
    for (auto* r : roots)
        for (auto* c : r->getComponentsInChildren<engine::Collider>()) {
            EXPECT_FALSE(c->object().hasTag(tags::player1)) << c->object().path();
            EXPECT_FALSE(c->object().hasTag(tags::player2)) << c->object().path();
        }
}

TEST_P(Templates, RunAndFireOnABareRobotWithNoErrorLine) {
    // A robot of the garage's kind: a tagged root with slot children and nothing else.
    engine::log::Capture log;
    startMatch();
    engine::GameObject& bare = e.scene().createObject("Garage Robot");
    bare.setTag(std::string(tags::player1));
    bare.setPosition({0, 0.55f, 0});
    // Every slot gets a ShootWeapon, though only one will hold a weapon.
    for (auto slot : names::slots) e.scene().createObject(std::string(slot), &bare).addComponent<ShootWeapon>();
    engine::GameObject& slot = *bare.findChild("BackEquipt");
    // Each row mounts its weapon in BackEquipt, whatever slot it has in the other tests.
    e.scene().instantiate(root()).setParent(&slot, false);
    runner.step(3);
    slot.getComponent<ShootWeapon>()->AttemptShot(tags::player1);
    // Eight seconds outlast the 6 s of spray, shield and boost, so their endings run too. The
    // second shot then finds the two droppers ready again after 4 s, while the other three are
    // still reloading and must ignore it.
    runner.runSeconds(8);
    slot.getComponent<ShootWeapon>()->AttemptShot(tags::player1);
    runner.runSeconds(2);
    EXPECT_EQ(log.count(engine::LogLevel::error), 0);
    EXPECT_EQ(log.count(engine::LogLevel::warning), 0);
    // Fails on any line at all, plain messages included; the arena test below lets those through.
    for (const auto& l : log.lines()) ADD_FAILURE() << l.text;
}

TEST_P(Templates, RunAndFireOnTheArenaRobotsWithNoErrorLine) {
    engine::log::Capture log;
    // Both robots carry the same weapon in every slot, so several copies run side by side and
    // would show up any state they wrongly shared.
    for (int p : {1, 2})
        for (auto slot : names::slots) buy(p, slot, root());
    startMatch();
    // No frame runs between these shots, so all copies fire at the same moment.
    for (int p : {1, 2})
        for (auto slot : names::slots) shoot(p, slot);
    runner.runSeconds(8);
    for (int p : {1, 2})
        for (auto slot : names::slots) shoot(p, slot);
    runner.runSeconds(2);
    EXPECT_EQ(log.count(engine::LogLevel::error), 0);
    for (const auto& l : log.lines())
        if (l.level != engine::LogLevel::message) ADD_FAILURE() << l.text;
}

INSTANTIATE_TEST_SUITE_P(AreaWeapons, Templates, ::testing::ValuesIn(templates), tests::ByRowName{});

class AreaTemplates : public testing::AreaArena {};

TEST_F(AreaTemplates, TheLookedUpChildrenAreWhereTheirBehavioursFindThem) {
    engine::GameObject& flame = weaponTemplate("Weapons/FlameThrower");
    engine::GameObject* fire = flame.findChild("FlamethrowerFire");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->parent(), &flame) << "a direct child";
    ASSERT_NE(fire->getComponent<engine::ParticleSystem>(), nullptr);
    EXPECT_TRUE(fire->getComponent<engine::ParticleSystem>()->collision) << "colliding flames";
    // Playing on awake would start the spray as soon as the weapon appears, before any shot.
    EXPECT_FALSE(fire->getComponent<engine::ParticleSystem>()->playOnAwake);

    engine::GameObject& field = weaponTemplate("Weapons/ForceField");
    engine::GameObject* sheild = field.findChild("sheild");
    ASSERT_NE(sheild, nullptr);
    EXPECT_FALSE(sheild->activeSelf()) << "inactive until raised";
    auto* shell = sheild->getComponent<engine::MeshRenderer>();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->sharedMaterial()->shader()->name, "Shield") << "the flicker shader that reads _Properties";
    EXPECT_TRUE(shell->sharedMaterial()->hasProperty("_Properties"));
    auto* trigger = sheild->getComponent<engine::SphereCollider>();
    ASSERT_NE(trigger, nullptr);
    // A trigger reports what enters without pushing it away, which lets shots reach the inside of
    // the shield.
    EXPECT_TRUE(trigger->isTrigger);

    engine::GameObject& boost = weaponTemplate("Weapons/Boost");
    engine::GameObject* exhaust = boost.findChild("Exhaust");
    ASSERT_NE(exhaust, nullptr);
    EXPECT_FALSE(exhaust->activeSelf()) << "shown only while boosting";
    EXPECT_FALSE(exhaust->getComponentsInChildren<engine::ParticleSystem>().empty()) << "the exhaust's flames";

    for (const char* hazard : {"Hazards/GluePatch", "Hazards/SpikeStrip"}) {
        SCOPED_TRACE(hazard);
        auto* c = weaponTemplate(hazard).getComponent<engine::BoxCollider>();
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->isTrigger);
    }
    EXPECT_EQ(weaponTemplate("Hazards/GluePatch").localRotation().z, 0) << "no z turn stored, so none is added";
}

TEST_F(AreaTemplates, EachWeaponSoundsItsOwnClipsAndEveryClipIsRegisteredWithItsLength) {
    std::map<std::string, std::string> owner;  // clip -> the weapon that plays it
    for (const Template& t : templates) {
        std::vector<engine::GameObject*> roots = {&weaponTemplate(t.path)};
        for (const char* h : t.hazards) roots.push_back(&weaponTemplate(h));
        // A set, so a clip named by two fields of one weapon, or by the weapon and its hazard,
        // counts once; otherwise it would clash with its own weapon below.
        std::set<std::string> clips;
        for (auto* r : roots)
            for (auto* b : r->getComponentsInChildren<engine::Behaviour>())
                for (const auto& f : b->type().fields) {
                    std::string v = f.get(*b);
                    // rfind from position 0 can only match at the start, so this picks the fields
                    // whose text begins with "Sounds/".
                    if (v.rfind("Sounds/", 0) == 0) clips.insert(v);
                }
        // Without this a weapon with no clips would skip the loop below and pass unchecked.
        EXPECT_FALSE(clips.empty()) << t.name;
        for (const auto& c : clips) {
            auto clip = e.resources().find<engine::AudioClip>(c);
            ASSERT_TRUE(clip) << c;
            EXPECT_GT(clip->length(), 0.1f);
            // emplace leaves an existing entry alone: when the clip already has an owner, fresh is
            // false and `it` points at the weapon that came first.
            auto [it, fresh] = owner.emplace(c, t.name);
            EXPECT_TRUE(fresh) << c << " is played by both " << it->second << " and " << t.name;
        }
    }
    // The shield's rise outlasts the shield, which cuts it off: it never falls silent early.
    EXPECT_GT(e.resources().find<engine::AudioClip>("Sounds/ShieldRise")->length(), 6.0f);
    // The other direction: every recipe must be registered, even one that no template field names.
    for (const auto& r : content::weapons::areaSoundRecipes()) EXPECT_TRUE(e.resources().find<engine::AudioClip>(r.path));
}

TEST_F(AreaTemplates, BuildingThemAgainChangesNothing) {
    engine::GameObject* before = &weaponTemplate("Weapons/GlueGun");
    auto patch = &weaponTemplate("Hazards/GluePatch");
    content::registerWeaponTemplates(e);
    // Compares addresses, so replacing a template by an equal new one would fail as well; pointers
    // to the old one would no longer lead to the registered template.
    EXPECT_EQ(&weaponTemplate("Weapons/GlueGun"), before);
    EXPECT_EQ(&weaponTemplate("Hazards/GluePatch"), patch);
}

}  // namespace
}  // namespace gearbrawl
