// Each arena's mood: its sky, light and air, and the lights and landmarks that set it: neon over
// a roof at dusk, floodlit steel at night, a tomb lit by torches, a volcano smoking beyond the surf.
#include <string>

#include "content/arena_kit.h"
#include "content/arenas.h"
#include "engine/core/engine.h"
#include "engine/particles/particles.h"
#include "engine/render/renderer.h"

namespace gearbrawl::content {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

GameObject& pointLight(engine::Scene& scene, GameObject* parent, std::string name, Vec3 at, Color colour,
                       float range, float intensity) {
    GameObject& o = scene.createObject(std::move(name), parent);
    o.setPosition(at);
    auto& light = o.addComponent<engine::Light>();
    light.type = engine::LightType::point;
    light.color = colour;
    light.range = range;
    light.intensity = intensity;
    return o;
}

// A flame of additive particles rising from `o`, with its flicker of light.
void flame(GameObject& o, float size, int count) {
    auto& fire = o.addComponent<engine::ParticleSystem>();
    fire.rateOverTime = static_cast<float>(count) * 0.6f;
    fire.coneAngle = 10;
    fire.radius = size * 0.25f;
    fire.startSpeedMin = 0.8f;
    fire.startSpeedMax = 1.6f;
    fire.startLifetimeMin = 0.35f;
    fire.startLifetimeMax = 0.7f;
    fire.startSizeMin = size * 0.5f;
    fire.startSizeMax = size;
    fire.startColor = Color{1.0f, 0.62f, 0.22f, 1};
    fire.colorOverLife = {Color::white(), Color{0.7f, 0.18f, 0.04f, 0}};
    fire.sizeOverLife = {1.0f, 0.3f};
    fire.additive = true;
    fire.maxParticles = count;
}

}  // namespace

ArenaLook rooftopLook(engine::Engine& e) {
    ArenaLook look;
    // Dusk: the last of the sun a hot band on the horizon under a violet sky.
    look.sky = gradientSky(e, "Rooftop Rumble", Color{0.12f, 0.11f, 0.32f, 1}, Color{0.98f, 0.48f, 0.42f, 1},
                           Color{0.16f, 0.12f, 0.22f, 1}, 1.6f);
    look.ambient = Color{0.40f, 0.36f, 0.52f, 1};
    look.fog = true;
    look.fogColour = Color{0.50f, 0.34f, 0.48f, 1};
    look.fogDensity = 0.0105f;
    look.sunEuler = {14, -70, 0};  // low in the west: long shadows across the roof
    look.sunColour = Color{1.0f, 0.58f, 0.46f, 1};
    look.sunIntensity = 0.95f;
    look.shadowRadius = 26 * 1.3f;
    return look;
}

ArenaLook oilSlickLook(engine::Engine& e) {
    ArenaLook look;
    // Night at sea: a cold moon, the refinery's glow low on the horizon.
    look.sky = gradientSky(e, "Oil Slick", Color{0.02f, 0.03f, 0.09f, 1}, Color{0.30f, 0.17f, 0.16f, 1},
                           Color{0.03f, 0.04f, 0.07f, 1}, 0.8f);
    look.ambient = Color{0.26f, 0.28f, 0.38f, 1};
    look.fog = true;
    look.fogColour = Color{0.10f, 0.10f, 0.15f, 1};
    look.fogDensity = 0.011f;
    look.sunEuler = {40, 150, 0};  // moonlight from the south-east
    look.sunColour = Color{0.62f, 0.72f, 1.0f, 1};
    look.sunIntensity = 0.7f;
    look.shadowRadius = 30 * 1.3f;
    return look;
}

ArenaLook pyramidPanicLook(engine::Engine& e) {
    ArenaLook look;
    // A starless night over the desert: what shows the court is its fire.
    look.sky = gradientSky(e, "Pyramid Panic", Color{0.03f, 0.03f, 0.10f, 1}, Color{0.34f, 0.20f, 0.18f, 1},
                           Color{0.08f, 0.06f, 0.05f, 1}, 0.6f);
    look.ambient = Color{0.36f, 0.27f, 0.22f, 1};
    look.fog = true;
    look.fogColour = Color{0.16f, 0.10f, 0.09f, 1};
    look.fogDensity = 0.0095f;
    look.sunEuler = {58, 150, 0};  // a high moon, faint and blue against the torches
    look.sunColour = Color{0.55f, 0.62f, 0.95f, 1};
    look.sunIntensity = 0.55f;
    look.shadowRadius = 28 * 1.3f;
    return look;
}

ArenaLook strandedIslandLook(engine::Engine& e) {
    ArenaLook look;
    // Late afternoon in the tropics: warm sun, a hazy blue over the sea.
    look.sky = gradientSky(e, "Stranded Island", Color{0.10f, 0.38f, 0.84f, 1}, Color{0.90f, 0.90f, 0.86f, 1},
                           Color{0.10f, 0.32f, 0.46f, 1}, 1.3f);
    look.ambient = Color{0.50f, 0.54f, 0.60f, 1};
    look.fog = true;
    look.fogColour = Color{0.76f, 0.86f, 0.93f, 1};
    look.fogDensity = 0.0055f;
    look.sunEuler = {36, -35, 0};
    look.sunColour = Color{1.0f, 0.90f, 0.74f, 1};
    look.sunIntensity = 1.2f;
    look.shadowRadius = 28 * 1.2f;
    return look;
}

