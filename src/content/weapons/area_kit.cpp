// The area weapons' template building blocks.
#include "content/weapons/area_kit.h"

#include "engine/audio/audio.h"

namespace gearbrawl::content::weapons::kit {

using engine::GameObject;

// Leaves naming, parenting and placing to child(), then adds what makes the node visible. The
// returned reference lets callers adjust it further, as the boost does to stop its flame cones
// casting shadows.
GameObject& part(GameObject& parent, std::string name, std::shared_ptr<engine::Mesh> mesh,
                 std::shared_ptr<engine::Material> material, engine::Vec3 position, engine::Vec3 scale,
                 engine::Vec3 euler) {
    GameObject& o = child(parent, std::move(name), position, euler);
    o.setLocalScale(scale);
    o.addComponent<engine::MeshFilter>().mesh = std::move(mesh);
    o.addComponent<engine::MeshRenderer>(std::move(material));
    return o;
}

GameObject& child(GameObject& parent, std::string name, engine::Vec3 position, engine::Vec3 euler) {
    auto o = GameObject::createTemplate(std::move(name));
    // Parented before the pose is written, so the given position and angles are the last word on
    // where the child sits.
    o->setParent(&parent, false);
    o->setLocalPosition(position);
    o->setLocalEulerAngles(euler);
    return *o;
}

// Callers hand one returned material to several parts, so a later change to it shows on all of
// them.
std::shared_ptr<engine::Material> metal(engine::Color colour, float gloss, std::shared_ptr<engine::Texture> texture) {
    auto m = engine::Material::lit(colour, std::move(texture));
    m->setFloat("_Glossiness", gloss);
    return m;
}

std::shared_ptr<engine::Material> glow(engine::Color colour) { return engine::Material::unlit(colour); }

// The path alone is the key: `make` runs only on a miss, and two makers sharing a path would both
// get the first one's mesh. The dropped strip and the dropper's loaded spikes share one mesh this
// way.
std::shared_ptr<engine::Mesh> cachedMesh(engine::Engine& engine, const std::string& path,
                                         std::shared_ptr<engine::Mesh> (*make)()) {
    if (auto mesh = engine.resources().find<engine::Mesh>(path)) return mesh;
    auto mesh = make();
    mesh->name = path;
    engine.resources().add(path, mesh);
    return mesh;
}

engine::ParticleSystem& addEmitter(GameObject& object, const Emitter& e) {
    auto& ps = object.addComponent<engine::ParticleSystem>();
    ps.rateOverTime = e.rate;
    // Zero leaves the burst list untouched. The glue splash sets 40 with a rate of 0, so all its
    // blobs come from this one entry.
    if (e.burst > 0) ps.bursts = {{0, e.burst}};
    ps.duration = e.duration;
    ps.looping = e.looping;
    ps.playOnAwake = e.playOnAwake;
    ps.shape = engine::EmitterShape::cone;
    ps.coneAngle = e.coneAngle;
    ps.radius = e.radius;
    ps.startSpeedMin = e.speedMin;
    ps.startSpeedMax = e.speedMax;
    ps.startLifetimeMin = e.lifeMin;
    ps.startLifetimeMax = e.lifeMax;
    ps.startSizeMin = e.sizeMin;
    ps.startSizeMax = e.sizeMax;
    ps.drag = e.drag;
    ps.gravityModifier = e.gravity;
    ps.startColor = e.colour;
    ps.colorOverLife = e.fade;
    ps.sizeOverLife = e.grow;
    ps.additive = e.additive;
    ps.maxParticles = e.maxParticles;
    // World space leaves emitted dots behind as the robot drives on, instead of dragging them
    // along with the emitter.
    ps.simulationSpace = engine::SimulationSpace::world;
    return ps;
}

engine::AudioSource& addSource(GameObject& object) {
    auto& source = object.addComponent<engine::AudioSource>();
    // The looping roars in area.cpp set this same blend by hand, so change them together.
    source.spatialBlend = 0.5f;
    return source;
}

}  // namespace gearbrawl::content::weapons::kit
