// The critter's flight and its catch.
#include "arena/runAway.h"

#include <limits>

#include "common/names.h"
#include "common/tags.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"

namespace gearbrawl {

namespace {

// Each frame the critter measures its distance to both robots, then either flees the nearer one or
// picks a clip for its current movement. Fleeing hands a random goal to the navigation agent and
// waits until that path is gone before choosing another. Touching a robot, by collision or
// trigger, ends in one shared catch that hides the critter and removes it later. Infinity stands
// for a missing robot, so it fails the flee test and loses to any real distance.
constexpr float far = std::numeric_limits<float>::infinity();

float distanceTo(const engine::ObjectRef& robot, engine::Vec3 from) {
    const engine::GameObject* r = robot.get();
    return r ? engine::distance(r->position(), from) : far;
}

}  // namespace

void runAway::start() {
    myNMagent = engine::Ref<engine::NavMeshAgent>(object().getComponent<engine::NavMeshAgent>());
    goals_.seed(static_cast<std::uint64_t>(randomSeed));
}

bool runAway::hasPath() const {
    const engine::NavMeshAgent* agent = myNMagent.get();
    return agent && agent->hasPath;
}

float runAway::remainingDistance() const {
    const engine::NavMeshAgent* agent = myNMagent.get();
    return agent ? agent->remainingDistance : 0;
}

void runAway::findRobots() {
    // Searches by name only while the reference is empty, so a robot missing now is picked up once
    // it appears.
    if (!player1) player1 = engine::ObjectRef(scene().find(names::robot1));
    if (!player2) player2 = engine::ObjectRef(scene().find(names::robot2));
}

void runAway::update() {
    findRobots();
    engine::Vec3 at = object().position();
    distance2 = distanceTo(player2, at);
    distance1 = distanceTo(player1, at);
    engine::NavMeshAgent* agent = myNMagent.get();
    if (!agent) return;
    if (distance1 < fleeDistance || distance2 < fleeDistance) {
        // A path already under way is kept, whoever set it; otherwise a new goal would be drawn
        // every frame while a robot is near.
        if (agent->hasPath) return;
        // With distances 10 and infinity the critter flees player1; a tie goes to player2.
        move(distance1 < distance2 ? player1 : player2);
        return;
    }
    playClip(agent->remainingDistance > runClipAbove ? runClip : idleClip);
}

void runAway::move(engine::ObjectRef robot) {
    engine::NavMeshAgent* agent = myNMagent.get();
    engine::GameObject* r = robot.get();
    if (!agent || !r) return;
    engine::Vec3 away = object().position() - r->position();
    float length = away.length();
    engine::Vec3 d = length > 0 ? away / length : engine::Vec3{};  // a robot right on it: no direction
    // With the robot at (0,0,0) and the critter at (6,0,8), d is (0.6,0,0.8) and the scatter is
    // centred on (12,0,16). The scatter radius exceeds the step, so single goals can land in other
    // directions.
    engine::Vec3 goal = object().position() + d * awayStep + goals_.insideUnitSphere() * goalScatter;
    engine::NavMeshHit hit;
    auto& nav = engine().ensureSubsystem<engine::Navigation>();
    nav.bind(engine());
    // A failed sample answers the goal itself; off the mesh, that leaves the agent without a path
    // and the critter tries again next frame.
    engine::Vec3 target = nav.samplePosition(goal, hit, sampleRadius, sampleAreas) ? hit.position : goal;
    agent->setDestination(target);
    if (engine::Animation* a = anim.get()) {
        a->stop();
        a->play(runClip);
    }
}

void runAway::playClip(const char* name) {
    engine::Animation* a = anim.get();
    // Called every frame while wandering, so a clip already playing is left to run instead of
    // being started again.
    if (a && !a->isPlaying(name)) a->play(name);
}

void runAway::onCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject) catchBy(*collision.gameObject);
}

void runAway::onTriggerEnter(engine::Collider& other) { catchBy(other.object()); }

void runAway::catchBy(const engine::GameObject& other) {
    // Removal may be delayed, so further contacts can arrive after the catch and must be ignored.
    if (caught || isRemoved()) return;
    if (!other.hasTag(tags::player1) && !other.hasTag(tags::player2)) return;
    // The body and a separate trigger volume may both meet the robot: one catch only.
    caught = true;
    if (auto* source = object().getComponent<engine::AudioSource>(); source && gobble) source->playOneShot(gobble);
    if (engine::ParticleSystem* f = feathers.get()) f->play();
    if (auto* box = object().getComponent<engine::BoxCollider>()) box->setEnabled(false);
    if (engine::GameObject* body = mesh.get()) body->setActive(false);
    // Updates can still set destinations until removal; the stop flag holds the agent in place.
    if (engine::NavMeshAgent* agent = myNMagent.get()) agent->isStopped = true;  // the feathers fly where it was caught
    // The sound plays from this object, so it stays for the clip's length: a 1.5 second clip
    // delays removal by 1.5 seconds, no clip by none.
    scene().destroy(object(), gobble ? gobble->length() : 0.0f);
}

}  // namespace gearbrawl
