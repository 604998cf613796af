#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere; under a non-uniform scale it takes the largest axis.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    Aabb ComputeBounds(const glm::mat4& localToWorld) const override;
    void ShapeKey(std::vector<float>& out) const override;
};

}  // namespace engine
