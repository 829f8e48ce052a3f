// Oil Slick's hazards: gas flares that roar up from the deck, spike strips welded across the
// lanes, and open hatches straight down to the sea under the platform.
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

// Off the lines from the spawn points to the middle: a robot coming back is not driven straight in.
const FloorHole hatches[] = {{{-9, -17}, {ht::pitSize, ht::pitSize}}, {{9, 17}, {ht::pitSize, ht::pitSize}}};

// A square shaft into the dark with a striped coaming and its lid thrown open.
void dressHatch(TrapKit& traps, const FloorHole& h, int n, bool lidNorth) {
    ArenaKit& k = traps.kit;
    auto& e = k.scene.engine();
    auto cube = engine::Mesh::cube();
    auto dark = engine::Material::unlit(Color{0.02f, 0.03f, 0.05f, 1});
    auto stripes = tiled(Color::white(), textures::hazardStripes(e), {3, 1}, 0.25f);
    auto lid = tiled(Color{0.8f, 0.8f, 0.8f, 1}, textures::treadPlate(e), {1, 1}, 0.4f);
    engine::GameObject& hatch = k.group("Hatch " + std::to_string(n), {h.centre.x, 0, h.centre.y});
    k.decor(hatch, "Shaft", cube, dark, {0, 0.02f, 0}, {h.size.x, 0.02f, h.size.y});
    for (float s : {-0.5f, 0.5f}) {
        k.decor(hatch, "Coaming", cube, stripes, {s * h.size.x, 0.1f, 0}, {0.3f, 0.2f, h.size.y + 0.3f});
        k.decor(hatch, "Coaming", cube, stripes, {0, 0.1f, s * h.size.y}, {h.size.x + 0.3f, 0.2f, 0.3f});
    }
    const float side = lidNorth ? 1.0f : -1.0f;
    k.decor(hatch, "Lid", cube, lid, {0, h.size.y * 0.5f, side * (h.size.y * 0.5f + 0.2f)}, {h.size.x, h.size.y, 0.12f},
            {side * -10, 0, 0});
}

}  // namespace

void placeOilSlickHazards(ArenaKit& kit) {
    TrapKit traps(kit);
    traps.cutFloor("Deck", hatches);
    int n = 0;
    for (const FloorHole& h : hatches) {
        dressHatch(traps, h, ++n, h.centre.y < 0);
        traps.fallEdge("Hatch Edge " + std::to_string(n), h);
    }
    traps.killVolume("Sea", {0, ht::killTop - ht::killDepth * 0.5f, 0},
                     {ht::killReach * 2, ht::killDepth, ht::killReach * 2});

    const JetLook gas{.core = Color{1.0f, 0.75f, 0.3f, 1}, .tail = Color{0.7f, 0.12f, 0.04f, 0}, .length = 5,
                      .width = 1.8f, .size = 1.4f, .pitch = 0.9f};
    const Vec3 up{-90, 0, 0};
    int f = 0;
    for (Vec3 at : {Vec3{-10, 0, -12}, Vec3{10, 0, 12}, Vec3{0, 0, -20}}) {
        engine::GameObject& flare = traps.firePipe("Gas Flare " + std::to_string(++f), at + Vec3{0, 0.4f, 0}, up, gas,
                                                   ht::burstMinPause, ht::burstMaxPause, ht::burstDamage);
        kit.decor(flare, "Riser", engine::Mesh::cylinder(14), engine::Material::lit(Color{0.55f, 0.2f, 0.12f, 1}),
                  {0, 0, -0.2f}, {0.9f, 0.2f, 0.9f}, {90, 0, 0});
    }

    traps.spikeBed("Deck Spikes 1", {-2, 0, -9.5f}, {5, 1.4f}, 0, ht::spikeHit, ht::spikeStay);
    traps.spikeBed("Deck Spikes 2", {2, 0, 9.5f}, {5, 1.4f}, 0, ht::spikeHit, ht::spikeStay);
}

}  // namespace gearbrawl::content
