// Builds the arenas' traps from shared meshes and materials, so every trap of one kind draws in one
// go: needle plates, fire pipes (steam, gas, flame or lava), spike beds, pits cut into the floor
// with their `Fall` edge, and kill volumes.
#pragma once
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "content/arena_kit.h"

namespace gearbrawl::content {

// A rectangle of floor, centre and size in x-z.
struct FloorHole {
    engine::Vec2 centre, size;
};

// How a fire pipe's burst looks and sounds.
struct JetLook {
    engine::Color core, tail;  // the colours at the start and the end of a puff's life
    float length = 4;          // reach of the burst (and of its trigger), units
    float width = 1.6f;
    float size = 1.0f;         // puff size
    float pitch = 1;           // of the burst's sound: high for steam, low for lava
    bool additive = true;      // glowing fire; steam is drawn plain
};

struct TrapParts;

class TrapKit {
public:
    explicit TrapKit(ArenaKit& kit);
    ~TrapKit();

    // A needle plate `size` square at floor level; the needles rise for `speed` s, sink for `speed` s.
    engine::GameObject& needleTrap(std::string name, engine::Vec3 at, float size, float speed, float damage);
    // A pipe bursting along its forward (+z after `euler`) from `at`, pausing min..max-1 whole seconds.
    engine::GameObject& firePipe(std::string name, engine::Vec3 at, engine::Vec3 euler, const JetLook& look,
                                 int minWait, int maxWait, float damage);
    // A bed of spikes under a neutral parent; `urchins` draws sea urchins instead of steel.
    engine::GameObject& spikeBed(std::string name, engine::Vec3 at, engine::Vec2 size, float heading,
                                 float hitDamage, float stayDamage, bool urchins = false);
    // The `Fall` edge over a hole (cut the floor with cutFloor).
    engine::GameObject& fallEdge(std::string name, const FloorHole& hole);
    // A kill volume: a box trigger centred at `at`.
    engine::GameObject& killVolume(std::string name, engine::Vec3 at, engine::Vec3 size);

    // Replaces the floor's box collider with boxes that leave the holes open.
    void cutFloor(std::string_view floorName, std::span<const FloorHole> holes);

    ArenaKit& kit;

private:
    std::unique_ptr<TrapParts> parts_;
    int pipes_ = 0;  // each pipe its own seed
};

}  // namespace gearbrawl::content
