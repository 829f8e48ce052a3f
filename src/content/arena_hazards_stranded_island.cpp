// Stranded Island's hazards: beds of sea urchins on the beach, a lava vent that spits when the
// volcano rumbles, quicksand that swallows a robot whole, and the sea all round.
#include "content/arena_hazards.h"
#include "content/hazard_tuning.h"
#include "content/trap_kit.h"
#include "content/arena_textures.h"
#include "content/textures.h"
#include "engine/render/renderer.h"

namespace gearbrawl::content {

using engine::Color;
using engine::Vec3;
namespace ht = hazardTuning;

namespace {

const FloorHole quicksand[] = {{{-2, -16}, {ht::pitSize, ht::pitSize}}, {{1.5f, 9.5f}, {ht::pitSize, ht::pitSize}}};

// Dark, wet sand that sags in the middle, with a ring of rippled sand round it.
void dressQuicksand(TrapKit& traps, const FloorHole& h, int n) {
    ArenaKit& k = traps.kit;
    auto& e = k.scene.engine();
    auto disc = engine::Mesh::cylinder(28);
    auto wet = tiled(Color{0.45f, 0.36f, 0.24f, 1}, textures::sand(e), {2, 2}, 0.55f);
    auto rim = tiled(Color{0.7f, 0.6f, 0.44f, 1}, textures::sand(e), {2, 2}, 0.2f);
    engine::GameObject& pool = k.group("Quicksand " + std::to_string(n), {h.centre.x, 0, h.centre.y});
    k.decor(pool, "Ripples", disc, rim, {0, 0.01f, 0}, {h.size.x * 1.25f, 0.01f, h.size.y * 1.25f});
    k.decor(pool, "Sand", disc, wet, {0, 0.02f, 0}, {h.size.x * 1.05f, 0.01f, h.size.y * 1.05f});
}

}  // namespace

void placeStrandedIslandHazards(ArenaKit& kit) {
    TrapKit traps(kit);
    traps.cutFloor("Beach", quicksand);
    int n = 0;
    for (const FloorHole& h : quicksand) {
        dressQuicksand(traps, h, ++n);
        traps.fallEdge("Quicksand Edge " + std::to_string(n), h);
    }
    // The sea: from just under its surface down, everywhere round the island.
    traps.killVolume("Sea", {0, -0.6f - ht::killDepth * 0.5f, 0}, {ht::killReach * 2, ht::killDepth, ht::killReach * 2});

    traps.spikeBed("Sea Urchins 1", {6, 0, -8}, {2.4f, 2.4f}, 20, ht::spikeHit, ht::spikeStay, true);
    traps.spikeBed("Sea Urchins 2", {-6, 0, 8}, {2.4f, 2.4f}, -35, ht::spikeHit, ht::spikeStay, true);
    traps.spikeBed("Sea Urchins 3", {14, 0, -7.5f}, {2.4f, 2.4f}, 60, ht::spikeHit, ht::spikeStay, true);

    const JetLook lava{.core = Color{1.0f, 0.45f, 0.1f, 1}, .tail = Color{0.25f, 0.05f, 0.02f, 0}, .length = 4.5f,
                       .width = 2.0f, .size = 1.2f, .pitch = 0.6f};
    engine::GameObject& vent = traps.firePipe("Lava Vent", {-8.5f, 0.5f, 0.5f}, {-90, 0, 0}, lava, ht::burstMinPause,
                                              ht::burstMaxPause, ht::lavaDamage);
    auto rock = tiled(Color{0.35f, 0.3f, 0.28f, 1}, textures::rock(kit.scene.engine()), {2, 1}, 0.1f);
    kit.decor(vent, "Cone", engine::Mesh::cone(12), rock, {0, 0, -0.5f}, {3.2f, 0.9f, 3.2f}, {90, 0, 0});
    kit.decor(vent, "Crater", engine::Mesh::cylinder(12), engine::Material::unlit(Color{1.0f, 0.35f, 0.05f, 1}),
              {0, 0, 0.05f}, {1.1f, 0.05f, 1.1f}, {90, 0, 0});
}

}  // namespace gearbrawl::content
