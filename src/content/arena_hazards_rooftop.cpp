// Rooftop Rumble's hazards: needle plates in the roof, steam vents that hiss before they blow, and
// skylights a robot crashes through to the street far below.
#include "content/arena_hazards.h"
#include "content/hazard_tuning.h"
#include "content/trap_kit.h"
#include "engine/render/renderer.h"

namespace gearbrawl::content {

using engine::Color;
using engine::Vec3;
namespace ht = hazardTuning;

namespace {

// Against the parapets, so the floor's one box keeps the whole middle of the roof (joins between the
// boxes round a hole run right across the floor, and wheels at speed feel them).
const FloorHole skylights[] = {{{9, 23.75f}, {ht::pitSize, ht::pitSize}}, {{-9, -23.75f}, {ht::pitSize, ht::pitSize}}};

// A glass roof light in a steel frame, lit from the room below; nothing holds a robot's weight.
void dressSkylight(TrapKit& traps, const FloorHole& h, int n) {
    ArenaKit& k = traps.kit;
    auto frame = engine::Material::lit(Color{0.25f, 0.27f, 0.3f, 1});
    auto glass = engine::Material::unlit(Color{0.55f, 0.75f, 0.85f, 1});
    auto lit = engine::Material::unlit(Color{1.0f, 0.86f, 0.55f, 1});
    auto cube = engine::Mesh::cube();
    engine::GameObject& light = k.group("Skylight " + std::to_string(n), {h.centre.x, 0, h.centre.y});
    k.decor(light, "Glow", cube, lit, {0, 0.02f, 0}, {h.size.x, 0.02f, h.size.y});
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            k.decor(light, "Pane", cube, glass, {(i - 0.5f) * h.size.x * 0.5f, 0.04f, (j - 0.5f) * h.size.y * 0.5f},
                    {h.size.x * 0.42f, 0.02f, h.size.y * 0.42f});
    for (float s : {-0.5f, 0.5f}) {
        k.decor(light, "Frame", cube, frame, {s * h.size.x, 0.12f, 0}, {0.25f, 0.24f, h.size.y + 0.25f});
        k.decor(light, "Frame", cube, frame, {0, 0.12f, s * h.size.y}, {h.size.x + 0.25f, 0.24f, 0.25f});
    }
}

}  // namespace

void placeRooftopHazards(ArenaKit& kit) {
    TrapKit traps(kit);
    traps.cutFloor("Roof", skylights);
    int n = 0;
    for (const FloorHole& h : skylights) {
        dressSkylight(traps, h, ++n);
        traps.fallEdge("Skylight Edge " + std::to_string(n), h);
    }
    traps.killVolume("Street Below", {0, ht::killTop - ht::killDepth * 0.5f, 0},
                     {ht::killReach * 2, ht::killDepth, ht::killReach * 2});

    traps.needleTrap("Needle Trap 1", {-15, 0, -7}, ht::needleSize, ht::needlePhase, ht::needleDamage);
    traps.needleTrap("Needle Trap 2", {15, 0, 7}, ht::needleSize, ht::needlePhase, ht::needleDamage);
    traps.needleTrap("Needle Trap 3", {0, 0, -20.5f}, ht::needleSize, ht::needlePhaseSlow, ht::needleDamage);
    traps.needleTrap("Needle Trap 4", {0, 0, 20.5f}, ht::needleSize, ht::needlePhaseSlow, ht::needleDamage);

    const JetLook steam{.core = Color{0.95f, 0.95f, 0.97f, 0.7f}, .tail = Color{1, 1, 1, 0}, .length = 4.5f,
                        .width = 1.8f, .size = 1.3f, .pitch = 1.3f, .additive = false};
    const Vec3 up{-90, 0, 0};
    int v = 0;
    for (Vec3 at : {Vec3{-14, 0, -14}, Vec3{14, 0, 14}}) {
        engine::GameObject& vent = traps.firePipe("Steam Vent " + std::to_string(++v), at + Vec3{0, 0.05f, 0}, up,
                                                  steam, ht::burstMinPause, ht::burstMaxPause, ht::burstDamage);
        kit.decor(vent, "Grate", engine::Mesh::cube(), engine::Material::lit(Color{0.3f, 0.31f, 0.33f, 1}),
                  {0, 0, 0}, {2.2f, 2.2f, 0.1f});
    }
}

}  // namespace gearbrawl::content
