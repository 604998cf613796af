#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>

#include "engine/core/Registry.h"
#include "engine/physics/ColliderJson.h"

namespace engine {
namespace {
struct CapsuleSize {
    float radius;
    float halfSegment;  // half the length of the straight part
};
// World radius and half segment for axis scales (the radius takes the larger cross axis).
CapsuleSize Size(float radius, float height, int dir, const glm::vec3& axisScales) {
    int a = (dir + 1) % 3, b = (dir + 2) % 3;
    float r = std::max(radius * std::max(axisScales[a], axisScales[b]), 1e-4f);
    float h = height * axisScales[dir];
    return {r, std::max(0.0f, h * 0.5f - r)};
}
int Axis(int direction) { return std::clamp(direction, 0, 2); }
}  // namespace

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const glm::vec3& scale) const {
    int dir = Axis(direction);
    CapsuleSize s = Size(radius, height, dir, glm::abs(scale));
    float len = s.halfSegment * 2.0f;
    switch (dir) {
        case 0: return std::make_unique<btCapsuleShapeX>(s.radius, len);
        case 2: return std::make_unique<btCapsuleShapeZ>(s.radius, len);
        default: return std::make_unique<btCapsuleShape>(s.radius, len);
    }
}

Aabb CapsuleCollider::ComputeBounds(const glm::mat4& m) const {
    int dir = Axis(direction);
    glm::vec3 scales(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                     glm::length(glm::vec3(m[2])));
    CapsuleSize s = Size(radius, height, dir, scales);
    glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
    glm::vec3 axis = scales[dir] > 0 ? glm::vec3(m[dir]) / scales[dir] : glm::vec3(0.0f);
    glm::vec3 e = glm::abs(axis * s.halfSegment) + glm::vec3(s.radius);
    return Aabb{c, e};
}

void CapsuleCollider::ShapeKey(std::vector<float>& out) const {
    out.assign({center.x, center.y, center.z, radius, height, static_cast<float>(direction)});
}

ENGINE_COMPONENT(CapsuleCollider, "CapsuleCollider") {
    physics_detail::ColliderFields(r);
    r.Field("radius", &CapsuleCollider::radius);
    r.Field("height", &CapsuleCollider::height);
    r.Field("direction", &CapsuleCollider::direction);
}

}  // namespace engine
