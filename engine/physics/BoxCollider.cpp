#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>

#include "engine/core/Registry.h"
#include "engine/physics/ColliderJson.h"

namespace engine {

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const glm::vec3& scale) const {
    glm::vec3 half = glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(1e-4f));
    return std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
}

Aabb BoxCollider::ComputeBounds(const glm::mat4& m) const {
    glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
    glm::vec3 h = size * 0.5f;
    glm::mat3 basis(m);
    glm::vec3 e(0.0f);
    for (int axis = 0; axis < 3; ++axis) e += glm::abs(basis[axis] * h[axis]);
    return Aabb{c, e};
}

void BoxCollider::ShapeKey(std::vector<float>& out) const {
    out.assign({center.x, center.y, center.z, size.x, size.y, size.z});
}

ENGINE_COMPONENT(BoxCollider, "BoxCollider") {
    physics_detail::ColliderFields(r);
    r.Custom("size", [](BoxCollider& c, const nlohmann::json& j, FieldContext*) {
        c.size = physics_detail::ReadVec3(j);
    });
}

}  // namespace engine
