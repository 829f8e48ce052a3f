// The arena with the EMP cannon and its missile: shots placed by hand or fired through the buttons.
#pragma once
#include <string>

#include "effects/Ascii.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "match/arena_fixture.h"
#include "weapons/projectiles/EmpEffect.h"
#include "weapons/projectiles/EmpMissile.h"

namespace gearbrawl::testing {

class EmpArena : public Arena {
protected:
    engine::GameObject& missileTemplate() { return *e.resources().findTemplate("Projectiles/EmpMissile"); }
    EmpMissile& settings() { return *missileTemplate().getComponent<EmpMissile>(); }

    // An EMP missile of `owner` at `at`, standing still (speed 0) unless told to fly.
    EmpMissile& shot(engine::Vec3 at, std::string_view owner = tags::player1, int speed = 0) {
        engine::GameObject& m = e.scene().instantiate(missileTemplate(), at, engine::Quat{});
        m.setTag(std::string(owner));
        auto* emp = m.getComponent<EmpMissile>();
        emp->speed = speed;
        return *emp;
    }
    // A wall tagged "Hitable" at `at`, a box of `size`.
    engine::GameObject& wall(engine::Vec3 at, engine::Vec3 size = {1, 1, 1}, std::string tag = "Hitable") {
        engine::GameObject& w = e.scene().createObject("Test Wall");
        w.setPosition(at);
        w.setTag(std::move(tag));
        w.addComponent<engine::BoxCollider>().size = size;
        return w;
    }

    engine::GameObject* camera(int player) {
        engine::GameObject* r = robot(player);
        engine::GameObject* rig = r ? r->findChild(names::cameraParent) : nullptr;
        return rig ? rig->child(0) : nullptr;
    }
    std::vector<EmpEffect*> effects(int player) {
        engine::GameObject* c = camera(player);
        return c ? c->getComponents<EmpEffect>() : std::vector<EmpEffect*>{};
    }
    std::vector<Ascii*> copies(int player) {
        engine::GameObject* c = camera(player);
        return c ? c->getComponents<Ascii>() : std::vector<Ascii*>{};
    }
    engine::Vec3 bodyAt(int player) { return robot(player)->findChild(names::body)->position(); }
    // A point `distance` from a robot's body along x (the bodies' height).
    engine::Vec3 besideBody(int player, float distance) { return bodyAt(player) + engine::Vec3{distance, 0, 0}; }

    // Both robots apart on open ground, facing +z, with nothing between them.
    void spreadOut() {
        for (int p : {1, 2}) {
            engine::GameObject* r = robot(p);
            r->setPosition({p == 1 ? -10.0f : 10.0f, r->position().y, 0});
            r->setRotation(engine::Quat{});
        }
        runner.step(2);
    }
};

}  // namespace gearbrawl::testing
