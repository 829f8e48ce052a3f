// The real arena and robots with the real area weapons mounted, for the area weapons' tests: shots
// through the slot's "shoot" message or the fire buttons, robots staged by hand, top speeds read
// exactly, and the sounds that start counted.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "content/weapons.h"
#include "control/ShootWeapon.h"
#include "engine/physics/physics.h"
#include "match/arena_fixture.h"
#include "support/names.h"

namespace gearbrawl::testing {

class AreaArena : public Arena {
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
    // Buys the catalogue weapon at `path` for a player's slot ("BackEquipt").
    void arm(int player, std::string_view slot, std::string_view path) { buy(player, slot, weaponTemplate(path)); }

    // The weapon copy mounted in a slot, or nullptr.
    engine::GameObject* weaponIn(int player, std::string_view slot) {
        engine::GameObject* r = robot(player);
        engine::GameObject* s = r ? r->findChild(slot) : nullptr;
        return s ? s->child(0) : nullptr;
    }
    template <class T>
    T& weaponBehaviour(int player, std::string_view slot) {
        engine::GameObject* w = weaponIn(player, slot);
        T* b = w ? w->getComponentInChildren<T>() : nullptr;
        if (!b) throw std::runtime_error("no such weapon behaviour in " + std::string(slot));
        return *b;
    }
    // The "shoot" message into a slot, as a fire button sends it (without the button's lock).
    void shoot(int player, std::string_view slot) {
        robot(player)->findChild(slot)->getComponent<ShootWeapon>()->AttemptShot(player == 1 ? tags::player1
                                                                                              : tags::player2);
    }

    engine::WheeledVehicle& car(int player) { return *robot(player)->getComponent<engine::WheeledVehicle>(); }
    float topSpeed(int player) { return car(player).topSpeed; }

    // Puts a robot at rest on the floor at (x, z) facing +z.
    void stage(int player, float x, float z) {
        engine::GameObject& r = *robot(player);
        r.setPositionAndRotation({x, storedHeight(player), z}, engine::Quat{});
        auto& body = *r.getComponent<engine::Rigidbody>();
        body.velocity = body.angularVelocity = {};
    }
    // Moves a robot and lets the physics report what it now overlaps.
    void moveTo(int player, float x, float z) {
        stage(player, x, z);
        runner.step(2);
    }

    // Every live object whose name is `name` (copies are named "<template> (copy)").
    std::vector<engine::GameObject*> named(std::string_view name) { return e.scene().findAllNamed(name, false); }
    // A hazard copied from its template at a place, owned by a robot (as a dropper does it).
    template <class Hazard>
    engine::GameObject& drop(std::string_view path, engine::Vec3 at, engine::Quat rotation, int owner) {
        engine::GameObject& copy = e.scene().instantiate(weaponTemplate(path), at, rotation);
        engine::GameObject* r = robot(owner);
        copy.getComponent<Hazard>()->setOwner(r->tag(), engine::ObjectRef(r));
        return copy;
    }

    // The voices every audio source publishes now: a new sound adds one at once.
    int voices() {
        std::vector<engine::VoiceParams> out;
        auto& audio = engine::Audio::of(e);
        for (auto* s : audio.sources()) s->collectVoices(out, nullptr, audio.mixer());
        return static_cast<int>(out.size());
    }
    // Whether a clip is among the voices now (started, or lingering just after its end).
    bool sounding(std::string_view clipPath) {
        std::vector<engine::VoiceParams> out;
        auto& audio = engine::Audio::of(e);
        for (auto* s : audio.sources()) s->collectVoices(out, nullptr, audio.mixer());
        for (const auto& v : out)
            if (v.clip && v.clip->name == clipPath) return true;
        return false;
    }

    // Every field of a behaviour as the console prints it, for "nothing changed".
    static std::vector<std::string> fieldsOf(const engine::Behaviour& b) {
        std::vector<std::string> out;
        for (const auto& f : b.type().fields) out.push_back(std::string(f.name) + "=" + f.get(b));
        return out;
    }

    // Steps until the clock reads exactly `t` (t must lie on the frame grid ahead).
    void stepTo(double t) {
        while (engine::toTicks(e.clock().time()) < engine::toTicks(t)) runner.step(1);
    }
    double now() { return e.clock().time(); }
};

}  // namespace gearbrawl::testing
