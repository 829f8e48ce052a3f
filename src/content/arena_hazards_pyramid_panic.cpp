// Pyramid Panic's hazards: needle tiles in the sand, flame jets out of the walls, and spike pits
// whose spikes wait at the bottom of a drop.
#include "content/arena_hazards.h"
#include "content/hazard_tuning.h"
#include "content/trap_kit.h"
#include "content/textures.h"
#include "engine/render/renderer.h"

namespace gearbrawl::content {

using engine::Color;
using engine::Vec3;
namespace ht = hazardTuning;

namespace {

const FloorHole pits[] = {{{3, 21}, {ht::pitSize, ht::pitSize}}, {{0, -23.5f}, {ht::pitSize, ht::pitSize}}};

// A black drop with a stone kerb, spikes along its rim pointing in.
void dressPit(TrapKit& traps, const FloorHole& h, int n) {
    ArenaKit& k = traps.kit;
    auto cube = engine::Mesh::cube();
    auto dark = engine::Material::unlit(Color{0.03f, 0.02f, 0.02f, 1});
    auto kerb = tiled(Color{0.85f, 0.72f, 0.5f, 1}, textures::concrete(k.scene.engine()), {2, 1}, 0.1f);
    engine::GameObject& pit = k.group("Spike Pit " + std::to_string(n), {h.centre.x, 0, h.centre.y});
    k.decor(pit, "Drop", cube, dark, {0, 0.02f, 0}, {h.size.x, 0.02f, h.size.y});
    for (float s : {-0.5f, 0.5f}) {
        k.decor(pit, "Kerb", cube, kerb, {s * h.size.x, 0.15f, 0}, {0.4f, 0.3f, h.size.y + 0.4f});
        k.decor(pit, "Kerb", cube, kerb, {0, 0.15f, s * h.size.y}, {h.size.x + 0.4f, 0.3f, 0.4f});
    }
}

}  // namespace

void placePyramidPanicHazards(ArenaKit& kit) {
    TrapKit traps(kit);
    traps.cutFloor("Sand", pits);
    int n = 0;
    for (const FloorHole& h : pits) {
        dressPit(traps, h, ++n);
        traps.fallEdge("Spike Pit Edge " + std::to_string(n), h);
        // The spikes at the bottom: the pit's kill volume, and a bed round the rim that bites on the way in.
        traps.killVolume("Spike Pit Floor " + std::to_string(n), {h.centre.x, -2.5f, h.centre.y},
                         {h.size.x, 2, h.size.y});
        traps.spikeBed("Rim Spikes " + std::to_string(n), {h.centre.x, 0, h.centre.y + h.size.y * 0.5f + 0.75f},
                       {h.size.x, 1.0f}, 0, ht::spikeHit, ht::spikeStay);
    }
    traps.killVolume("Catacombs", {0, ht::killTop - ht::killDepth * 0.5f, 0},
                     {ht::killReach * 2, ht::killDepth, ht::killReach * 2});

    const Vec3 tiles[] = {{-18.2f, 0, 0}, {18.2f, 0, 0}, {13, 0, -12.5f}, {-13, 0, 12.5f}};
    for (int t = 0; t < 4; ++t)
        traps.needleTrap("Needle Tile " + std::to_string(t + 1), tiles[t], 2.5f,
                         t % 2 ? ht::needlePhaseSlow : ht::needlePhase, ht::needleDamage);

    const JetLook flame{.core = Color{1.0f, 0.68f, 0.25f, 1}, .tail = Color{0.6f, 0.12f, 0.04f, 0}, .length = 5,
                        .width = 1.4f, .size = 1.0f, .pitch = 1.0f};
    struct Jet {
        Vec3 at;
        float heading;  // the way the flames go
    } jets[] = {{{27.4f, 0.7f, -20}, -90}, {{-27.4f, 0.7f, 20}, 90}, {{10, 0.7f, 27.4f}, 180}, {{-10, 0.7f, -27.4f}, 0}};
    int j = 0;
    for (const Jet& jet : jets) {
        engine::GameObject& pipe = traps.firePipe("Flame Jet " + std::to_string(++j), jet.at, {0, jet.heading, 0},
                                                  flame, ht::burstMinPause, ht::burstMaxPause, ht::burstDamage);
        kit.decor(pipe, "Mask", engine::Mesh::cube(), engine::Material::lit(Color{0.75f, 0.58f, 0.25f, 1}),
                  {0, 0.2f, -0.1f}, {1.3f, 1.5f, 0.2f});
    }
}

}  // namespace gearbrawl::content
