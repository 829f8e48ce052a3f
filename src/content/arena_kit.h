// What every arena is built from: its look (sky, light, fog), its set (floor, walls and props,
// built under a root so the arena choice can show it as a preview), and the match objects.
#pragma once
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace gearbrawl::content {

// The sky, light and air of an arena.
struct ArenaLook {
    std::shared_ptr<engine::Material> sky;
    engine::Color ambient;
    bool fog = false;
    engine::Color fogColour;
    float fogDensity = 0;
    engine::Vec3 sunEuler;  // degrees
    engine::Color sunColour;
    float sunIntensity = 1;
    float shadowRadius = 30;  // one shadow map over this circle round the middle
};

// Hands out one mesh for every set of equal mesh data, so props built from fresh primitives
// still share a mesh and are drawn together as instances.
class MeshShelf {
public:
    std::shared_ptr<engine::Mesh> shared(std::shared_ptr<engine::Mesh> mesh);
    std::size_t size() const { return meshes_.size(); }

private:
    std::vector<std::pair<std::size_t, std::shared_ptr<engine::Mesh>>> meshes_;  // (data hash, mesh)
};

// Builds an arena's set: everything under `root` (nullptr: scene roots). Without colliders the
// set is only looked at (the arena choice's preview); with them it is the arena to fight in.
struct ArenaKit {
    engine::Scene& scene;
    engine::GameObject* root = nullptr;
    bool colliders = true;
    std::shared_ptr<MeshShelf> shelf = std::make_shared<MeshShelf>();  // shared by the kit's copies

    // A solid (or, in a preview, only drawn) object: the unit mesh scaled to `size`, with a box
    // collider of the same size, tagged "Hitable" unless told otherwise.
    engine::GameObject& solid(std::string name, std::shared_ptr<engine::Mesh> mesh,
                              std::shared_ptr<engine::Material> material, engine::Vec3 position,
                              engine::Vec3 size, float heading = 0, bool hitable = true,
                              engine::GameObject* parent = nullptr);
    // The same with the hull round the mesh as the collider (round tanks, rocks): it fits where a
    // box would stand out, and sweeps and contacts meet a hull far more cheaply than triangles.
    engine::GameObject& solidMesh(std::string name, std::shared_ptr<engine::Mesh> mesh,
                                  std::shared_ptr<engine::Material> material, engine::Vec3 position,
                                  engine::Vec3 size, float heading = 0, engine::GameObject* parent = nullptr);
    // Drawn only, in its parent's space.
    engine::GameObject& decor(engine::GameObject& parent, std::string name,
                              std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                              engine::Vec3 localPosition, engine::Vec3 localScale, engine::Vec3 euler = {});
    // Drawn only, placed in the world.
    engine::GameObject& scenery(std::string name, std::shared_ptr<engine::Mesh> mesh,
                                std::shared_ptr<engine::Material> material, engine::Vec3 position,
                                engine::Vec3 scale, engine::Vec3 euler = {});
    // An empty group (under the root).
    engine::GameObject& group(std::string name, engine::Vec3 position = {});
    // The floor: a box whose top is at height 0, solid in the arena.
    engine::GameObject& floor(std::string name, std::shared_ptr<engine::Mesh> mesh,
                              std::shared_ptr<engine::Material> material, engine::Vec3 size);
};

// A lit material with a repeating texture and a gloss.
std::shared_ptr<engine::Material> tiled(engine::Color colour, std::shared_ptr<engine::Texture> texture,
                                        engine::Vec2 tiling, float gloss);
// A gradient sky named after its arena: top, horizon and below-horizon colours.
std::shared_ptr<engine::Material> gradientSky(engine::Engine& engine, std::string name, engine::Color top,
                                              engine::Color horizon, engine::Color ground, float sunSize = 1);

// Applies the look to the scene: sky, ambient light, fog and the shadow area.
void applyLook(engine::Scene& scene, const ArenaLook& look);
// The sun of the look, under `parent`.
engine::GameObject& addSun(engine::Scene& scene, const ArenaLook& look, engine::GameObject* parent = nullptr);

// Gives every object in the scene that draws a shape another already has that one's mesh.
void shareMeshes(engine::Scene& scene);

// The match objects: "RespawnPoints" with its points, both robots at the first two points facing
// the middle, the HUD with its respawn cameras overlooking the arena, and "Gamemode Control".
// A respawned robot keeps its template's heading (Player 1 +z, Player 2 -z), so every point must
// leave open floor along z both ways.
void placeMatch(engine::Scene& scene, std::span<const engine::Vec3> spawns, engine::Vec3 overviewFrom,
                engine::Vec3 overviewAt);

}  // namespace gearbrawl::content
