#pragma once
// Triangle meshes as the renderer draws them: positions, normals, per-vertex colours and
// indices (three per triangle, counter-clockwise seen from outside), with their bounds.
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned box; empty until a point is added.
struct Bounds {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};

    static Bounds FromMinMax(const glm::vec3& lo, const glm::vec3& hi) { return {lo, hi}; }
    bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    glm::vec3 Center() const { return IsEmpty() ? glm::vec3(0) : (min + max) * 0.5f; }
    glm::vec3 Size() const { return IsEmpty() ? glm::vec3(0) : max - min; }
    glm::vec3 Extents() const { return Size() * 0.5f; }
    void Encapsulate(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Encapsulate(const Bounds& b) {
        if (b.IsEmpty()) return;
        Encapsulate(b.min);
        Encapsulate(b.max);
    }
    bool Contains(const glm::vec3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y &&
               p.z <= max.z;
    }
    // The bounds of this box's eight corners moved by `m`.
    Bounds Transformed(const glm::mat4& m) const;
};

struct Mesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;          // unit length, one per vertex
    std::vector<glm::vec4> colors;           // linear RGBA, one per vertex
    // One per vertex: the mean of the normals of every vertex at the same place, so a hull
    // pushed out along them stays closed at hard edges (the outline pass uses it).
    std::vector<glm::vec3> outlineNormals;
    std::vector<std::uint32_t> indices;
    Bounds bounds;

    int VertexCount() const { return static_cast<int>(positions.size()); }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    bool Empty() const { return indices.empty(); }

    // Adds `other` moved by `m` (normals by its inverse transpose), keeping its colours.
    void Append(const Mesh& other, const glm::mat4& m);
    // Recomputes `bounds` and `outlineNormals` from the vertices.
    void Finish();
};

// The mesh's distinct vertex positions (points that coincide within `tolerance` count once),
// in first-seen order: the point cloud a convex hull is built from.
std::vector<glm::vec3> VertexPositions(const Mesh& mesh, float tolerance = 1e-5f);

}  // namespace engine
