// The critter: wanders on the navigation mesh, runs from a robot that comes near, and is caught
// (a gobble, a burst of feathers, gone) when a robot touches it.
#pragma once
#include <memory>

#include "engine/anim/animation.h"
#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"
#include "engine/core/random.h"
#include "engine/nav/nav.h"
#include "engine/particles/particles.h"

namespace gearbrawl {

class runAway final : public engine::Behaviour {
public:
    static constexpr float fleeDistance = 25;     // a robot nearer than this sends the critter away
    static constexpr float runClipAbove = 0.3f;   // path left over which the wander shows "Run"
    static constexpr float awayStep = 10;         // how far past the critter, away from the robot
    static constexpr float goalScatter = 20;      // radius of the random ball round that point
    static constexpr float sampleRadius = 20;     // navigation-mesh search round the goal
    static constexpr int sampleAreas = 1;         // area mask of the critter's ground
    static constexpr const char* runClip = "Run";
    static constexpr const char* idleClip = "IdleFishingSpread";

    engine::ObjectRef player1;
    engine::ObjectRef player2;
    engine::Ref<engine::NavMeshAgent> myNMagent;
    engine::Ref<engine::Animation> anim;
    std::shared_ptr<engine::AudioClip> gobble;
    engine::ObjectRef mesh;
    engine::Ref<engine::ParticleSystem> feathers;
    // A robot that cannot be found (respawning, or after the match) counts as infinitely far.
    float distance1 = 0;
    float distance2 = 0;
    bool caught = false;
    // The critter draws its goals from a source of its own, so its flights never shift the draws
    // of anything else (the bots' choices).
    int randomSeed = 1;

    // Readouts of the agent for the console.
    bool hasPath() const;
    float remainingDistance() const;


    void start() override;
    void update() override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onTriggerEnter(engine::Collider& other) override;

    // The source the goals are drawn from (seeded from randomSeed before the first frame).
    const engine::Random& goalSource() const { return goals_; }

    // Sends the critter to a point of the mesh away from `robot`.
    void move(engine::ObjectRef robot);

    static constexpr auto fields = engine::fieldList(
        engine::field("player1", &runAway::player1), engine::field("player2", &runAway::player2),
        engine::field("myNMagent", &runAway::myNMagent), engine::field("anim", &runAway::anim),
        engine::field("gobble", &runAway::gobble), engine::field("mesh", &runAway::mesh),
        engine::field("feathers", &runAway::feathers), engine::field("distance1", &runAway::distance1),
        engine::field("distance2", &runAway::distance2), engine::field("caught", &runAway::caught),
        engine::field("randomSeed", &runAway::randomSeed),
        engine::property("hasPath", &runAway::hasPath),
        engine::property("remainingDistance", &runAway::remainingDistance),
        engine::operation("move", &runAway::move));

private:
    void findRobots();
    void catchBy(const engine::GameObject& other);
    void playClip(const char* name);

    engine::Random goals_;
};

}  // namespace gearbrawl
