/*
 * Turns JSON descriptions of simple solids into triangle meshes, and writes them back as JSON.
 * Reading checks the shape, its sizes and its settings up front, so the building code can rely on
 * positive sizes and non-zero scales for what came from JSON. Each primitive is built round its
 * own origin, placed by its matrix, and then joined with the others into one mesh. Equal
 * descriptions share one built mesh through a static cache, which takes no lock and so expects
 * calls from one thread at a time.
 */
#include "engine/render/MeshDescription.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/Transform.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;

using json = nlohmann::json;

[[noreturn]] void Fail(const std::string& what) {
    throw std::invalid_argument("mesh description: " + what);
}

// The finite check runs after the conversion to float, so it also stops a number such as 1e39,
// which is valid JSON but too large for a float.
float Number(const json& j, const char* what) {
    if (!j.is_number()) Fail(std::string(what) + " must be a number");
    float v = j.get<float>();
    if (!std::isfinite(v)) Fail(std::string(what) + " must be finite");
    return v;
}

// A bare number becomes a list of one, so 2 and [2] read alike. An empty array gives an empty
// list, which the callers' size checks refuse.
std::vector<float> Numbers(const json& j, const char* what) {
    std::vector<float> out;
    if (j.is_number()) {
        out.push_back(Number(j, what));
    } else if (j.is_array()) {
        for (auto& v : j) out.push_back(Number(v, what));
    } else {
        Fail(std::string(what) + " must be a number or an array of numbers");
    }
    return out;
}

// With `numberFills`, 2 means (2, 2, 2); without it a single number is refused, since an offset or
// rotation needs its three axes spelled out.
glm::vec3 Vec3(const json& j, const char* what, bool numberFills) {
    std::vector<float> v = Numbers(j, what);
    if (v.size() == 1 && numberFills) return glm::vec3(v[0]);
    if (v.size() != 3) Fail(std::string(what) + " must have three numbers");
    return {v[0], v[1], v[2]};
}

struct ShapeName {
    const char* key;
    PrimitiveShape shape;
};
// Reading and writing both take their keys from this table, so a name changed here changes in both
// directions.
constexpr ShapeName kShapes[] = {{"box", PrimitiveShape::Box},
                                 {"sphere", PrimitiveShape::Sphere},
                                 {"cylinder", PrimitiveShape::Cylinder},
                                 {"capsule", PrimitiveShape::Capsule},
                                 {"cone", PrimitiveShape::Cone}};

// WritePrimitive handles boxes and spheres itself and asks only for the other shapes.
const char* KeyOf(PrimitiveShape s) {
    for (auto& n : kShapes)
        if (n.shape == s) return n.key;
    return "box";
}

// Finds the shape key first, because the sizes depend on it, then goes through the remaining keys.
// An unknown key is an error, so a misspelt setting can't pass unnoticed.
Primitive ReadPrimitive(const json& j) {
    if (!j.is_object()) Fail("a primitive must be an object");
    const ShapeName* found = nullptr;
    // The loop goes on after a match so that a second shape key is caught.
    for (auto& n : kShapes) {
        if (!j.contains(n.key)) continue;
        if (found) Fail(std::string("a primitive has one shape, not both ") + found->key + " and " + n.key);
        found = &n;
    }
    if (!found) {
        if (j.contains("compound")) Fail("a compound's entries are primitives, not compounds");
        Fail("a primitive needs one of box, sphere, cylinder, capsule, cone");
    }
    Primitive p;
    p.shape = found->shape;
    const json& s = j.at(found->key);
    if (p.shape == PrimitiveShape::Box) {
        p.size = Vec3(s, "box", true);
    } else if (p.shape == PrimitiveShape::Sphere) {
        std::vector<float> v = Numbers(s, "sphere");
        if (v.size() != 1) Fail("sphere takes one radius");
        // The radius fills all three components, as in Primitive::Sphere, so the check for sizes
        // above zero covers every shape.
        p.size = glm::vec3(v[0]);
    } else {
        std::vector<float> v = Numbers(s, found->key);
        if (v.size() != 2) Fail(std::string(found->key) + " takes [radius, height]");
        // [0.5, 2] is stored as (0.5, 2, 0.5): radius, height, radius, the same layout Round uses.
        p.size = {v[0], v[1], v[0]};
    }
    if (p.size.x <= 0 || p.size.y <= 0 || p.size.z <= 0)
        Fail(std::string(found->key) + " sizes must be above zero");
    for (auto& [key, value] : j.items()) {
        if (key == found->key) continue;
        if (key == "offset") p.offset = Vec3(value, "offset", false);
        else if (key == "rotation") p.rotation = Vec3(value, "rotation", false);
        else if (key == "scale") {
            // Negative scales are let through: they mirror the part, and Append turns its
            // triangles back to face outward.
            p.scale = Vec3(value, "scale", true);
            // A flat scale has no normals to light it by.
            if (p.scale.x == 0 || p.scale.y == 0 || p.scale.z == 0) Fail("scale must not be zero");
        }
        else if (key == "color") {
            if (!value.is_string()) Fail("color must be \"#RRGGBB\"");
            p.color = Color::FromHex(value.get<std::string>());
        } else Fail("unknown primitive setting \"" + key + "\"");
    }
    return p;
}

