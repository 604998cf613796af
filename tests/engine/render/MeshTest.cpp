// Meshes built from primitive descriptions: counts, bounds, normals and winding, reading
// content, and the point clouds colliders are made from.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/render/MeshDescription.h"

using namespace engine;
using nlohmann::json;

namespace {

// Takes JSON mesh descriptions through MeshDescription::FromJson and BuildMesh and checks the
// geometry that comes out. One parameterised test runs over a table of shapes with expected counts
// and bounds, so a new shape needs only a new row. Separate tests cover what one row cannot show:
// compounds, welded hull points, sharing of equal meshes and refused input.
struct ShapeCase {
    const char* name;
    const char* description;
    int vertices;
    int indices;
    glm::vec3 min, max;
};

// Round shapes use the default 16 segments and 8 rings.
const ShapeCase kShapes[] = {
    {"box", R"({ "box": [1, 2, 3] })", 24, 36, {-0.5f, -1, -1.5f}, {0.5f, 1, 1.5f}},
    {"cube", R"({ "box": 2 })", 24, 36, {-1, -1, -1}, {1, 1, 1}},
    {"sphere", R"({ "sphere": 0.5 })", 9 * 17, 16 * 14 * 3, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"cylinder", R"({ "cylinder": [0.5, 0.2] })", 4 * 16 + 6, 4 * 16 * 3, {-0.5f, -0.1f, -0.5f}, {0.5f, 0.1f, 0.5f}},
    {"capsule", R"({ "capsule": [0.25, 1] })", 10 * 17, (2 * 16 + 7 * 32) * 3, {-0.25f, -0.5f, -0.25f}, {0.25f, 0.5f, 0.25f}},
    {"shortCapsuleIsASphere", R"({ "capsule": [0.5, 0.4] })", 9 * 17, 16 * 14 * 3, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"cone", R"({ "cone": [0.5, 1] })", 34 + 18, 32 * 3, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"rotatedScaledBox", R"({ "box": 1, "scale": [2, 1, 1], "rotation": [0, 0, 90], "offset": [1, 0, 0] })", 24, 36, {0.5f, -1, -0.5f}, {1.5f, 1, 0.5f}},
    {"mirroredCone", R"({ "cone": [0.5, 1], "scale": [1, -1, 1] })", 52, 96, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"squashedSphere", R"({ "sphere": 1, "scale": [1, 0.25, 3] })", 153, 672, {-1, -0.25f, -3}, {1, 0.25f, 3}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ShapeCase; failures then name the shape instead of dumping its bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

// Compares each axis on its own, so a failure shows which one is off. It is reported at these
// lines and not at the caller's.
void ExpectNear(glm::vec3 a, glm::vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace

TEST_P(Shapes, CountsBoundsNormalsAndOutwardFaces) {
    const ShapeCase& c = GetParam();
    Mesh m = BuildMesh(MeshDescription::FromJson(json::parse(c.description)));
    // For the sphere 9 * 17 = 153: 8 rings have 9 rows of vertices, and 16 segments have 17
    // columns because the seam is stored twice.
    EXPECT_EQ(m.VertexCount(), c.vertices);
    // For the sphere 16 * 14 * 3 = 672: 8 bands of two triangles per segment would be 16, but the
    // bands at the two poles need only one each, leaving 14.
    EXPECT_EQ(static_cast<int>(m.indices.size()), c.indices);
    // These sizes are asserted, not just expected, because the loops below index the other arrays
    // with positions' index.
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.colors.size(), m.positions.size());
    ASSERT_EQ(m.outlineNormals.size(), m.positions.size());
    // The rotated box fixes the order of the transforms: scaled to 2 x 1 x 1, turned 90 degrees
    // about z to 1 x 2 x 1, then moved by 1, it spans x 0.5 to 1.5. Turning before scaling would
    // give x 0 to 2.
    ExpectNear(m.bounds.min, c.min);
    ExpectNear(m.bounds.max, c.max);
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        EXPECT_NEAR(glm::length(m.normals[i]), 1.0f, 1e-4f) << "vertex " << i;
        EXPECT_NEAR(glm::length(m.outlineNormals[i]), 1.0f, 1e-4f) << "vertex " << i;
    }
    // Every real triangle turns counter-clockwise seen from where its normals point, so back
    // faces can be culled and the outline hull pushes outwards.
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        std::uint32_t a = m.indices[t], b = m.indices[t + 1], d = m.indices[t + 2];
        // Stops the test before an index past the end is used to read positions.
        ASSERT_LT(std::max({a, b, d}), static_cast<std::uint32_t>(m.VertexCount()));
        glm::vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[d] - m.positions[a]);
        // Triangles with no area, as where points coincide, have no direction to compare. The
        // length of the cross product is twice the area.
        if (glm::length(face) < 1e-7f) continue;
        // The sum needs no normalising, since only the sign of the dot product counts. The
        // mirrored cone passes only if its winding is turned back after the negative scale.
        glm::vec3 n = m.normals[a] + m.normals[b] + m.normals[d];
        EXPECT_GT(glm::dot(face, n), 0.0f) << "triangle " << t / 3;
    }
}

