// The critter's body, clips, feathers and gobble.
#include "content/critter.h"

#include <cmath>
#include <string>
#include <vector>

#include "arena/runAway.h"
#include "engine/anim/animation.h"
#include "engine/audio/audio.h"
#include "engine/audio/synth.h"
#include "engine/core/engine.h"
#include "engine/nav/nav.h"
#include "engine/particles/particles.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"

namespace gearbrawl::content {

using engine::AnimationCurve;
using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

// --- designer values of the critter ---
constexpr float runSpeed = 4.5f;          // a robot at full speed catches it; a slow one does not
// A half turn takes a third of a second, so the bird can double back quickly.
constexpr float turnSpeed = 540;          // degrees per second
// At full run speed one stride covers 4.5 x 0.36 = 1.62 units; change the two together or the feet
// will seem to slide.
constexpr float runCycle = 0.36f;         // seconds per stride
constexpr float idleCycle = 2.4f;         // one fishing peck and one spread of the tail
constexpr Vec3 bodySize{0.9f, 1.1f, 1.1f};  // the body robots run into
constexpr float reach = 0.85f;            // the trigger volume round it
// Both the size of the burst and the cap on live particles.
constexpr int featherCount = 36;

using namespace engine::synth;

// A turkey's gobble: a fast warble of throaty glugs that falls in pitch.
std::vector<float> gobble(int len) {
    std::vector<float> out(static_cast<std::size_t>(len));
    // Oscillators and filters carry their state from sample to sample, so the loop must run once
    // through, in order.
    Osc voice, warble;
    Biquad throat, nasal;
    throat.set(Biquad::bandpass, 850, 2.2f);
    nasal.set(Biquad::bandpass, 2100, 3.0f);
    // A fixed seed, so the clip sounds the same each time it is made.
    Noise n(53);
    const float seconds = static_cast<float>(len) / rate;
    for (int i = 0; i < len; ++i) {
        float t = static_cast<float>(i) / rate;
        // A rise over 20 ms, a decay to about a ninth (e to the -2.2) at the end, and a straight
        // fade over the last 50 ms so the clip doesn't stop with a click.
        float env = std::min(1.0f, t / 0.02f) * std::exp(-2.2f * t / seconds) * (t < seconds - 0.05f ? 1 : (seconds - t) / 0.05f);
        // The warble slows from 15.5 to 11.5 beats a second, shifted from -1..1 to 0..1 so it can
        // serve as a loudness.
        float glug = 0.5f + 0.5f * warble.sine(15.5f - 4 * t / seconds);
        // Squaring narrows each glug and deepens the gap between two: a half becomes a quarter.
        glug *= glug;
        // The base pitch falls from 520 to 340 Hz, and each glug lifts it by up to 70.
        float hz = 520 - 180 * t / seconds + 70 * glug;
        float x = voice.saw(hz) + 0.15f * n.white();
        out[static_cast<std::size_t>(i)] = env * glug * (throat(x) + 0.5f * nasal(x));
    }
    // Before the normalizing, since taking out the offset changes the peak that is scaled to 0.8.
    removeDc(out, 1);
    normalize(out, 0.8f);
    return out;
}

const engine::ClipRecipe recipes[] = {{gobbleClip, 0.8, 1, false, gobble}};

// Meshes and materials are shared between parts; only the placing and stretching belong to the
// part.
GameObject& part(engine::Scene& scene, GameObject& parent, std::string name, std::shared_ptr<engine::Mesh> mesh,
                 std::shared_ptr<engine::Material> material, Vec3 at, Vec3 size, Vec3 euler = {}) {
    GameObject& o = scene.createObject(std::move(name), &parent);
    o.setLocalPosition(at);
    o.setLocalScale(size);
    o.setLocalEulerAngles(euler);
    o.addComponent<engine::MeshFilter>().mesh = std::move(mesh);
    o.addComponent<engine::MeshRenderer>(std::move(material));
    return o;
}

// An empty joint for parts to hang from. Parts are stretched themselves, so hanging one part from
// another would distort it; a pivot also gives the clips a point to turn about.
GameObject& pivot(engine::Scene& scene, GameObject& parent, std::string name, Vec3 at) {
    GameObject& o = scene.createObject(std::move(name), &parent);
    o.setLocalPosition(at);
    return o;
}

// The bird: a round brown body on orange legs, a small head with a red wattle, and a tail fan.
GameObject& buildBird(engine::Scene& scene, GameObject& critter) {
    auto ball = engine::Mesh::sphere(16, 12);
    auto plumage = engine::Material::lit(Color{0.42f, 0.27f, 0.16f, 1});
    auto breast = engine::Material::lit(Color{0.58f, 0.40f, 0.24f, 1});
    auto skin = engine::Material::lit(Color{0.82f, 0.20f, 0.16f, 1});
    auto horn = engine::Material::lit(Color{0.95f, 0.70f, 0.25f, 1});
    auto dark = engine::Material::lit(Color{0.06f, 0.05f, 0.05f, 1});
    auto stripe = engine::Material::lit(Color{0.92f, 0.86f, 0.74f, 1});

    // The clips find their targets by path from the critter, such as "Bird/Body/Head", so renaming
    // or moving a pivot breaks its curves.
    GameObject& bird = pivot(scene, critter, "Bird", {});
    // The height is repeated as the resting value in both clips; change them together. The same
    // goes for the head's 0.42 forward.
    GameObject& body = pivot(scene, bird, "Body", {0, 0.62f, 0});
    part(scene, body, "Plumage", ball, plumage, {}, {0.95f, 0.82f, 1.05f});
    part(scene, body, "Breast", ball, breast, {0, -0.02f, 0.22f}, {0.75f, 0.7f, 0.7f});
    // The side's sign mirrors both the offset and the roll, so one line makes both wings.
    for (float side : {-1.0f, 1.0f})
        part(scene, body, side < 0 ? "Wing L" : "Wing R", ball, plumage, {side * 0.42f, 0.05f, -0.05f},
             {0.2f, 0.55f, 0.8f}, {-10, 0, side * 12});
    GameObject& head = pivot(scene, body, "Head", {0, 0.38f, 0.42f});
    part(scene, head, "Skull", ball, skin, {}, {0.3f, 0.34f, 0.3f});
    // The quarter turn swings the cone's upright axis forward.
    part(scene, head, "Beak", engine::Mesh::cone(10), horn, {0, 0, 0.16f}, {0.09f, 0.16f, 0.09f}, {90, 0, 0});
    part(scene, head, "Wattle", ball, skin, {0, -0.16f, 0.12f}, {0.08f, 0.2f, 0.08f});
    for (float side : {-1.0f, 1.0f})
        part(scene, head, "Eye", ball, dark, {side * 0.12f, 0.06f, 0.08f}, {0.06f, 0.06f, 0.06f});
    GameObject& tail = pivot(scene, body, "Tail", {0, 0.2f, -0.42f});
    // The idle clip's resting scale. Depth stays at 1, as the clips open and fold the fan only
    // across and up.
    tail.setLocalScale({0.7f, 0.7f, 1});
    for (int i = 0; i < 7; ++i) {
        // Seven feathers from -60 to 60 degrees in steps of 20; the fourth stands upright.
        float a = -60 + i * 20.0f;
        GameObject& fan = pivot(scene, tail, "Tail Feather", {});
        fan.setLocalEulerAngles({-20, 0, a});
        // The vane sits off its pivot, so the feather turns about its root and not its middle.
        part(scene, fan, "Vane", ball, i % 2 ? stripe : plumage, {0, 0.42f, -0.02f}, {0.2f, 0.85f, 0.06f});
    }
    for (float side : {-1.0f, 1.0f}) {
        // The pivot is at the hip, so the clips swing the whole leg; the foot's centre ends up at
        // 0.32 - 0.31 = 0.01 above the critter's origin.
        GameObject& hip = pivot(scene, bird, side < 0 ? "Leg L" : "Leg R", {side * 0.2f, 0.32f, 0});
        part(scene, hip, "Shank", engine::Mesh::cylinder(8), horn, {0, -0.16f, 0}, {0.07f, 0.16f, 0.07f});
        part(scene, hip, "Foot", ball, horn, {0, -0.31f, 0.06f}, {0.16f, 0.04f, 0.22f});
    }
    return bird;
}

// Drives the same seven properties as idleClip, so neither leaves a pose behind when the other
// takes over. A curve added to one needs a partner in the other. Each curve ends on its first
// value, so the loop has no jump.
std::shared_ptr<engine::AnimationClip> runClip() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = runAway::runClip;
    clip->loop = true;
    const float c = runCycle, h = runCycle * 0.5f;
    // Two bobs per stride: the body is highest at a quarter and three quarters, when the legs pass
    // under it, and lowest when they are spread.
    clip->add("Bird/Body", "position.y", AnimationCurve::smooth({{0, 0.62f}, {h * 0.5f, 0.7f}, {h, 0.62f}, {h * 1.5f, 0.7f}, {c, 0.62f}}));
    clip->add("Bird/Body", "euler.x", AnimationCurve::constant(12));  // leaning into the run
    clip->add("Bird/Leg L", "euler.x", AnimationCurve::smooth({{0, 35}, {h, -35}, {c, 35}}));
    clip->add("Bird/Leg R", "euler.x", AnimationCurve::smooth({{0, -35}, {h, 35}, {c, -35}}));
    clip->add("Bird/Body/Head", "position.z", AnimationCurve::smooth({{0, 0.42f}, {h, 0.5f}, {c, 0.42f}}));
    clip->add("Bird/Body/Tail", "scale.x", AnimationCurve::constant(0.6f));
    clip->add("Bird/Body/Tail", "scale.y", AnimationCurve::constant(0.6f));
    return clip;
}