// Settings equal to the plain values tested below are left out, which keeps the JSON short. Sizes
// are written in the forms ReadPrimitive takes.
json WritePrimitive(const Primitive& p) {
    json j = json::object();
    switch (p.shape) {
        case PrimitiveShape::Box: j["box"] = {p.size.x, p.size.y, p.size.z}; break;
        case PrimitiveShape::Sphere: j["sphere"] = p.size.x; break;
        // The third size only repeats the radius, so radius and height are enough.
        default: j[KeyOf(p.shape)] = {p.size.x, p.size.y}; break;
    }
    if (p.offset != glm::vec3(0)) j["offset"] = {p.offset.x, p.offset.y, p.offset.z};
    if (p.rotation != glm::vec3(0)) j["rotation"] = {p.rotation.x, p.rotation.y, p.rotation.z};
    if (p.scale != glm::vec3(1)) j["scale"] = {p.scale.x, p.scale.y, p.scale.z};
    // At full opacity only the first seven characters, the length of "#RRGGBB", are kept.
    if (p.color != Color{}) j["color"] = p.color.a == 1.0f ? p.color.ToHex().substr(0, 7) : p.color.ToHex();
    return j;
}

// Mesh building blocks, all in the primitive's own space.
struct Builder {
    // Held by reference: the mesh must outlive the builder, and returned indices count from that
    // mesh's first vertex.
    Mesh& m;
    glm::vec4 color;
    // The normal may have any length but zero. Outline normals aren't filled here; Finish makes
    // them later.
    std::uint32_t Vertex(glm::vec3 p, glm::vec3 n) {
        m.positions.push_back(p);
        m.normals.push_back(glm::normalize(n));
        m.colors.push_back(color);
        return static_cast<std::uint32_t>(m.positions.size() - 1);
    }
    void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        m.indices.insert(m.indices.end(), {a, b, c});
    }
    // Corners go round the edge in order, counter-clockwise seen from outside; the split runs from
    // a to c.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
    // A flat disc facing +y (up) or -y at height y.
    void Disc(float radius, float y, bool up, int segments) {
        glm::vec3 n{0, up ? 1.0f : -1.0f, 0};
        std::uint32_t centre = Vertex({0, y, 0}, n);
        // Read after the centre is added, so it is the index of the first rim vertex.
        std::uint32_t first = static_cast<std::uint32_t>(m.positions.size());
        // The rim's last vertex repeats its first, so triangle i can join i and i + 1 without
        // wrapping. With 8 segments that is 9 rim vertices and 8 triangles.
        for (int i = 0; i <= segments; ++i) {
            float a = 2 * kPi * i / segments;
            Vertex({radius * std::cos(a), y, radius * std::sin(a)}, n);
        }
        for (int i = 0; i < segments; ++i) {
            std::uint32_t a = first + i, b = first + i + 1;
            // Angles grow from +x towards +z; seen from above that turns clockwise.
            if (up) Tri(centre, b, a);
            else Tri(centre, a, b);
        }
    }
    // Rows of vertices around the y axis, bottom to top, each `segments + 1` wide; joins rows
    // into bands, making single triangles where a row shrinks to a point.
    struct Row {
        float y, radius;
        glm::vec3 normalAxis;  // normal at angle 0 is (normalAxis.x, normalAxis.y, 0) turned
    };
    // Two rows of non-zero radius at 8 segments give 18 vertices and 16 triangles; with the top
    // row at radius 0 only 8 triangles remain.
    void Lathe(const std::vector<Row>& rows, int segments) {
        std::uint32_t first = static_cast<std::uint32_t>(m.positions.size());
        for (auto& r : rows)
            for (int i = 0; i <= segments; ++i) {
                float a = 2 * kPi * i / segments;
                float c = std::cos(a), s = std::sin(a);
                Vertex({r.radius * c, r.y, r.radius * s},
                       {r.normalAxis.x * c, r.normalAxis.y, r.normalAxis.x * s});
            }
        auto at = [&](std::size_t row, int i) {
            return first + static_cast<std::uint32_t>(row * (segments + 1) + i);
        };
        for (std::size_t r = 0; r + 1 < rows.size(); ++r)
            for (int i = 0; i < segments; ++i) {
                // a and b lie on the lower row, d and c above them. Where a row has radius 0 its
                // two corners coincide, and half of the quad would have no area, so one triangle
                // is made. The test is for exactly 0, so callers must pass a true zero for a tip.
                std::uint32_t a = at(r, i), b = at(r, i + 1), c = at(r + 1, i + 1), d = at(r + 1, i);
                // Seen from outside, going up the row and round towards +z is clockwise.
                if (rows[r].radius == 0) Tri(a, d, c);
                else if (rows[r + 1].radius == 0) Tri(a, d, b);
                else Quad(a, d, c, b);
            }
    }
};

