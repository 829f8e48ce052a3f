// The real arena, robots and rules, with traps built by the arenas' own trap kit at open spots of
// the roof, robots staged on them by hand, and the sounds that start counted.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "content/arena_kit.h"
#include "content/trap_kit.h"
#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "match/arena_fixture.h"

namespace gearbrawl::testing {

class TrapArena : public Arena {
protected:
    std::unique_ptr<content::ArenaKit> arenaKit;
    std::unique_ptr<content::TrapKit> trapKit;

    void SetUp() override {
        Arena::SetUp();
        startMatch();
        arenaKit = std::make_unique<content::ArenaKit>(content::ArenaKit{e.scene()});
        trapKit = std::make_unique<content::TrapKit>(*arenaKit);
        park(1, -3, 10);
        park(2, 3, 10);
        match().countdownTime = 1000;  // no game over in the middle of a test
    }
    content::TrapKit& traps() { return *trapKit; }

    // Puts a robot at rest on the floor at (x, z) facing +z.
    void stage(int player, float x, float z) {
        engine::GameObject& r = *robot(player);
        r.setPositionAndRotation({x, r.position().y, z}, engine::Quat{});
        auto& body = *r.getComponent<engine::Rigidbody>();
        body.velocity = body.angularVelocity = {};
    }
    // Stages a robot and lets the physics report what it now overlaps.
    void moveTo(int player, float x, float z) {
        stage(player, x, z);
        runner.step(1);
    }
    // Somewhere no trap of a test reaches.
    void park(int player, float x, float z) { moveTo(player, x, z); }


    // Whether the object's own audio source sounds that clip now.
    bool soundingFrom(const engine::GameObject& o, std::string_view clipPath) {
        auto* source = o.getComponent<engine::AudioSource>();
        if (!source) return false;
        std::vector<engine::VoiceParams> out;
        source->collectVoices(out, nullptr, engine::Audio::of(e).mixer());
        for (const auto& v : out)
            if (v.clip && v.clip->name == clipPath) return true;
        return false;
    }

    double now() { return e.clock().time(); }
    // Steps until the clock reads exactly `t` (on the frame grid ahead).
    void stepTo(double t) {
        while (engine::toTicks(e.clock().time()) < engine::toTicks(t)) runner.step(1);
    }
    // A free object with a tag, a trigger and a kinematic body, as a shot in flight is.
    engine::GameObject& shot(std::string name, std::string_view tag, engine::Vec3 at) {
        engine::GameObject& o = e.scene().createObject(std::move(name));
        o.setTag(std::string(tag));
        o.setPosition(at);
        auto& c = o.addComponent<engine::BoxCollider>();
        c.isTrigger = true;
        c.size = {0.5f, 0.5f, 0.5f};
        o.addComponent<engine::Rigidbody>().isKinematic = true;
        return o;
    }
};

}  // namespace gearbrawl::testing