// Neon signs on the towers round the roof, each throwing its colour onto the roof's edge.
void dressRooftop(ArenaKit& k) {
    GameObject& signs = k.group("Neon");
    auto board = engine::Mesh::cube();
    struct Sign {
        Vec3 at;
        float heading;
        Vec3 size;
        Color colour;
    } const list[] = {
        {{-12, 5.5f, 29}, 0, {9, 1.4f, 0.2f}, {1.0f, 0.22f, 0.62f, 1}},
        {{14, 7, 29.5f}, 0, {6, 2.2f, 0.2f}, {0.2f, 0.95f, 1.0f, 1}},
        {{29, 4.5f, -6}, 90, {8, 1.2f, 0.2f}, {1.0f, 0.84f, 0.2f, 1}},
        {{-29.5f, 6, 8}, 90, {7, 1.6f, 0.2f}, {0.5f, 1.0f, 0.3f, 1}},
        {{4, 6.5f, -29.5f}, 0, {10, 1.5f, 0.2f}, {1.0f, 0.22f, 0.62f, 1}},
    };
    int n = 0;
    for (const Sign& s : list) {
        GameObject& sign = k.scenery("Neon Sign " + std::to_string(++n), board, engine::Material::unlit(s.colour),
                                     s.at, s.size, {0, s.heading, 0});
        sign.setParent(&signs, true);
        Vec3 inward = Vec3{-s.at.x, 0, -s.at.z}.normalized() * 3.0f;
        pointLight(k.scene, &signs, "Neon Glow " + std::to_string(n), s.at + inward, s.colour, 13, 1.2f);
    }
}

// Floodlights on the pipe bridge over the middle of the deck: steel shines under them.
void dressOilSlick(ArenaKit& k) {
    GameObject& lights = k.group("Floodlights");
    for (float x : {-9.0f, 9.0f})
        pointLight(k.scene, &lights, "Floodlight", {x, 6.5f, 0}, Color{0.80f, 0.90f, 1.0f, 1}, 20, 1.1f);
}

// Torches along the court's walls, their flames the tomb's only warm light besides the braziers.
void dressPyramidPanic(ArenaKit& k) {
    GameObject& torches = k.group("Torches");
    auto stick = engine::Mesh::cylinder(8);
    auto wood = engine::Material::lit(Color{0.30f, 0.20f, 0.12f, 1});
    const float reach = 27.2f, height = 2.9f;
    const Vec3 places[] = {{-14, 0, reach}, {14, 0, reach}, {-14, 0, -reach}, {14, 0, -reach},
                           {reach, 0, -14}, {reach, 0, 14}, {-reach, 0, -14}, {-reach, 0, 14}};
    int n = 0;
    for (Vec3 at : places) {
        GameObject& torch = k.scenery("Torch " + std::to_string(++n), stick, wood, at + Vec3{0, height, 0},
                                      {0.16f, 0.5f, 0.16f});
        torch.setParent(&torches, true);
        GameObject& fire = k.scene.createObject("Torch Flame", &torch);
        fire.setPosition(at + Vec3{0, height + 0.55f, 0});
        fire.setLocalEulerAngles({-90, 0, 0});  // flames go up
        flame(fire, 0.55f, 18);
        Vec3 inward = Vec3{-at.x, 0, -at.z}.normalized() * 1.2f;
        pointLight(k.scene, &torch, "Torch Light", at + inward + Vec3{0, height + 0.6f, 0},
                   Color{1.0f, 0.58f, 0.26f, 1}, 11, 1.25f);
    }
}

// The volcano across the water: a dark cone with a glowing mouth and a plume drifting off it.
void dressStrandedIsland(ArenaKit& k) {
    const Vec3 at{-70, -4, 150};
    auto rock = engine::Material::lit(Color{0.25f, 0.22f, 0.22f, 1});
    k.scenery("Volcano", engine::Mesh::cone(24), rock, at, {110, 46, 110});
    k.scenery("Volcano Mouth", engine::Mesh::cylinder(16), engine::Material::unlit(Color{1.0f, 0.45f, 0.12f, 1}),
              at + Vec3{0, 44.5f, 0}, {9, 0.5f, 9});
    GameObject& plume = k.scene.createObject("Volcano Smoke", k.root);
    plume.setPosition(at + Vec3{0, 46, 0});
    plume.setLocalEulerAngles({-80, 0, 0});
    auto& smoke = plume.addComponent<engine::ParticleSystem>();
    smoke.rateOverTime = 5;
    smoke.coneAngle = 14;
    smoke.radius = 3;
    smoke.startSpeedMin = 2.5f;
    smoke.startSpeedMax = 4;
    smoke.startLifetimeMin = 9;
    smoke.startLifetimeMax = 13;
    smoke.startSizeMin = 8;
    smoke.startSizeMax = 13;
    smoke.startColor = Color{0.42f, 0.40f, 0.40f, 0.7f};
    smoke.colorOverLife = {Color::white(), Color{1, 1, 1, 0}};
    smoke.sizeOverLife = {0.6f, 2.6f};
    smoke.maxParticles = 70;
    smoke.simulationSpace = engine::SimulationSpace::world;
}

}  // namespace gearbrawl::content
