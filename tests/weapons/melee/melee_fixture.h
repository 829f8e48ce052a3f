// The real arena with the real melee templates mounted: robots placed face to face on open roof,
// and the striking parts, their weapons and their state reached by type.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "content/weapons.h"
#include "engine/anim/animation.h"
#include "engine/physics/physics.h"
#include "match/arena_fixture.h"
#include "weapons/melee/Hammer.h"
#include "weapons/melee/JointRemover.h"
#include "weapons/melee/Pick.h"
#include "weapons/melee/SawGunHit.h"
#include "weapons/melee/Spin.h"
#include "weapons/melee/TopSaw.h"

namespace gearbrawl::testing {

inline constexpr std::string_view hammerPath = "Weapons/Hammer";
inline constexpr std::string_view pickPath = "Weapons/Pick";
inline constexpr std::string_view topSawPath = "Weapons/TopSaw";

class Melee : public Arena {
protected:
    void SetUp() override {
        Arena::SetUp();
        content::registerWeaponTemplates(e);
    }

    engine::GameObject& weaponTemplate(std::string_view path) {
        engine::GameObject* t = e.resources().findTemplate(path);
        if (!t) throw std::runtime_error("no template " + std::string(path));
        return *t;
    }
    void arm(int player, std::string_view path, std::string_view slot = "TopEquipt") {
        buy(player, slot, weaponTemplate(path));
    }

    // The weapon mounted in a slot, and the behaviour of type T somewhere in it.
    engine::GameObject* weaponIn(int player, std::string_view slot = "TopEquipt") {
        engine::GameObject* r = robot(player);
        engine::GameObject* s = r ? r->findChild(slot) : nullptr;
        return s ? s->child(0) : nullptr;
    }
    template <class T>
    T& mountedPart(int player, std::string_view slot = "TopEquipt") {
        engine::GameObject* w = weaponIn(player, slot);
        T* t = w ? w->getComponentInChildren<T>() : nullptr;
        if (!t) throw std::runtime_error("no mounted part");
        return *t;
    }

    // Robots side by side with the open middle of the roof ahead of them: Player 1 at (x, 0)
    // facing north; Player 2 `gap` ahead of it, facing `heading2` (180: nose to nose).
    void faceOff(float gap, float heading2 = 180, float x = 0) {
        pose(1, {x, 0, -4}, 0);
        pose(2, {x, 0, -4 + gap}, heading2);
        runner.step(10);  // settle on the wheels
    }
    void pose(int player, engine::Vec3 at, float heading) {
        engine::GameObject* r = robot(player);
        r->setPositionAndRotation({at.x, content::robotTemplate(e, player)->localPosition().y, at.z},
                                  engine::Quat::euler({0, heading, 0}));
        if (auto* body = r->getComponent<engine::Rigidbody>()) {
            body->velocity = {};
            body->angularVelocity = {};
        }
    }
    // What a fire press does to the slot: "shoot" with the owner tag.
    void fire(int player, std::string_view slot = "TopEquipt") {
        robot(player)->findChild(slot)->broadcastMessage("shoot", player == 1 ? tags::player1 : tags::player2);
    }
    void stepSeconds(double s) { runner.runSeconds(s); }
    double now() { return e.clock().time(); }

    engine::Behaviour* drive(int player) {
        engine::GameObject* r = robot(player);
        return r ? r->componentByTypeName(player == 1 ? "Robo2Controller" : "Robo1Controller") : nullptr;
    }
    std::vector<engine::FixedJoint*> joints(int player) {
        std::vector<engine::FixedJoint*> out;
        if (engine::GameObject* r = robot(player))
            for (auto* j : r->getComponents<engine::FixedJoint>())
                if (!j->isRemoved()) out.push_back(j);
        return out;
    }
    int removers(int player) {
        int n = 0;
        if (engine::GameObject* r = robot(player))
            for (auto* j : r->getComponents<JointRemover>()) n += j->isRemoved() ? 0 : 1;
        return n;
    }
    int liveCopiesNamed(std::string_view name) {
        int n = 0;
        for (auto* o : e.scene().findAllNamed(std::string(name) + " (copy)", false)) n += o->isBeingRemoved() ? 0 : 1;
        return n;
    }
};

}  // namespace gearbrawl::testing
