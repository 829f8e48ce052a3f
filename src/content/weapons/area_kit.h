// Building blocks of the area weapons' templates: parts with a mesh and material, empty children,
// materials and particle emitters, each made in one call.
#pragma once
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/particles/particles.h"
#include "engine/render/renderer.h"

namespace gearbrawl::content::weapons::kit {

// A drawn part under `parent`, at a local position, scale and Euler rotation (degrees).
engine::GameObject& part(engine::GameObject& parent, std::string name, std::shared_ptr<engine::Mesh> mesh,
                         std::shared_ptr<engine::Material> material, engine::Vec3 position, engine::Vec3 scale,
                         engine::Vec3 euler = {});
// An empty child (an anchor, an emitter's place).
engine::GameObject& child(engine::GameObject& parent, std::string name, engine::Vec3 position = {},
                          engine::Vec3 euler = {});

std::shared_ptr<engine::Material> metal(engine::Color colour, float gloss,
                                        std::shared_ptr<engine::Texture> texture = nullptr);
// Unlit and bright: pilot lights, glowing nozzles.
std::shared_ptr<engine::Material> glow(engine::Color colour);

// A mesh made once per engine and kept in the resources under `path`.
std::shared_ptr<engine::Mesh> cachedMesh(engine::Engine& engine, const std::string& path,
                                         std::shared_ptr<engine::Mesh> (*make)());

// A world-space emitter of soft additive or blended dots, not playing on its own unless asked.
struct Emitter {
    float rate = 0;
    int burst = 0;
    float duration = 1;
    bool looping = true;
    bool playOnAwake = false;
    float coneAngle = 20, radius = 0.05f;
    float speedMin = 1, speedMax = 1, lifeMin = 0.5f, lifeMax = 0.5f, sizeMin = 0.2f, sizeMax = 0.2f;
    float drag = 0, gravity = 0;
    engine::Color colour = engine::Color::white();
    engine::OverLife<engine::Color> fade{engine::Color::white(), engine::Color{1, 1, 1, 0}};
    engine::OverLife<float> grow{1, 1};
    bool additive = true;
    int maxParticles = 200;
};
engine::ParticleSystem& addEmitter(engine::GameObject& object, const Emitter& e);

// The audio source every weapon root plays its one-shots on: heard around its robot.
engine::AudioSource& addSource(engine::GameObject& object);

}  // namespace gearbrawl::content::weapons::kit
