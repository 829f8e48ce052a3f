// Props built from fresh primitives share one mesh per shape, so they are drawn as instances.
#include <gtest/gtest.h>

#include <set>

#include "content/arena_kit.h"
#include "content/arenas.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"

namespace gearbrawl::content {
namespace {

// The shelf compares mesh contents, not pointers: a second cylinder(16) gives back the first one's
// mesh, while 12 sides give another.
TEST(MeshShelf, EqualMeshDataIsOneMeshAndOtherDataStaysApart) {
    MeshShelf shelf;
    auto a = shelf.shared(engine::Mesh::cylinder(16));
    EXPECT_EQ(shelf.shared(engine::Mesh::cylinder(16)), a);
    EXPECT_NE(shelf.shared(engine::Mesh::cylinder(12)), a);
    // These boxes have the same three side lengths in another order, so matching by size or vertex
    // count alone would wrongly merge them.
    EXPECT_NE(shelf.shared(engine::Mesh::box({1, 2, 1})), shelf.shared(engine::Mesh::box({1, 1, 2})));
    auto moved = engine::Mesh::cylinder(16);
    auto vertices = moved->vertices();
    vertices[0].y += 0.01f;
    moved->setVertices(vertices);
    EXPECT_NE(shelf.shared(moved), a) << "one moved vertex is another shape";
}

TEST(MeshShelf, EveryArenaDrawsEachShapeFromOneMesh) {
    for (auto build : {buildRooftopSet, buildOilSlickSet, buildPyramidPanicSet, buildStrandedIslandSet}) {
        engine::Engine e;
        engine::rendererOf(e);
        ArenaKit kit{e.scene()};
        build(kit);
        shareMeshes(e.scene());
        std::set<const engine::Mesh*> meshes, shapes;
        // A fresh shelf recounts the shapes after sharing. Two equal cylinders left apart would
        // make two meshes but one shape, and the counts would differ.
        MeshShelf check;
        for (auto* f : e.scene().findAllOfType<engine::MeshFilter>(true)) {
            meshes.insert(f->mesh.get());
            shapes.insert(check.shared(f->mesh).get());
        }
        EXPECT_EQ(meshes.size(), shapes.size()) << "two meshes of one shape";
        // Sharing must move collider and filter to the same mesh. A collider's object needs a
        // MeshFilter here, as the result is used unchecked.
        for (auto* c : e.scene().findAllOfType<engine::MeshCollider>(true))
            EXPECT_EQ(c->mesh.get(), c->object().getComponent<engine::MeshFilter>()->mesh.get());
    }
}

}  // namespace
}  // namespace gearbrawl::content
