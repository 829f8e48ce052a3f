// CPU particle systems: emission over time and in bursts, a cone or sphere shape, gravity, size and
// colour over life, a particle cap, world or local simulation, and collisions with the physics
// world reported to the emitter's behaviours. The renderer draws them as camera-facing billboards.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/overlay.h"

namespace gearbrawl::engine {

enum class EmitterShape { cone, sphere };
enum class SimulationSpace { local, world };
// What happens when a system has finished (stopped emitting and every particle has died).
enum class StopAction { none, disable, destroyObject };

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 10;
};

// A value that moves over a particle's life: `start` at birth to `end` at death.
template <class T>
struct OverLife {
    T start, end;
    T at(float t) const { return lerp(start, end, t); }
};

class ParticleSystem;

// Steps every particle system after the update hooks, in game time.
class Particles : public Subsystem {
public:
    void afterUpdate(float dt) override;
    void add(ParticleSystem& p);
    void remove(ParticleSystem& p);
    std::size_t systemCount() const { return systems_.size(); }

private:
    std::vector<ParticleSystem*> systems_;
    std::uint32_t nextSeed_ = 12345;

public:
    std::uint32_t newSeed() { return nextSeed_ += 0x9E3779B9u; }
};

class ParticleSystem final : public Component, public BillboardSource {
public:
    // --- main ---
    float duration = 5;            // seconds of one emission cycle
    bool looping = true;           // cycles again after `duration`
    bool playOnAwake = true;       // plays when the object is created or enabled
    StopAction stopAction = StopAction::none;
    SimulationSpace simulationSpace = SimulationSpace::local;
    bool useUnscaledTime = false;  // keeps running while the game is paused
    int maxParticles = 1000;       // emission beyond this many live particles is dropped

    // --- every new particle ---
    float startLifetimeMin = 1, startLifetimeMax = 1;
    float startSpeedMin = 5, startSpeedMax = 5;
    float startSizeMin = 1, startSizeMax = 1;
    Color startColor = Color::white();
    float startRotationMax = 0;  // degrees, random in 0 ... this
    float gravityModifier = 0;   // multiples of the world's gravity (9.81 m/s² down)
    float drag = 0;              // fraction of the speed lost per second

    // --- emission ---
    float rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;

    // --- shape (emits along the object's forward, +z) ---
    EmitterShape shape = EmitterShape::cone;
    float coneAngle = 25;  // degrees from the axis
    float radius = 0.1f;   // cone base or sphere radius

    // --- over life ---
    OverLife<float> sizeOverLife{1, 1};  // multiplies the start size
    OverLife<Color> colorOverLife{Color::white(), Color::white()};  // multiplies the start colour

    // --- collision with the physics world ---
    bool collision = false;
    float collisionRadius = 0.05f;  // each particle is a sphere this big
    float bounce = 0.3f;            // speed kept along the normal
    float dampen = 0.2f;            // speed lost along the surface
    float lifetimeLoss = 0;         // fraction of its lifetime a particle loses per hit (1 kills)
    int collidesWith = ~0;          // layer mask

    // --- drawing ---
    std::shared_ptr<Texture> texture;  // nullptr: a soft round dot
    bool additive = false;

    // --- state ---
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    bool isStopped() const { return !isAlive(); }
    // Emitting, or particles still alive.
    bool isAlive() const { return isEmitting() || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return cycleTime_; }

    // Starts emitting (from the start of a cycle unless it is already playing).
    void play();
    // Stops emitting; particles in the air live out their lives.
    void stop();
    // Stops emitting and removes every particle at once.
    void stopAndClear();
    void clear();
    // Emits `count` particles now (capped by maxParticles).
    void emit(int count);
    // Steps by `seconds` without waiting for frames (warm-up, tests).
    void simulate(float seconds);

    struct Particle {
        Vec3 position, velocity;  // in world space, or the object's local space for local simulation
        float age = 0, lifetime = 1;
        float size = 1, rotation = 0;
        Color color = Color::white();
    };
    const std::vector<Particle>& particles() const { return particles_; }

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& o);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // --- used by the Particles subsystem and the renderer ---
    void step(float seconds);
    void collectBillboards(std::vector<Billboard>& out, std::shared_ptr<Texture>& tex, bool& add) override;

private:
    void spawn(int count);
    void collide(Particle& p, Vec3 from, std::vector<GameObject*>& hits);
    void finish();

    std::vector<Particle> particles_;
    std::vector<bool> burstsFired_;  // this cycle's
    bool playing_ = false, emitting_ = false, everPlayed_ = false, finished_ = false;
    float cycleTime_ = 0;
    float emitCarry_ = 0;
    int count_ = 0;  // mirrors particleCount() for the console
    std::uint32_t rng_ = 1;
    float random01();
    float range(float a, float b) { return a + (b - a) * random01(); }

public:
    static constexpr auto fields = fieldList(
        field("duration", &ParticleSystem::duration), field("looping", &ParticleSystem::looping),
        field("playOnAwake", &ParticleSystem::playOnAwake), field("stopAction", &ParticleSystem::stopAction),
        field("simulationSpace", &ParticleSystem::simulationSpace), field("useUnscaledTime", &ParticleSystem::useUnscaledTime),
        field("maxParticles", &ParticleSystem::maxParticles), field("startLifetimeMin", &ParticleSystem::startLifetimeMin),
        field("startLifetimeMax", &ParticleSystem::startLifetimeMax), field("startSpeedMin", &ParticleSystem::startSpeedMin),
        field("startSpeedMax", &ParticleSystem::startSpeedMax), field("startSizeMin", &ParticleSystem::startSizeMin),
        field("startSizeMax", &ParticleSystem::startSizeMax), field("startColor", &ParticleSystem::startColor),
        field("gravityModifier", &ParticleSystem::gravityModifier), field("rateOverTime", &ParticleSystem::rateOverTime),
        field("coneAngle", &ParticleSystem::coneAngle), field("radius", &ParticleSystem::radius),
        field("collision", &ParticleSystem::collision), field("lifetimeLoss", &ParticleSystem::lifetimeLoss),
        field("particleCount", &ParticleSystem::count_), operation("play", &ParticleSystem::play),
        operation("stop", &ParticleSystem::stop), operation("clear", &ParticleSystem::clear));
};

}  // namespace gearbrawl::engine