// The name becomes part of the test's name, so each row needs a unique one made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Mesh, Shapes, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshCompound, OffsetsColoursAndBounds) {
    auto d = MeshDescription::FromJson(json::parse(R"({ "compound": [
        { "box": [1, 0.2, 1], "offset": [0, 0.1, 0], "color": "#3A7BD5" },
        { "sphere": 0.3, "offset": [0, 0.5, 0], "color": "#FFD166" } ] })"));
    ASSERT_EQ(d.primitives.size(), 2u);
    Mesh m = BuildMesh(d);
    // The box spans y 0 to 0.2 and the sphere 0.5 - 0.3 = 0.2 to 0.8, so the union is 0 to 0.8; in
    // x and z the box is the wider one.
    ExpectNear(m.bounds.min, {-0.5f, 0.0f, -0.5f});
    ExpectNear(m.bounds.max, {0.5f, 0.8f, 0.5f});
    EXPECT_EQ(m.VertexCount(), 24 + 153);
    EXPECT_EQ(m.TriangleCount(), 12 + 224);
    Color blue = Color::FromHex("#3A7BD5"), gold = Color::FromHex("#FFD166");
    EXPECT_EQ(m.colors[0], glm::vec4(blue.r, blue.g, blue.b, 1));
    // Vertices 23 and 24 are the last of the box and the first of the sphere, so a colour run that
    // is off by one shows here.
    EXPECT_EQ(m.colors[23], glm::vec4(blue.r, blue.g, blue.b, 1));
    EXPECT_EQ(m.colors[24], glm::vec4(gold.r, gold.g, gold.b, 1));
    EXPECT_EQ(m.colors.back(), glm::vec4(gold.r, gold.g, gold.b, 1));
    // The second primitive's indices point at its own vertices.
    for (std::size_t i = 36; i < m.indices.size(); ++i) EXPECT_GE(m.indices[i], 24u);

    // Written back and read again, the description builds the same mesh.
    Mesh again = BuildMesh(MeshDescription::FromJson(d.ToJson()));
    // Exact equality: the numbers must survive the trip through JSON without rounding.
    EXPECT_EQ(again.positions, m.positions);
    EXPECT_EQ(again.colors, m.colors);
}

TEST(MeshCompound, HullPointsAndOutlineNormals) {
    MeshDescription d{Primitive::Box({2, 2, 2}), Primitive::Cylinder(0.5f, 1).At({0, 3, 0})};
    std::vector<glm::vec3> all = VertexPositions(d);
    EXPECT_EQ(all.size(), 8u + 2 + 2 * 16);  // box corners; cylinder rims (seam once) and centres
    auto each = PrimitiveVertexPositions(d);
    ASSERT_EQ(each.size(), 2u);
    EXPECT_EQ(each[0].size(), 8u);
    EXPECT_EQ(each[1].size(), 34u);
    // The cylinder is 1 high and centred at y 3, so its lowest rim is at 2.5; points without the
    // offset would start at -0.5.
    for (auto& p : each[1]) EXPECT_GE(p.y, 2.5f - 1e-5f);

    // A box's split corners share one outline normal along the diagonal.
    Mesh box = BuildMesh(Primitive::Box({2, 2, 2}));
    // Corner (1, 1, 1) is stored once per face, three times in all, and each copy must carry about
    // (0.577, 0.577, 0.577). With the face normals instead, the outline hull would split open at
    // the edges.
    for (std::size_t i = 0; i < box.positions.size(); ++i)
        ExpectNear(box.outlineNormals[i], glm::normalize(box.positions[i]));
}

TEST(MeshCompound, SharedMeshesAreBuiltOncePerShape) {
    MeshDescription a{Primitive::Sphere(0.3f).Colored(Color::FromHex("#FF0000"))};
    MeshDescription b{Primitive::Sphere(0.3f).Colored(Color::FromHex("#FF0000"))};
    MeshDescription c{Primitive::Sphere(0.3f).Colored(Color::FromHex("#00FF00"))};
    // The first two descriptions are separate objects with equal content, so sharing goes by
    // value. The third differs only in colour, which is stored in the vertices and so needs a mesh
    // of its own.
    auto ma = SharedMesh(a), mb = SharedMesh(b), mc = SharedMesh(c);
    EXPECT_EQ(ma, mb);
    EXPECT_NE(ma, mc);
}

TEST(MeshDescriptionReading, RejectsMalformedDescriptions) {
    const char* bad[] = {
        R"({ "pyramid": [1, 2] })",
        R"({ "box": [1, 1], "sphere": 1 })",
        R"({ "box": [1, 1] })",
        R"({ "cylinder": [0.5] })",
        R"({ "sphere": [1, 2] })",
        R"({ "sphere": -1 })",
        R"({ "box": [1, 0, 1] })",
        R"({ "box": "big" })",
        R"({ "box": 1, "color": "blue" })",
        R"({ "box": 1, "color": 7 })",
        R"({ "box": 1, "offset": [1, 2] })",
        R"({ "box": 1, "scale": [1, 0, 1] })",
        R"({ "box": 1, "colour": "#FFFFFF" })",
        R"({ "compound": [] })",
        R"({ "compound": { "box": 1 } })",
        R"({ "compound": [ { "compound": [ { "box": 1 } ] } ] })",
        R"({ "compound": [ { "box": 1 } ], "offset": [0, 1, 0] })",
        R"([1, 2, 3])",
    };
    for (const char* text : bad)
        EXPECT_THROW(MeshDescription::FromJson(json::parse(text)), std::invalid_argument) << text;
}
