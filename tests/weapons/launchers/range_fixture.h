// A firing range on a headless engine: a floor, "Hitable" walls where a test puts them, the real
// robot templates and the real launcher and projectile templates. One frame is one fixed step.
#pragma once
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/names.h"
#include "common/tags.h"
#include "content/robots.h"
#include "content/sounds.h"
#include "content/weapons.h"
#include "engine/audio/audio.h"
#include "engine/console/runner.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "match/Health.h"

namespace gearbrawl::testing {

inline constexpr int framesPerSecond = 50;

class Range : public ::testing::Test {
protected:
    engine::HeadlessRunner runner;
    engine::Engine& e = runner.engine();
    engine::Scene& scene = e.scene();

    void SetUp() override {
        engine::rendererOf(e);  // null backend headless
        engine::installAudio(e, true);
        content::registerSounds(e);
        content::registerRobotTemplates(e, engine::ScreenLayout::side);
        content::registerWeaponTemplates(e);
        engine::GameObject& floor = scene.createObject("Floor");
        floor.setPosition({0, -0.5f, 0});
        floor.addComponent<engine::BoxCollider>().size = {400, 1, 400};
    }

    void step(int frames = 1) { runner.step(frames); }

    engine::GameObject* find(std::string_view name) { return scene.find(name); }
    engine::GameObject& templateAt(std::string_view path) {
        engine::GameObject* t = e.resources().findTemplate(path);
        if (!t) throw std::runtime_error("no template " + std::string(path));
        return *t;
    }

    // A robot of a player at a place on the floor, facing a heading (degrees, 0 = +z), named as in
    // an arena. It sits still: nobody drives it.
    engine::GameObject& robot(int player, engine::Vec3 at, float heading = 0) {
        engine::GameObject& t = *content::robotTemplate(e, player);
        engine::GameObject& r =
            scene.instantiate(t, {at.x, t.localPosition().y, at.z}, engine::Quat::euler(0, heading, 0));
        r.setName(t.name());
        return r;
    }
    engine::GameObject& body(engine::GameObject& robot) { return *robot.findChild(names::body); }
    Health& health(engine::GameObject& robot) { return *body(robot).getComponent<Health>(); }
    // The robot stays exactly where it is put (a test that needs exact distances pins it).
    void pin(engine::GameObject& robot) {
        robot.getComponent<engine::Rigidbody>()->constraints = engine::constraints::freezeAll;
    }

    // A wall, "Hitable" unless told otherwise: a box of `size` centred at `at`, turned by a heading.
    engine::GameObject& wall(engine::Vec3 at, engine::Vec3 size, float heading = 0,
                             std::string_view tag = tags::hitable, std::string name = "Wall") {
        engine::GameObject& w = scene.createObject(std::move(name));
        w.setPosition(at);
        w.setLocalEulerAngles({0, heading, 0});
        w.addComponent<engine::BoxCollider>().size = size;
        w.setTag(std::string(tag));
        return w;
    }

    // Mounts a weapon template on a robot's slot child as the match setup does: the copy keeps the
    // template's stored position and rotation as its local pose under the slot.
    engine::GameObject& mount(engine::GameObject& robot, std::string_view slot, std::string_view path) {
        engine::GameObject& t = templateAt(path);
        engine::GameObject& copy = scene.instantiate(t, t.localPosition(), t.localRotation());
        copy.setParent(robot.findChild(slot), false);
        copy.setLocalPosition(t.localPosition());
        copy.setLocalRotation(t.localRotation());
        return copy;
    }

    // A projectile copied straight from its template and tagged with an owner, as a launcher would.
    engine::GameObject& shot(std::string_view path, engine::Vec3 at, float heading, std::string_view owner) {
        engine::GameObject& s = scene.instantiate(templateAt(path), at, engine::Quat::euler(0, heading, 0));
        s.setTag(std::string(owner));
        return s;
    }
    // Every live copy of a template ("Projectiles/Missile" -> objects named "Missile (copy)").
    std::vector<engine::GameObject*> copiesOf(std::string_view path) {
        return scene.findAllNamed(templateAt(path).name() + " (copy)", false);
    }

    // Voices an audio source has started so far, each as (voice, restart count).
    using Voices = std::set<std::pair<std::uint64_t, std::uint64_t>>;
    Voices voices(engine::AudioSource& s) {
        std::vector<engine::VoiceParams> out;
        s.collectVoices(out, nullptr, engine::Audio::of(e).mixer());
        Voices v;
        for (const auto& p : out) v.insert({p.id, p.serial});
        return v;
    }
    // The clips an audio source started between two snapshots.
    std::vector<std::string> started(engine::AudioSource& s, const Voices& before) {
        std::vector<engine::VoiceParams> out;
        s.collectVoices(out, nullptr, engine::Audio::of(e).mixer());
        std::vector<std::string> clips;
        for (const auto& p : out)
            if (!before.count({p.id, p.serial})) clips.push_back(p.clip ? p.clip->name : "?");
        return clips;
    }
};

}  // namespace gearbrawl::testing