// Each face gets its own four vertices, 24 in all, so that normals stay flat and edges hard.
void BuildBox(Builder& b, glm::vec3 size) {
    glm::vec3 h = size * 0.5f;
    // Each face: its normal and two axes (u, v) with u x v = normal.
    const glm::vec3 faces[6][3] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                   {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                   {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
    for (auto& f : faces) {
        glm::vec3 n = f[0], u = f[1], v = f[2];
        glm::vec3 c = n * h;
        glm::vec3 du = u * h, dv = v * h;
        // For size (2, 4, 6) the +x face has centre (1, 0, 0), and its corners run (1, -2, 3), (1,
        // -2, -3), (1, 2, -3), (1, 2, 3). Since u x v is the normal, this order is
        // counter-clockwise from outside.
        std::uint32_t i0 = b.Vertex(c - du - dv, n), i1 = b.Vertex(c + du - dv, n);
        std::uint32_t i2 = b.Vertex(c + du + dv, n), i3 = b.Vertex(c - du + dv, n);
        b.Quad(i0, i1, i2, i3);
    }
}

void BuildSphereLike(Builder& b, float radius, float straight, const MeshDetail& d) {
    // A capsule is a sphere pulled apart at its equator by `straight`.
    int half = std::max(1, d.rings / 2);
    std::vector<Builder::Row> rows;
    for (int k = 0; k <= 2 * half; ++k) {
        float phi = -kPi / 2 + kPi * k / (2 * half);  // latitude
        float c = std::cos(phi), s = std::sin(phi);
        // The cosine of a rounded quarter turn is close to zero but not exactly zero, and Lathe
        // closes a pole only at radius 0.
        if (k == 0 || k == 2 * half) c = 0;
        float shift = k < half ? -straight / 2 : (k > half ? straight / 2 : 0);
        // The equator becomes two rows with level normals, and the band between them is the
        // straight wall. For radius 1 and `straight` 3 they sit at -1.5 and 1.5 and the poles at
        // -2.5 and 2.5.
        if (k == half && straight > 0) {
            rows.push_back({-straight / 2, radius, {1, 0, 0}});
            rows.push_back({straight / 2, radius, {1, 0, 0}});
            continue;
        }
        rows.push_back({radius * s + shift, radius * c, {c, s, 0}});
    }
    b.Lathe(rows, d.segments);
}

}  // namespace

Primitive Primitive::Box(glm::vec3 size) {
    Primitive p;
    p.shape = PrimitiveShape::Box;
    p.size = size;
    return p;
}
Primitive Primitive::Sphere(float radius) {
    Primitive p;
    p.shape = PrimitiveShape::Sphere;
    p.size = glm::vec3(radius);
    return p;
}
// Shared by the shapes given as radius and height; the radius goes into both x and z.
static Primitive Round(PrimitiveShape s, float radius, float height) {
    Primitive p;
    p.shape = s;
    p.size = {radius, height, radius};
    return p;
}
Primitive Primitive::Cylinder(float r, float h) { return Round(PrimitiveShape::Cylinder, r, h); }
Primitive Primitive::Capsule(float r, float h) { return Round(PrimitiveShape::Capsule, r, h); }
Primitive Primitive::Cone(float r, float h) { return Round(PrimitiveShape::Cone, r, h); }

// Scale applies first, then rotation, then offset, so the offset is neither scaled nor turned:
// with scale 2, offset (0, 3, 0) and no rotation, (1, 0, 0) lands on (2, 3, 0).
glm::mat4 Primitive::Matrix() const {
    return glm::translate(glm::mat4(1.0f), offset) * glm::mat4_cast(EulerToQuat(rotation)) *
           glm::scale(glm::mat4(1.0f), scale);
}

// Whatever isn't an object with a "compound" key is read as a single primitive, and ReadPrimitive
// refuses it if it isn't an object.
MeshDescription MeshDescription::FromJson(const json& j) {
    MeshDescription d;
    if (j.is_object() && j.contains("compound")) {
        if (j.size() != 1) Fail("a compound takes no settings besides its list");
        const json& list = j.at("compound");
        if (!list.is_array() || list.empty()) Fail("compound must be a non-empty array of primitives");
        for (auto& e : list) d.primitives.push_back(ReadPrimitive(e));
    } else {
        d.primitives.push_back(ReadPrimitive(j));
    }
    return d;
}

// A lone primitive is written bare, so a compound of one comes back without its list but builds
// the same mesh.
json MeshDescription::ToJson() const {
    if (primitives.size() == 1) return WritePrimitive(primitives[0]);
    json list = json::array();
    for (auto& p : primitives) list.push_back(WritePrimitive(p));
    return json{{"compound", list}};
}

Mesh BuildMesh(const Primitive& p, const MeshDetail& detailIn) {
    MeshDetail d = detailIn;
    // Fewer than three segments enclose no volume, and two rings are the least that give a pole,
    // an equator and a pole.
    d.segments = std::max(3, d.segments);
    d.rings = std::max(2, d.rings);
    Mesh local;
    Builder b{local, {p.color.r, p.color.g, p.color.b, p.color.a}};
    float r = p.size.x, h = p.size.y;
    switch (p.shape) {
        case PrimitiveShape::Box: BuildBox(b, p.size); break;
        case PrimitiveShape::Sphere: BuildSphereLike(b, r, 0, d); break;
        // The height includes both round caps: radius 1 and height 5 leave a straight part of 3. A
        // height below two radii is clamped, giving a plain sphere.
        case PrimitiveShape::Capsule: BuildSphereLike(b, r, std::max(0.0f, h - 2 * r), d); break;
        case PrimitiveShape::Cylinder:
            // Side and caps use separate vertices, so light breaks sharply at the rims.
            b.Lathe({{-h / 2, r, {1, 0, 0}}, {h / 2, r, {1, 0, 0}}}, d.segments);
            b.Disc(r, -h / 2, false, d.segments);
            b.Disc(r, h / 2, true, d.segments);
            break;
        case PrimitiveShape::Cone: {
            // The side's normal leans up by the slope; the tip row repeats per segment.
            float len = std::sqrt(r * r + h * h);
            // For radius 3 and height 4 the slant is 5 and the normal (0.8, 0.6, 0), square to the
            // side's direction (-3, 4, 0).
            glm::vec3 n{h / len, r / len, 0};
            b.Lathe({{-h / 2, r, n}, {h / 2, 0, n}}, d.segments);
            b.Disc(r, -h / 2, false, d.segments);
            break;
        }
    }
    Mesh out;
    // Going through Append also makes the normals unit length again after scaling and corrects the
    // winding of mirrored parts.
    out.Append(local, p.Matrix());
    out.Finish();
    return out;
}

Mesh BuildMesh(const MeshDescription& description, const MeshDetail& detail) {
    Mesh out;
    // The parts are already placed by their own matrices, hence the identity. Overlapping parts
    // are not merged, so faces buried inside others remain.
    for (auto& p : description.primitives) out.Append(BuildMesh(p, detail), glm::mat4(1.0f));
    // Needed again although each part was finished, because Append carries over neither bounds nor
    // outline normals. Vertices where parts touch now also share their outline normals.
    out.Finish();
    return out;
}

std::vector<glm::vec3> VertexPositions(const MeshDescription& description, const MeshDetail& detail) {
    return VertexPositions(BuildMesh(description, detail));
}

// One point list per primitive, in the description's order. Keeping them apart lets a concave
// compound be treated as several convex pieces.
std::vector<std::vector<glm::vec3>> PrimitiveVertexPositions(const MeshDescription& description,
                                                             const MeshDetail& detail) {
    std::vector<std::vector<glm::vec3>> out;
    for (auto& p : description.primitives) out.push_back(VertexPositions(BuildMesh(p, detail)));
    return out;
}

namespace {
// Every field of every primitive, as bytes: two descriptions have one key when they draw alike.
std::string MeshKey(const MeshDescription& description) {
    std::string key;
    // Fields are added one by one so no padding bytes get into the key, and each primitive adds
    // the same number of bytes. Bits are compared, not values: 0.0 and -0.0 make different keys,
    // which costs only a second, equal mesh.
    auto add = [&key](const auto& v) { key.append(reinterpret_cast<const char*>(&v), sizeof v); };
    for (const Primitive& p : description.primitives) {
        add(p.shape);
        add(p.size);
        add(p.offset);
        add(p.rotation);
        add(p.scale);
        add(p.color.r);
        add(p.color.g);
        add(p.color.b);
        add(p.color.a);
    }
    return key;
}
}  // namespace

// Built at the default detail, which is why detail is not part of the key.
std::shared_ptr<const Mesh> SharedMesh(const MeshDescription& description) {
    static std::unordered_map<std::string, std::weak_ptr<const Mesh>> cache;
    std::string key = MeshKey(description);
    // A new key gets an empty slot, whose lock below fails just as that of a mesh already freed
    // does.
    auto& slot = cache[key];
    if (auto live = slot.lock()) return live;
    auto mesh = std::make_shared<const Mesh>(BuildMesh(description));
    slot = mesh;
    // The meshes built last stay built after their renderers go: the next pile of the same
    // parts (the next phase, a stage played again) finds them ready.
    static std::deque<std::shared_ptr<const Mesh>> recent;
    // The cache holds weak pointers, so this queue is what keeps an unused mesh alive. A cache hit
    // doesn't move a mesh in it: the one built earliest leaves first.
    recent.push_back(mesh);
    if (recent.size() > kKeptMeshes) recent.pop_front();
    // Sweeps out the keys of freed meshes once the map grows past 64 entries. Live ones stay, so
    // the map may remain larger; the new mesh is safe from the sweep because `mesh` still holds
    // it.
    if (cache.size() > 64) std::erase_if(cache, [](auto& e) { return e.second.expired(); });
    return mesh;
}

}  // namespace engine