// Standing still it fishes for grubs and spreads its tail fan, as a turkey shows off.
std::shared_ptr<engine::AnimationClip> idleClip() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = runAway::idleClip;
    clip->loop = true;
    const float c = idleCycle;
    // The constant curves here undo what the run does to the body's height and the legs.
    clip->add("Bird/Body", "position.y", AnimationCurve::constant(0.62f));
    // With a cycle of 2.4 s the body dips from 0.72 to 0.96 s, stays down until 1.32 and is up
    // again at 1.56.
    clip->add("Bird/Body", "euler.x", AnimationCurve::smooth({{0, 0}, {c * 0.3f, 0}, {c * 0.4f, 28}, {c * 0.55f, 28}, {c * 0.65f, 0}, {c, 0}}));
    clip->add("Bird/Leg L", "euler.x", AnimationCurve::constant(0));
    clip->add("Bird/Leg R", "euler.x", AnimationCurve::constant(0));
    clip->add("Bird/Body/Head", "position.z", AnimationCurve::smooth({{0, 0.42f}, {c * 0.4f, 0.58f}, {c * 0.55f, 0.58f}, {c * 0.65f, 0.42f}, {c, 0.42f}}));
    // The fan opens only after the peck, from 1.68 to 1.92 s, stays wide until 2.28 and folds by
    // the end of the cycle.
    clip->add("Bird/Body/Tail", "scale.x", AnimationCurve::smooth({{0, 0.7f}, {c * 0.7f, 0.7f}, {c * 0.8f, 1.5f}, {c * 0.95f, 1.5f}, {c, 0.7f}}));
    clip->add("Bird/Body/Tail", "scale.y", AnimationCurve::smooth({{0, 0.7f}, {c * 0.7f, 0.7f}, {c * 0.8f, 1.3f}, {c * 0.95f, 1.3f}, {c, 0.7f}}));
    return clip;
}

