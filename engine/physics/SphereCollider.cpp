/*
 * Gives a sphere collider its Bullet shape, its bounds and its change key, using the largest axis
 * scale for both shape and bounds.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>

#include "engine/core/Registry.h"
#include "engine/physics/ColliderJson.h"

namespace engine {
namespace {
float MaxAxisScale(const glm::mat4& m) {
    // The length of each basis column is that axis's scale, whatever the rotation.
    return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                     glm::length(glm::vec3(m[2]))});
}
}  // namespace

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const glm::vec3& scale) const {
    // Absolute values let a mirrored scale work: radius 0.5 under (1, -3, 2) gives 1.5. The floor
    // keeps the sphere from vanishing at zero scale.
    float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    return std::make_unique<btSphereShape>(std::max(radius * s, 1e-4f));
}

Aabb SphereCollider::ComputeBounds(const glm::mat4& m) const {
    glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
    return Aabb{c, glm::vec3(radius * MaxAxisScale(m))};
}

void SphereCollider::ShapeKey(std::vector<float>& out) const {
    out.assign({center.x, center.y, center.z, radius});
}

ENGINE_COMPONENT(SphereCollider, "SphereCollider") {
    physics_detail::ColliderFields(r);
    r.Field("radius", &SphereCollider::radius);
}

}  // namespace engine
