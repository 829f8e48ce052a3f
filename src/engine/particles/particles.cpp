// Particle emission, motion, collisions with the physics world and the billboards they draw as.
#include "engine/particles/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/log.h"
#include "engine/physics/physics.h"

namespace gearbrawl::engine {
namespace {

// The default particle picture: a soft round dot, made once per engine.
std::shared_ptr<Texture> softDot(Engine& engine) {
    // The path is the cache key: the first system without a texture makes the dot, and later ones
    // find it in the engine's resources.
    constexpr const char* path = "Textures/ParticleDot";
    if (auto t = engine.resources().find<Texture>(path)) return t;
    constexpr int n = 32;
    Image img(n, n, 4, Color::clear());
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = clamp01(1 - d);
            // Alpha eases from 1 at the centre to 0 at distance 1, with 0.5 halfway. The corners
            // lie beyond 1 and stay transparent, so no square edge shows.
            img.set(x, y, {1, 1, 1, a * a * (3 - 2 * a)});
        }
    auto t = std::make_shared<Texture>(std::move(img));
    t->name = path;
    engine.resources().add<Texture>(path, t);
    return t;
}

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

// --- the subsystem ---

void Particles::add(ParticleSystem& p) {
    if (std::find(systems_.begin(), systems_.end(), &p) == systems_.end()) systems_.push_back(&p);
}
void Particles::remove(ParticleSystem& p) { systems_.erase(std::remove(systems_.begin(), systems_.end(), &p), systems_.end()); }

void Particles::afterUpdate(float) {
    // Collision reports may create or switch off systems; step only those still registered.
    auto current = systems_;
    for (auto* p : current) {
        // Looks the pointer up before using it: a report from an earlier system may have removed
        // this one, and onDisable and onDestroy both take it off the list.
        if (std::find(systems_.begin(), systems_.end(), p) == systems_.end()) continue;
        const Clock& c = p->clock();
        p->step(p->useUnscaledTime ? c.unscaledDeltaTime() : c.deltaTime());
    }
}

// --- the component ---

ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Component(o),
      BillboardSource(),
      duration(o.duration),
      looping(o.looping),
      playOnAwake(o.playOnAwake),
      stopAction(o.stopAction),
      simulationSpace(o.simulationSpace),
      useUnscaledTime(o.useUnscaledTime),
      maxParticles(o.maxParticles),
      startLifetimeMin(o.startLifetimeMin),
      startLifetimeMax(o.startLifetimeMax),
      startSpeedMin(o.startSpeedMin),
      startSpeedMax(o.startSpeedMax),
      startSizeMin(o.startSizeMin),
      startSizeMax(o.startSizeMax),
      startColor(o.startColor),
      startRotationMax(o.startRotationMax),
      gravityModifier(o.gravityModifier),
      drag(o.drag),
      rateOverTime(o.rateOverTime),
      bursts(o.bursts),
      shape(o.shape),
      coneAngle(o.coneAngle),
      radius(o.radius),
      sizeOverLife(o.sizeOverLife),
      colorOverLife(o.colorOverLife),
      collision(o.collision),
      collisionRadius(o.collisionRadius),
      bounce(o.bounce),
      dampen(o.dampen),
      lifetimeLoss(o.lifetimeLoss),
      collidesWith(o.collidesWith),
      texture(o.texture),
      additive(o.additive) {}

// A xorshift generator. Dropping the low 8 bits of a 32-bit state leaves 24, which a float holds
// exactly, and dividing by 2 to the 24th keeps the result in 0 to just under 1.
float ParticleSystem::random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

void ParticleSystem::awake() {
    // The state must not be 0, because xorshift would then return 0 for good; setting the lowest
    // bit rules that out.
    rng_ = engine().ensureSubsystem<Particles>().newSeed() | 1u;
    if (!texture) texture = softDot(engine());
}

void ParticleSystem::onEnable() {
    engine().ensureSubsystem<Particles>().add(*this);
    engine().ensureSubsystem<RenderSources>().add(static_cast<BillboardSource*>(this));
    if (playOnAwake) play();
}

// Uses subsystem rather than ensureSubsystem, so shutting down does not create a subsystem just to
// leave it.
void ParticleSystem::onDisable() {
    if (auto* p = engine().subsystem<Particles>()) p->remove(*this);
    if (auto* r = engine().subsystem<RenderSources>()) r->remove(static_cast<BillboardSource*>(this));
}

void ParticleSystem::onDestroy() { onDisable(); }

void ParticleSystem::play() {
    // Calling play() while playing does not restart the cycle. burstsFired_ gets one flag per
    // burst here and again when step starts a new cycle.
    if (!playing_) {
        cycleTime_ = 0;
        emitCarry_ = 0;
        burstsFired_.assign(bursts.size(), false);
    }
    playing_ = emitting_ = everPlayed_ = true;
    finished_ = false;
}

// Leaves particles_ alone, so those in the air live out their time in step.
void ParticleSystem::stop() { playing_ = emitting_ = false; }

void ParticleSystem::stopAndClear() {
    stop();
    clear();
}

void ParticleSystem::clear() {
    particles_.clear();
    count_ = 0;
}

// spawn leaves count_ to its callers. Emitting by hand does not set everPlayed_, so on its own it
// does not lead to the stop action.
void ParticleSystem::emit(int count) {
    spawn(count);
    count_ = particleCount();
}

void ParticleSystem::simulate(float seconds) {
    // Whole steps of at most one fixed step keep collisions and bursts as in play.
    while (seconds > 1e-6f) {
        // 0.05 seconds become steps of 0.02, 0.02 and 0.01.
        float dt = std::min(seconds, 0.02f);
        step(dt);
        seconds -= dt;
    }
}

void ParticleSystem::spawn(int count) {
    if (count <= 0) return;
    // With a limit of 100 and 95 alive, a request for 10 spawns 5; the rest are dropped, not
    // postponed.
    int room = std::max(0, maxParticles) - particleCount();
    count = std::min(count, room);
    if (count <= 0) return;
    const GameObject& o = object();
    const bool world = simulationSpace == SimulationSpace::world;
    for (int i = 0; i < count; ++i) {
        Vec3 pos, dir;
        if (shape == EmitterShape::sphere) {
            Vec3 d;
            // Drawing from a cube and rejecting points outside the unit ball keeps directions
            // even, without a bias to the cube's corners. Points near zero are rejected since they
            // cannot be normalized.
            do {
                d = {range(-1, 1), range(-1, 1), range(-1, 1)};
            } while (d.lengthSquared() > 1 || d.lengthSquared() < 1e-6f);
            dir = d.normalized();
            // The cube root spreads positions evenly through the volume: a draw of 0.125 lands at
            // half the radius.
            pos = dir * (radius * std::cbrt(random01()));
        } else {
            // A uniform direction inside the cone around +z, leaving from a disc of `radius`.
            float half = std::clamp(coneAngle, 0.0f, 90.0f) * degToRad;
            // Drawing the cosine evenly, not the angle, gives equal density over the cone's cap.
            // At 90 degrees a draw of 0.5 gives cosine 0.5, which is 60 degrees off the axis.
            float cosT = 1 - random01() * (1 - std::cos(half));
            float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
            float phi = random01() * 2 * std::numbers::pi_v<float>;
            dir = {sinT * std::cos(phi), sinT * std::sin(phi), cosT};
            float r = radius * std::sqrt(random01());
            pos = {r * std::cos(phi), r * std::sin(phi), 0};
        }
        Particle p;
        float speed = range(startSpeedMin, startSpeedMax);
        if (world) {
            p.position = o.transformPoint(pos);
            p.velocity = o.transformDirection(dir) * speed;
        } else {
            p.position = pos;
            p.velocity = dir * speed;
        }
        // The floor keeps the age / lifetime division in collectBillboards away from zero.
        p.lifetime = std::max(1e-3f, range(startLifetimeMin, startLifetimeMax));
        p.size = range(startSizeMin, startSizeMax);
        p.rotation = range(0, startRotationMax);
        p.color = startColor;
        particles_.push_back(p);
    }
}

// Sweeps from the previous position to the new one, so a fast particle does not skip a thin wall.
// The cast needs world space, so local particles are converted there and back.
void ParticleSystem::collide(Particle& p, Vec3 from, std::vector<GameObject*>& hits) {
    auto* physics = engine().subsystem<Physics>();
    if (!physics) return;
    const bool world = simulationSpace == SimulationSpace::world;
    const GameObject& o = object();
    Vec3 a = world ? from : o.transformPoint(from);
    Vec3 b = world ? p.position : o.transformPoint(p.position);
    Vec3 d = b - a;
    float dist = d.length();
    if (dist < 1e-6f) return;
    Vec3 dir = d / dist;
    auto hit = collisionRadius > 0 ? physics->sphereCast(a, collisionRadius, dir, dist, collidesWith)
                                   : physics->raycast(a, dir, dist, collidesWith);
    if (!hit) return;
    GameObject* other = hit->object;
    if (other && std::find(hits.begin(), hits.end(), other) == hits.end()) hits.push_back(other);
    // Rest the particle against the surface and bounce it off.
    Vec3 n = hit->normal.lengthSquared() > 0 ? hit->normal.normalized() : -dir;
    // The small offset along the normal keeps the next cast from starting on the surface itself.
    Vec3 at = a + dir * hit->distance + n * 0.001f;
    Vec3 v = world ? p.velocity : o.transformDirection(p.velocity);
    Vec3 vn = n * dot(v, n);
    Vec3 vt = v - vn;
    // Dampen slows the sliding part and bounce scales the reversed normal part. Velocity (3, -4,
    // 0) on a floor with dampen 0.2 and bounce 0.5 becomes (2.4, 2, 0).
    v = vt * (1 - clamp01(dampen)) - vn * std::max(0.0f, bounce);
    p.position = world ? at : o.inverseTransformPoint(at);
    p.velocity = world ? v : o.inverseTransformDirection(v);
    // A loss of 0.25 on a lifetime of 4 adds 1 second of age. A loss of 1 ends the particle in
    // this step, since step erases after its collisions.
    p.age += clamp01(lifetimeLoss) * p.lifetime;
}

void ParticleSystem::step(float seconds) {
    if (seconds < 0 || !std::isfinite(seconds)) return;
    const bool world = simulationSpace == SimulationSpace::world;
    Vec3 g{0, -9.81f, 0};
    if (auto* physics = engine().subsystem<Physics>()) g = physics->gravity;
    g = g * gravityModifier;
    if (!world) g = object().inverseTransformDirection(g);

    // Move and age the particles already in the air.
    std::vector<GameObject*> hits;
    // Drag 2 over 0.02 s keeps 0.96 of the velocity. The floor at 0 makes strong drag stop a
    // particle instead of reversing it.
    const float keep = std::max(0.0f, 1 - drag * seconds);
    for (auto& p : particles_) {
        p.age += seconds;
        if (p.age >= p.lifetime) continue;
        Vec3 from = p.position;
        p.velocity = (p.velocity + g * seconds) * keep;
        p.position += p.velocity * seconds;
        if (collision) collide(p, from, hits);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    // Emit for this stretch of the cycle: rate over time and any bursts whose time comes.
    if (isEmitting() && seconds > 0) {
        float remaining = seconds;
        // Splits the step at cycle ends. With duration 1, cycleTime_ 0.9 and a step of 0.25, the
        // first pass covers 0.1 and, when looping, the second covers 0.15 of the next cycle.
        for (;;) {
            float cycleLeft = std::max(0.0f, duration - cycleTime_);
            float part = std::min(remaining, cycleLeft);
            bool reachesEnd = part >= cycleLeft;
            float t0 = cycleTime_, t1 = cycleTime_ + part;
            for (std::size_t i = 0; i < bursts.size() && i < burstsFired_.size(); ++i) {
                float bt = bursts[i].time;
                // A burst exactly at t1 is left to the next stretch, except at the cycle's end,
                // where there is none and it fires now.
                if (!burstsFired_[i] && bt >= t0 && (bt < t1 || (reachesEnd && bt <= t1))) {
                    burstsFired_[i] = true;
                    spawn(bursts[i].count);
                }
            }
            // Fractions carry over: a rate of 30 at 0.02 s adds 0.6, so the first step emits none
            // and the second reaches 1.2, emits one and keeps 0.2.
            emitCarry_ += std::max(0.0f, rateOverTime) * part;
            int n = static_cast<int>(emitCarry_);
            emitCarry_ -= static_cast<float>(n);
            spawn(n);
            cycleTime_ = t1;
            remaining -= part;
            if (reachesEnd) {
                // A duration of 0 ends here even when looping, because such a cycle would use up
                // no time and the loop would not end.
                if (!looping || duration <= 0) {
                    playing_ = emitting_ = false;
                    break;
                }
                cycleTime_ = 0;
                burstsFired_.assign(bursts.size(), false);
            }
            if (remaining <= 1e-7f) break;
        }
    }
    count_ = particleCount();

    // One report per colliding object per frame, to every behaviour of the emitter's object.
    if (!hits.empty()) {
        // Reports wait until particles_ is no longer being walked, as a receiver may emit or
        // clear. Each reference is resolved again before a call, since an earlier receiver may
        // have destroyed the object.
        std::vector<ObjectRef> others(hits.begin(), hits.end());
        auto receivers = object().components();
        for (const auto& ref : others)
            for (const auto& b : receivers)
                if (GameObject* other = ref.get(); other && !b->isRemoved()) b->onParticleCollision(*other);
    }

    if (everPlayed_ && !finished_ && !isAlive()) finish();
}

void ParticleSystem::finish() {
    // Set before the action so that it runs once; play() clears it again.
    finished_ = true;
    switch (stopAction) {
        case StopAction::none: break;
        case StopAction::disable: object().setActive(false); break;
        case StopAction::destroyObject:
            if (!object().isBeingRemoved()) scene().destroy(object());
            break;
    }
}

// Appends to out without clearing it. Positions come out in world space for both simulation
// spaces, and texture and blend mode are set even when the system is disabled.
void ParticleSystem::collectBillboards(std::vector<Billboard>& out, std::shared_ptr<Texture>& tex, bool& add) {
    tex = texture;
    add = additive;
    if (!isActiveAndEnabled()) return;
    const bool world = simulationSpace == SimulationSpace::world;
    const GameObject& o = object();
    for (const auto& p : particles_) {
        float t = clamp01(p.age / p.lifetime);
        Billboard b;
        b.position = world ? p.position : o.transformPoint(p.position);
        b.size = p.size * sizeOverLife.at(t);
        b.rotationDegrees = p.rotation;
        b.color = multiply(p.color, colorOverLife.at(t));
        out.push_back(b);
    }
}

}  // namespace gearbrawl::engine