engine::ParticleSystem& addFeathers(engine::Scene& scene, GameObject& critter) {
    GameObject& o = pivot(scene, critter, "Feathers", {0, 0.7f, 0});
    auto& ps = o.addComponent<engine::ParticleSystem>();
    // Nothing is shed until the system is played; with no steady rate, one play gives a single
    // burst.
    ps.playOnAwake = false;
    ps.looping = false;
    ps.duration = 0.2f;
    ps.rateOverTime = 0;
    ps.bursts = {{0, featherCount}};
    ps.shape = engine::EmitterShape::sphere;
    ps.radius = 0.4f;
    // Shed feathers stay where they were lost instead of travelling with the bird.
    ps.simulationSpace = engine::SimulationSpace::world;
    ps.startSpeedMin = 1.5f;
    ps.startSpeedMax = 4.5f;
    ps.startLifetimeMin = 1.2f;
    ps.startLifetimeMax = 2.0f;
    ps.startSizeMin = 0.14f;
    ps.startSizeMax = 0.3f;
    ps.startRotationMax = 360;
    ps.gravityModifier = 0.12f;  // feathers drift down
    ps.drag = 1.6f;
    ps.startColor = Color{0.62f, 0.44f, 0.28f, 1};
    // The alpha runs down to zero, so feathers fade out and don't vanish at once.
    ps.colorOverLife = {Color::white(), Color{1, 0.95f, 0.9f, 0}};
    ps.maxParticles = featherCount;
    return ps;
}

}  // namespace

