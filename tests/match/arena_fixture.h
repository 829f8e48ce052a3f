// The real arena, robots, HUD and rules on a headless engine, with small test weapons; shared by
// the match and control tests.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "common/names.h"
#include "common/tags.h"
#include "common/widgets.h"
#include "content/robots.h"
#include "content/scenes.h"
#include "content/session.h"
#include "control/ButtonVisibility.h"
#include "control/ReloadTime.h"
#include "engine/audio/audio.h"
#include "engine/console/runner.h"
#include "engine/core/log.h"
#include "engine/physics/vehicle.h"
#include "engine/platform/settings.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"
#include "match/ButtonArray.h"
#include "match/CameraShake.h"
#include "match/Deathmatch.h"
#include "match/GameSetup.h"
#include "match/Health.h"
#include "match/Respawn.h"

namespace gearbrawl::testing {

// Stands in for a weapon: counts the "shoot" messages it hears and keeps the last owner tag.
class ShotRecorder final : public engine::Behaviour {
public:
    int shots = 0;
    std::string lastTag;
    void shoot(std::string_view tag) {
        ++shots;
        lastTag = std::string(tag);
    }
    GB_FIELDS(ShotRecorder, shots, lastTag, shoot);
};

inline constexpr int framesPerSecond = 50;  // one frame = one fixed step of 0.02 s

class Arena : public ::testing::Test {
protected:
    engine::HeadlessRunner runner;
    engine::Engine& e = runner.engine();

    void SetUp() override {
        engine::ui::uiSystemOf(e);
        engine::rendererOf(e);  // null backend headless
        engine::installAudio(e, true);
        engine::settingsOf(e).setInt("time", 60);
        content::registerScenes(e);
    }

    // A weapon template: ReloadTime on the root (unless reload < 0), a recorder on the root and on
    // its child "Barrel", stored at `offset` (its mounting offset).
    engine::GameObject& weapon(const std::string& name, float reload, engine::Vec3 offset = {},
                               engine::Vec3 euler = {}) {
        engine::GameObject& root = e.resources().createTemplate("Weapons/" + name, name);
        root.setLocalPosition(offset);
        root.setLocalEulerAngles(euler);
        if (reload >= 0) root.addComponent<ReloadTime>().reloadTime = reload;
        root.addComponent<ShotRecorder>();
        auto barrel = engine::GameObject::createTemplate("Barrel");
        barrel->setParent(&root, false);
        barrel->addComponent<ShotRecorder>();
        return root;
    }

    // The setup object the arena-choice scene would make (made on first use).
    GameSetup& setup() {
        if (engine::GameObject* o = e.scene().find(names::gameSetup)) return *o->getComponent<GameSetup>();
        return e.scene().createObject(std::string(names::gameSetup)).addComponent<GameSetup>();
    }
    void buy(int player, std::string_view slot, engine::GameObject& weaponTemplate) {
        setup().saveWeapon(engine::ObjectRef(weaponTemplate), player == 1 ? tags::player1 : tags::player2, slot);
    }

    // Loads the arena (weapons must be bought before) and runs its first frame: the match has started.
    void startMatch(bool withSetup = true) {
        if (withSetup) setup();
        ASSERT_TRUE(e.loadSceneNow("Rooftop Rumble"));
        runner.step(1);
    }

    engine::GameObject* find(std::string_view name) { return e.scene().find(name); }
    engine::GameObject& get(std::string_view name) {
        engine::GameObject* o = find(name);
        EXPECT_NE(o, nullptr) << "no \"" << name << "\"";
        if (!o) throw std::runtime_error("missing object " + std::string(name));
        return *o;
    }
    engine::GameObject* robot(int player) { return find(player == 1 ? names::robot1 : names::robot2); }
    Health& health(int player) {
        engine::GameObject* r = robot(player);
        if (!r) throw std::runtime_error("no robot");
        return *r->findChild(names::body)->getComponent<Health>();
    }
    CameraShake& shake(int player) {
        return *robot(player)->findChild(names::cameraParent)->child(0)->getComponent<CameraShake>();
    }
    Deathmatch& match() { return *get(names::gamemodeControl).getComponent<Deathmatch>(); }
    Respawn& respawn() { return *get(names::respawnPoints).getComponent<Respawn>(); }
    ButtonArray& controls() { return *get(names::controls).getComponent<ButtonArray>(); }

    // The fill of a player's health bar, along x.
    float bar(int player) {
        return get(player == 1 ? names::healthbar1 : names::healthbar2).findChild(names::healthbarFill)->localScale().x;
    }
    bool interactable(std::string_view button) { return widgets::interactable(get(button)); }
    bool shown(std::string_view control) { return widgets::imageOn(get(control)); }
    std::string text(const engine::ObjectRef& label) { return label ? widgets::text(*label.get()) : "<none>"; }

    // A person's press on a control; false when it was not delivered.
    bool press(std::string_view name) { return engine::ui::uiSystemOf(e).press(get(name)).delivered; }

    // The recorder on the weapon mounted in a slot (nullptr when the slot is empty).
    ShotRecorder* mounted(int player, std::string_view slot, bool barrel = false) {
        engine::GameObject* r = robot(player);
        engine::GameObject* s = r ? r->findChild(slot) : nullptr;
        engine::GameObject* w = s ? s->child(0) : nullptr;
        if (w && barrel) w = w->findChild("Barrel");
        return w ? w->getComponent<ShotRecorder>() : nullptr;
    }

    // Kills a robot as a hazard would (its full remaining hit points).
    void destroy(int player) { health(player).takeHealth(health(player).health); }

    // Replaces the arena's spawn points with points at these positions.
    void spawnPoints(std::initializer_list<engine::Vec3> at) {
        Respawn& r = respawn();
        r.respawnPoints.clear();
        int n = 0;
        for (engine::Vec3 p : at) {
            engine::GameObject& point = e.scene().createObject("Test Spawn " + std::to_string(++n));
            point.setPosition(p);
            r.respawnPoints.push_back(engine::ObjectRef(point));
        }
    }
    // Steps frame by frame until game over has run (at most a second); false if it never came.
    bool stepUntilGameOver() {
        for (int i = 0; i < framesPerSecond && !match().gameOverBool; ++i) runner.step(1);
        return match().gameOverBool;
    }
    // Moves a robot along the ground, keeping its height.
    void place(int player, float x, float z) {
        engine::GameObject* r = robot(player);
        r->setPosition({x, r->position().y, z});
    }
    float storedHeight(int player) { return content::robotTemplate(e, player)->localPosition().y; }
};

}  // namespace gearbrawl::testing
