#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis; `height` is the full length, end caps included.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // 0 = x, 1 = y, 2 = z

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    Aabb ComputeBounds(const glm::mat4& localToWorld) const override;
    void ShapeKey(std::vector<float>& out) const override;
};

}  // namespace engine