GameObject* addCritter(ArenaKit& kit, Vec3 at, float heading, int seed) {
    if (!kit.colliders) return nullptr;  // a preview is only looked at
    engine::Scene& scene = kit.scene;
    auto& resources = scene.engine().resources();
    // The first critter makes the sound; later ones find it registered.
    if (!resources.find<engine::AudioClip>(gobbleClip)) engine::registerClips(resources, recipes);

    GameObject& critter = scene.createObject("Critter", kit.root);
    critter.setPosition(at);
    // The heading is relative to the kit's root, while the position above is in world space.
    critter.setLocalEulerAngles({0, heading, 0});
    // Its body is a trigger volume too: a fleeing bird must never shove a robot that stands in its
    // way, it is caught by it. Carried by the agent, neither collider is level geometry.
    auto& box = critter.addComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = bodySize;
    // Raised by half its height, so the box stands on the critter's origin.
    box.center = {0, bodySize.y * 0.5f, 0};
    box.navigationStatic = false;
    auto& sphere = critter.addComponent<engine::SphereCollider>();
    sphere.isTrigger = true;
    // Wider than the box, whose half-widths are 0.45 and 0.55, so it is touched first from the
    // sides.
    sphere.radius = reach;
    sphere.center = {0, 0.6f, 0};
    sphere.navigationStatic = false;
    auto& voice = critter.addComponent<engine::AudioSource>();
    voice.spatialBlend = 0.6f;
    voice.maxDistance = 70;
    auto& agent = critter.addComponent<engine::NavMeshAgent>();
    agent.speed = runSpeed;
    agent.angularSpeed = turnSpeed;
    // The mask runAway itself declares, so agent and fleeing code share one idea of where the bird
    // may go.
    agent.areaMask = runAway::sampleAreas;

    GameObject& bird = buildBird(scene, critter);
    auto& anim = critter.addComponent<engine::Animation>();
    anim.clips = {runClip(), idleClip()};
    // Index 1 is the idle clip, so the bird starts out standing; keep this in step with the list's
    // order.
    anim.clip = anim.clips[1];
    auto& flee = critter.addComponent<runAway>();
    flee.anim = engine::Ref<engine::Animation>(&anim);
    flee.mesh = engine::ObjectRef(bird);
    // The feathers hang from the critter and not from the bird, so hiding the bird would leave
    // them in the air.
    flee.feathers = engine::Ref<engine::ParticleSystem>(&addFeathers(scene, critter));
    flee.gobble = resources.find<engine::AudioClip>(gobbleClip);
    flee.randomSeed = seed;
    return &critter;
}

}  // namespace gearbrawl::content
