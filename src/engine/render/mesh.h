// Meshes: vertex positions, normals, texture coordinates, colours and triangles, built from
// procedural primitives or at run time. CPU data only; the renderer uploads on version change.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace gearbrawl::engine {

struct Bounds {
    Vec3 center, extents;  // extents: half size
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
};

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string meshName) : name(std::move(meshName)) {}

    // Run-time building, in this order: clear, vertices, texture coordinates, triangles.
    // Texture coordinates, normals and colours that do not match the vertex count are refused
    // with a warning; triangles whose indices are out of range are refused with an error.
    void clear();
    void setVertices(std::vector<Vec3> vertices);
    bool setUVs(std::vector<Vec2> uvs);
    bool setNormals(std::vector<Vec3> normals);
    bool setColors(std::vector<Color> colors);
    bool setTriangles(std::vector<int> triangles);
    // Smooth normals from the triangles (area weighted).
    void recalculateNormals();
    void recalculateBounds();

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const std::vector<Vec2>& uv() const { return uvs_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<int>& triangles() const { return triangles_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    const Bounds& bounds() const { return bounds_; }
    // Counts every change; the renderer and mesh colliders re-read the data when it moves.
    std::uint64_t version() const { return version_; }

    std::string name;

    // --- procedural primitives (unit size, centred on the origin, outward normals, UVs 0..1) ---
    static std::shared_ptr<Mesh> cube();                         // 1 x 1 x 1, each face its own UV square
    static std::shared_ptr<Mesh> box(Vec3 size);
    static std::shared_ptr<Mesh> sphere(int segments = 24, int rings = 16);  // diameter 1
    static std::shared_ptr<Mesh> cylinder(int segments = 24);    // diameter 1, height 2 (y -1 ... 1)
    static std::shared_ptr<Mesh> plane(int subdivisions = 10);   // 10 x 10 in x-z, facing +y
    static std::shared_ptr<Mesh> quad();                         // 1 x 1 in x-y, facing -z (toward a default camera)
    static std::shared_ptr<Mesh> capsule(int segments = 16);     // diameter 1, height 2
    static std::shared_ptr<Mesh> cone(int segments = 24);        // base diameter 1 at y 0, tip at y 1

    // Appends another mesh transformed by a matrix (static batching of level geometry).
    void append(const Mesh& other, const Mat4& transform, Color tint = Color::white());

private:
    void touch() { ++version_; }
    std::vector<Vec3> vertices_, normals_;
    std::vector<Vec2> uvs_;
    std::vector<Color> colors_;
    std::vector<int> triangles_;
    Bounds bounds_;
    std::uint64_t version_ = 1;
};

}  // namespace gearbrawl::engine
