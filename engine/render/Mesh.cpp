/*
 * Joins triangle meshes and works out what is derived from their vertices. Append copies another
 * mesh in under a matrix but leaves `bounds` and `outlineNormals` as they were, so Finish has to
 * run after the last Append. Finish and VertexPositions both find coinciding points by rounding
 * positions to integer grid cells and hashing those.
 */
#include "engine/render/Mesh.h"

#include <cmath>
#include <unordered_map>

namespace engine {
namespace {

struct CellKey {
    long long x, y, z;
    bool operator==(const CellKey&) const = default;
};
struct CellHash {
    std::size_t operator()(const CellKey& k) const {
        std::size_t h = std::hash<long long>()(k.x);
        h = h * 1000003u ^ std::hash<long long>()(k.y);
        h = h * 1000003u ^ std::hash<long long>()(k.z);
        return h;
    }
};
// At a tolerance of 1e-5, x = 0.5 becomes cell 50000; 0.0 and -0.0 share cell 0.
CellKey Cell(const glm::vec3& p, float tolerance) {
    float inv = 1.0f / tolerance;
    return {std::llround(p.x * inv), std::llround(p.y * inv), std::llround(p.z * inv)};
}

}  // namespace

Bounds Bounds::Transformed(const glm::mat4& m) const {
    Bounds out;
    // An empty box holds huge inverted limits, and moving those corners would make it look
    // enormous.
    if (IsEmpty()) return out;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the corner: i = 5 (binary 101) takes max.x, min.y, max.z.
        glm::vec3 c{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
        out.Encapsulate(glm::vec3(m * glm::vec4(c, 1.0f)));
    }
    return out;
}

void Mesh::Append(const Mesh& other, const glm::mat4& m) {
    // Taken before any vertex is added: with 24 vertices here, the other mesh's index 3 becomes
    // 27.
    auto base = static_cast<std::uint32_t>(positions.size());
    // The inverse transpose keeps normals square to their faces under uneven scale; it needs a
    // matrix that can be inverted.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    bool mirrored = glm::determinant(glm::mat3(m)) < 0;
    positions.reserve(positions.size() + other.positions.size());
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(glm::vec3(m * glm::vec4(other.positions[i], 1.0f)));
        glm::vec3 n = normalMatrix * other.normals[i];
        float len = glm::length(n);
        normals.push_back(len > 0 ? n / len : glm::vec3(0, 1, 0));
        colors.push_back(other.colors[i]);
    }
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        // A mirroring matrix turns the winding over; swap two corners to keep faces outward.
        indices.push_back(base + other.indices[i]);
        indices.push_back(base + other.indices[mirrored ? i + 2 : i + 1]);
        indices.push_back(base + other.indices[mirrored ? i + 1 : i + 2]);
    }
}

void Mesh::Finish() {
    bounds = Bounds{};
    for (auto& p : positions) bounds.Encapsulate(p);
    std::unordered_map<CellKey, glm::vec3, CellHash> sums;
    sums.reserve(positions.size());
    // At a box corner three face normals meet, and their sum points out along the diagonal.
    for (std::size_t i = 0; i < positions.size(); ++i) sums[Cell(positions[i], 1e-5f)] += normals[i];
    outlineNormals.resize(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        glm::vec3 s = sums[Cell(positions[i], 1e-5f)];
        float len = glm::length(s);
        // Opposed normals cancel to nearly nothing; such a vertex keeps its own.
        outlineNormals[i] = len > 1e-6f ? s / len : normals[i];
    }
}

std::vector<glm::vec3> VertexPositions(const Mesh& mesh, float tolerance) {
    std::vector<glm::vec3> out;
    std::unordered_map<CellKey, bool, CellHash> seen;
    seen.reserve(mesh.positions.size());
    for (auto& p : mesh.positions)
        if (seen.emplace(Cell(p, tolerance), true).second) out.push_back(p);
    return out;
}

}  // namespace engine
