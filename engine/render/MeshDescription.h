#pragma once
// Meshes described by primitives, as content writes them:
//   { "cylinder": [0.5, 0.2] }
//   { "compound": [ { "box": [1, 0.2, 1], "offset": [0, 0.1, 0], "color": "#3A7BD5" },
//                   { "sphere": 0.3, "offset": [0, 0.5, 0], "color": "#FFD166" } ] }
// Shapes, centred on their origin, axis along y:
//   "box": [x, y, z]            full sizes (one number makes a cube)
//   "sphere": radius            (or [radius])
//   "cylinder": [radius, height]
//   "capsule": [radius, height] height from tip to tip (at least the diameter)
//   "cone": [radius, height]    base at -height/2, tip at +height/2
// Each primitive may add "offset" [x, y, z], "rotation" [x, y, z] (Euler degrees, the
// transform's convention), "scale" [x, y, z] or a number, and "color" "#RRGGBB" or "#RRGGBBAA"
// (white by default). A primitive is scaled, then rotated, then moved by its offset.
// Reading throws std::invalid_argument with the reason on a malformed description.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/render/Mesh.h"

namespace engine {

enum class PrimitiveShape { Box, Sphere, Cylinder, Capsule, Cone };

struct Primitive {
    PrimitiveShape shape = PrimitiveShape::Box;
    // Box: full sizes x, y, z. Sphere: x = radius. Cylinder, capsule, cone: x = radius, y = height.
    glm::vec3 size{1.0f};
    glm::vec3 offset{0.0f};
    glm::vec3 rotation{0.0f};  // Euler degrees
    glm::vec3 scale{1.0f};
    Color color{};

    static Primitive Box(glm::vec3 size);
    static Primitive Sphere(float radius);
    static Primitive Cylinder(float radius, float height);
    static Primitive Capsule(float radius, float height);
    static Primitive Cone(float radius, float height);
    Primitive& At(glm::vec3 o) { offset = o; return *this; }
    Primitive& Rotated(glm::vec3 degrees) { rotation = degrees; return *this; }
    Primitive& Scaled(glm::vec3 s) { scale = s; return *this; }
    Primitive& Colored(Color c) { color = c; return *this; }

    // Scale, then rotation, then offset.
    glm::mat4 Matrix() const;
};

// How finely round shapes are cut.
struct MeshDetail {
    int segments = 16;  // around the axis
    int rings = 8;      // pole to pole on a sphere; a capsule's caps take half each
};

struct MeshDescription {
    std::vector<Primitive> primitives;

    MeshDescription() = default;
    MeshDescription(std::initializer_list<Primitive> p) : primitives(p) {}
    bool Empty() const { return primitives.empty(); }

    static MeshDescription FromJson(const nlohmann::json& j);
    // A single primitive as its own object, several as a "compound".
    nlohmann::json ToJson() const;
};

Mesh BuildMesh(const Primitive& primitive, const MeshDetail& detail = {});
Mesh BuildMesh(const MeshDescription& description, const MeshDetail& detail = {});

// The distinct vertex positions of the whole description, and of each primitive on its own
// (a compound collider can take one convex hull per primitive).
std::vector<glm::vec3> VertexPositions(const MeshDescription& description,
                                       const MeshDetail& detail = {});
std::vector<std::vector<glm::vec3>> PrimitiveVertexPositions(const MeshDescription& description,
                                                             const MeshDetail& detail = {});

// One shared mesh per distinct description: renderers of the same shape share it, and a
// backend uploads it once. The mesh lives while someone holds it, and the last
// `kKeptMeshes` built stay besides.
inline constexpr std::size_t kKeptMeshes = 48;
std::shared_ptr<const Mesh> SharedMesh(const MeshDescription& description);

}  // namespace engine
